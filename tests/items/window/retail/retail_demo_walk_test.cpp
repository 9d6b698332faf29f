// The retail window as a clerk meets it on the retail station's own database
// and on its sparse copy: every article typed in, every page, sub-tab and grid
// cell walked with the clerk's keys, saved with F2. Nothing changes but what
// any save may write (listed apart, by table and column); the other changes
// are reported by table and column.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/window/clerk_harness.h"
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
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(testsupport::Estacion::Retail), archivo,
                                   std::filesystem::copy_options::overwrite_existing);
        if (dispersa) testsupport::HazDispersa(archivo);
    }
};

class PaseoRetail : public itemstest::VentanaRetail, public testing::WithParamInterface<CasoPaseo> {
protected:
    BaseDeLaEstacion estacion_{db_.path(), GetParam().dispersa};
    const char* Locale() const override { return "es_AR.UTF-8"; }
    // The window shown and the case's article typed into the code field with
    // Enter. Leaving the bar-code box of an article without picture asks for
    // a code to download one; the clerk cancels it.
    void TecleaElArticulo(clerk::Empleado& e) {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        e.Muestra();
        e.Entra(w_->txtFields[0]);
        e.Escribe(QString::fromStdString(GetParam().codigo));
        e.Tecla(Qt::Key_Return);
    }
    // The changes since `antes` that no save may make; those any save may
    // make are listed apart.
    std::vector<std::string> FueraDeLoPermitido(const clerk::Foto& antes) {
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
        return fuera;
    }
};

TEST_P(PaseoRetail, UnEditedSaveWritesOnlyWhatEverySaveMay) {
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    auto& w = Abre();
    clerk::Empleado e(w);
    TecleaElArticulo(e);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w)) << GetParam().codigo;
    e.RecorreTodo();
    e.Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(w.pAceptar);
    EXPECT_THAT(FueraDeLoPermitido(antes), testing::IsEmpty());
    w.hide();
}

// The stock card filled on "Datos" before the walk: reading it, walking its
// cells and saving change nothing a save may not.
TEST_P(PaseoRetail, ConLaFichaDeStockLlena) {
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    auto& w = Abre();
    clerk::Empleado e(w);
    TecleaElArticulo(e);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w)) << GetParam().codigo;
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
    EXPECT_THAT(clerk::Diferencias(antes, clerk::Fotografia(db_.path())), testing::IsEmpty());
    e.RecorreTodo();
    e.Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(FueraDeLoPermitido(antes), testing::IsEmpty());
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

}  // namespace
