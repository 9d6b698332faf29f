// The retail window as a clerk meets it on the retail station's own database
// and on its sparse copy: every article typed in, every page, sub-tab and grid
// cell walked with the clerk's keys, saved with F2. Nothing changes but what
// any save may write (listed apart, by table and column); the other changes
// are reported by table and column.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/window/clerk_harness.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/window_fixture.h"
#include "support/test_db.h"
#include "items/window/window_interior.h"
#include "platform/ui/flex_grid.h"

using itemstest::InteriorBase;

namespace {

namespace clerk = itemstest::clerk;

struct CasoPaseo {
    std::string codigo;
    bool dispersa;  // the sparse copy of the station's database
};

void PrintTo(const CasoPaseo& c, std::ostream* os) { *os << c.codigo << (c.dispersa ? " (sparse)" : ""); }

// The station's database in place of the fixture's, before it is opened.
struct BaseDeLaEstacion {
    BaseDeLaEstacion(const std::string& archivo, bool dispersa) {
        testsupport::CopiaPlantilla(archivo, testsupport::Estacion::Retail, dispersa);
    }
};

class PaseoRetail : public itemstest::VentanaRetail, public testing::WithParamInterface<CasoPaseo> {
protected:
    BaseDeLaEstacion estacion_{db_.path(), GetParam().dispersa};
    const char* Locale() const override { return "es_AR.UTF-8"; }
    // The window opened and shown, the article typed into the code field
    // (leaving the bar-code box of an article without picture asks for a code
    // to download one; the clerk cancels it), every page walked.
    items::ventana::FrmMA_ArticulosSuper& AbreYRecorre(clerk::Empleado*& e) {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = Abre();
        empleado_ = std::make_unique<clerk::Empleado>(w);
        e = empleado_.get();
        e->Muestra();
        e->Entra(w.txtFields[0]);
        e->Escribe(QString::fromStdString(GetParam().codigo));
        e->Tecla(Qt::Key_Return);
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w)) << GetParam().codigo;
        e->RecorreTodo();
        return w;
    }
    std::unique_ptr<clerk::Empleado> empleado_;
};

TEST_P(PaseoRetail, UnEditedSaveWritesOnlyWhatEverySaveMay) {
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    clerk::Empleado* pe = nullptr;
    auto& w = AbreYRecorre(pe);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    clerk::Empleado& e = *pe;
    e.Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(w.pAceptar);
    std::vector<std::string> fuera;
    std::map<std::string, std::string> permitidas;  // table.column: the kind
    for (const clerk::Cambio& c : clerk::Cambios(antes, clerk::Fotografia(db_.path()))) {
        const std::string regla = clerk::ReglaGrabacionRetail(c);
        if (regla.empty())
            fuera.push_back(c.linea);
        else
            permitidas[c.tabla + (c.columna.empty() ? " row" : "." + c.columna)] = regla;
    }
    for (const auto& [donde, regla] : permitidas) std::cout << "  allowed: " << donde << " (" << regla << ")\n";
    EXPECT_THAT(fuera, testing::IsEmpty());
    w.hide();
}

// The stock card filled on "Datos" after the walk: reading it and walking its
// cells write nothing; the save after it only by rule.
TEST_P(PaseoRetail, ConLaFichaDeStockLlena) {
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    clerk::Empleado* pe = nullptr;
    auto& w = AbreYRecorre(pe);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    clerk::Empleado& e = *pe;
    const clerk::Foto recorrido = clerk::Fotografia(db_.path());
    e.Pestana(w.SSTab1, 2);
    QLineEdit* desde = itemstest::InteriorRetail::TxtDesde(w);
    e.Entra(desde);
    desde->selectAll();
    e.Escribe("01/01/2024");
    e.Tecla(Qt::Key_Tab);
    ASSERT_EQ(e.Foco(), itemstest::InteriorRetail::CmdFicha(w));
    e.Tecla(Qt::Key_Space);
    auto* ficha = itemstest::InteriorRetail::MSFlexGrid3(w);
    EXPECT_EQ(ficha->TextMatrix(0, 0), "Fecha");
    EXPECT_GE(ficha->Rows(), 4);  // at least the two headings after row 1
    e.RecorreGrilla(ficha);
    EXPECT_THAT(clerk::Diferencias(recorrido, clerk::Fotografia(db_.path())), testing::IsEmpty());
    e.Pestana(w.SSTab1, 0);
    e.Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    std::vector<std::string> fuera;
    for (const clerk::Cambio& c : clerk::Cambios(antes, clerk::Fotografia(db_.path())))
        if (clerk::ReglaGrabacionRetail(c).empty()) fuera.push_back(c.linea);
    EXPECT_THAT(fuera, testing::IsEmpty());
    w.hide();
}

std::vector<CasoPaseo> CasosPaseo() {
    std::vector<CasoPaseo> casos;
    for (const bool dispersa : {false, true})
        for (const std::string& c : clerk::ArticulosDemo()) casos.push_back({c, dispersa});
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Estacion, PaseoRetail, testing::ValuesIn(CasosPaseo()), [](const auto& info) {
    std::string n = info.param.codigo;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n + (info.param.dispersa ? "_dispersa" : "");
});

// The freight and insurance tab walked as a clerk would, the article saved
// after it: the supplier, the invoice's parts, a day that is no date, the
// supplier's listing, the percentage and the freight typed with Enter, the
// tab's controls tabbed through. The tab writes nothing; the save only by rule.
class PaseoFleteRetail : public PaseoRetail {};

TEST_P(PaseoFleteRetail, FreightTabWalkedThenSavedWritesOnlyWhatEverySaveMay) {
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    clerk::Empleado* pe = nullptr;
    auto& w = AbreYRecorre(pe);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    clerk::Empleado& e = *pe;
    e.Pestana(w.SSTab1, 5);
    auto& t = itemstest::InteriorRetail::FleteSeguro(w);
    using F = items::ventana::PestanaFlete;
    // Typed, Enter; a value picked in the search box or the calendar is
    // confirmed with Enter in the field once more.
    const auto teclea = [&](int i, const char* texto) {
        QLineEdit* campo = t.TxtAux1[static_cast<size_t>(i)];
        e.Entra(campo);
        campo->selectAll();
        e.Tecla(Qt::Key_Delete);
        e.Escribe(QString::fromUtf8(texto));
        e.Tecla(Qt::Key_Return);
        if (i == F::Proveedor || i == F::FhAlta) {
            e.Entra(campo);
            e.Tecla(Qt::Key_Return);
        }
    };
    for (const auto& [i, texto] : {std::pair<int, const char*>{F::Proveedor, "2002"}, {F::Sucursal, "4"},
                                   {F::Numero, "87215"}, {F::Letra, "A"}})
        teclea(i, texto);
    EXPECT_EQ(t.TxtAux1[F::Sucursal]->text(), "0004");
    EXPECT_EQ(t.TxtAux1[F::Numero]->text(), "00087215");
    EXPECT_EQ(t.lblprovotro->text(), "MOLINOS SANTA ROSA S.A.");
    // The invoice's six lines; the sparse copy keeps no lines of an article.
    EXPECT_EQ(t.lvwDetalleCpra->topLevelItemCount(), GetParam().dispersa ? 0 : 6);
    for (const auto& [i, texto] : {std::pair<int, const char*>{F::Seguro, "5"}, {F::Neto, "6334"}, {F::FhAlta, ""}})
        teclea(i, texto);
    // A day that is no date: the box, the list as it was.
    const int filas = t.lvwDetalleCpra->topLevelItemCount();
    op_.AnswerMsgBox(platform::ui::vbOK).Text("El valor del campo Fh Alta es Incorrecto");
    e.Entra(t.TxtAux1[F::FhAlta]);
    t.TxtAux1[F::FhAlta]->setText("31/02/2024");
    e.Tecla(Qt::Key_Return);
    EXPECT_EQ(t.lvwDetalleCpra->topLevelItemCount(), filas);
    e.Entra(t.TxtAux1[F::Proveedor]);
    e.Tabula();
    // Back to the article, saved with F2.
    e.Pestana(w.SSTab1, 0);
    e.Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(w.pAceptar);
    std::vector<std::string> fuera;
    for (const clerk::Cambio& c : clerk::Cambios(antes, clerk::Fotografia(db_.path())))
        if (clerk::ReglaGrabacionRetail(c).empty()) fuera.push_back(c.linea);
    EXPECT_THAT(fuera, testing::IsEmpty());
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Estacion, PaseoFleteRetail,
                         testing::Values(CasoPaseo{"122", false}, CasoPaseo{"122", true}),
                         [](const auto& info) { return std::string(info.param.dispersa ? "dispersa" : "demo"); });

}  // namespace
