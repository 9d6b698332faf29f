// The retail window kept open for several articles in a row, as a clerk uses
// it on the retail station's database: a save made from the "Datos" tab
// clears the window, and the next article loaded and saved unedited keeps
// every one of its sale-list rows; the freight tab's code search closes when
// the clerk leaves it, and stays off the next article; its day's calendar
// left without a day keeps "Fh Alta" and the list as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/codesearch/code_search.h"
#include "database/db_dll.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/util/text.h"
#include "support/test_db.h"

namespace {

namespace clerk = itemstest::clerk;
using itemstest::InteriorBase;

struct Par {
    const char* primero;  // saved with F2 from the "Datos" tab
    const char* segundo;  // loaded next and saved unedited
};

void PrintTo(const Par& p, std::ostream* os) { *os << p.primero << " then " << p.segundo; }

class SesionRetailAbierta : public itemstest::VentanaRetail {
public:
    SesionRetailAbierta() {
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(testsupport::Estacion::Retail), db_.path(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

protected:
    const char* Locale() const override { return "es_AR.UTF-8"; }
    void Carga(const std::string& codigo) {
        e_->CargaCodigo(codigo);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
    }
    std::unique_ptr<clerk::Empleado> e_;
};

class SesionRetail : public SesionRetailAbierta, public testing::WithParamInterface<Par> {};

TEST_P(SesionRetail, SaleListRowsKeptAfterASaveFromTheDatosTab) {
    auto& w = Abre();
    e_ = std::make_unique<clerk::Empleado>(w);
    e_->Muestra();
    Carga(GetParam().primero);
    e_->Pestana(w.SSTab1, 2);
    ASSERT_EQ(w.SSTab1->currentIndex(), 2);
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    ASSERT_FALSE(InteriorBase::ArticuloCargado(w));
    Carga(GetParam().segundo);
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    e_->Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(clerk::FueraDeRegla(antes, db_.path(), clerk::ReglaGrabacionRetail), testing::IsEmpty());
}

// The pair a clerk tried on the display: all ten of 14's rows were lost once.
INSTANTIATE_TEST_SUITE_P(Demo, SesionRetail, testing::Values(Par{"19", "14"}),
                         [](const auto& info) {
                             return std::string("A") + info.param.primero + "_" + info.param.segundo;
                         });

// ---- The freight tab's code search ----

// Digits typed in the freight tab's supplier open its code search. A click in
// another element of the tab closes it and leaves the focus there; opened
// again and left for the article code, it closes too and stays off the
// article loaded next, which takes the clerk's keys.
TEST_F(SesionRetailAbierta, FreightCodeSearchClosesWhenTheClerkLeavesIt) {
    auto& db = database::gDBPrincipal();
    const std::string conexion = db.gConnString;
    db.gConnString = db_.connectionString();  // the box searches on a connection of its own
    auto& w = Abre();
    e_ = std::make_unique<clerk::Empleado>(w);
    e_->Muestra();
    auto* caja = itemstest::InteriorRetail::BusquedaCodigo2(w);
    auto& flete = itemstest::InteriorRetail::FleteSeguro(w);
    QLineEdit* proveedor = flete.TxtAux1[items::ventana::PestanaFlete::Proveedor];
    QLineEdit* sucursal = flete.TxtAux1[items::ventana::PestanaFlete::Sucursal];
    e_->Pestana(w.SSTab1, 5);
    ASSERT_TRUE(proveedor->isVisible());

    e_->Entra(proveedor);
    e_->Escribe("20");
    ASSERT_TRUE(caja->isVisible());
    e_->Clic(sucursal);
    EXPECT_TRUE(caja->isHidden());
    EXPECT_EQ(e_->Foco(), sucursal);

    e_->Entra(proveedor);
    e_->Escribe("20");
    ASSERT_TRUE(caja->isVisible());
    Carga("117");
    EXPECT_TRUE(caja->isHidden());
    QWidget* foco = e_->Foco();
    EXPECT_TRUE(foco && !caja->isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "nothing");
    db.gConnString = conexion;
}

// The window open on the freight tab, its code search on a connection of
// its own, in the locale of the test.
class BusquedaDeFechaDelFlete : public SesionRetailAbierta, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    bool LimpiaPantalla() const override { return false; }
    void SetUp() override {
        SesionRetailAbierta::SetUp();
        conexion_ = database::gDBPrincipal().gConnString;
        database::gDBPrincipal().gConnString = db_.connectionString();
        auto& w = Abre();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        caja_ = itemstest::InteriorRetail::BusquedaCodigo2(w);
        flete_ = &itemstest::InteriorRetail::FleteSeguro(w);
        fecha_ = flete_->TxtAux1[items::ventana::PestanaFlete::FhAlta];
        e_->Pestana(w.SSTab1, 5);
    }
    void TearDown() override {
        database::gDBPrincipal().gConnString = conexion_;
        SesionRetailAbierta::TearDown();
    }
    // F2 in "Fh Alta": its release opens the day's calendar there.
    void CalendarioConF2() {
        e_->Entra(fecha_);
        e_->Tecla(Qt::Key_F2);
        ASSERT_TRUE(caja_->isVisible());
        ASSERT_TRUE(caja_->Calendar->isVisible());
    }
    std::string conexion_;
    controls::codesearch::BusquedaCodigo* caja_ = nullptr;
    items::ventana::PestanaFlete* flete_ = nullptr;
    QLineEdit* fecha_ = nullptr;
};

// F2 in "Fh Alta" (no article on screen, nothing to save): its release opens
// the day's calendar there. The clerk moves to the first tab and clicks the
// article code: the calendar closes without a day chosen, the focus goes back
// to "Fh Alta", which shows what it showed (one blank, no empty date), and
// nothing is said. A second click puts the clerk in the code field, which
// takes the next code.
TEST_P(BusquedaDeFechaDelFlete, LeftByAClickElsewhereKeepsTheFieldAsItWas) {
    ASSERT_EQ(fecha_->text().toStdString(), " ");
    ASSERT_NO_FATAL_FAILURE(CalendarioConF2());
    e_->Pestana(w_->SSTab1, 0);
    e_->Clic(w_->txtFields[0]);
    EXPECT_TRUE(caja_->isHidden());
    EXPECT_EQ(e_->Foco(), fecha_) << (e_->Foco() ? e_->Foco()->objectName().toStdString() : "nothing");
    EXPECT_EQ(fecha_->text().toStdString(), " ");

    Carga("122");
    EXPECT_EQ(fecha_->text().toStdString(), " ");
}

// The purchase invoice listed (its six lines), then F2 in "Fh Alta" and the
// calendar left with Esc or its cross: no day was chosen, so nothing is
// listed by day or by supplier; the invoice's lines stay listed, which is
// what "Aplicar porcentajes" would work on.
TEST_P(BusquedaDeFechaDelFlete, LeftByEscOrTheCrossKeepsTheListAsItWas) {
    using F = items::ventana::PestanaFlete;
    auto listados = [&] {
        std::vector<std::string> c;
        for (int r = 0; r < flete_->lvwDetalleCpra->topLevelItemCount(); ++r)
            c.push_back(flete_->lvwDetalleCpra->topLevelItem(r)->text(0).toStdString());
        return c;
    };
    for (const auto& [i, texto] : {std::pair<int, const char*>{F::Proveedor, "2002"}, {F::Sucursal, "4"},
                                   {F::Numero, "87215"}, {F::Letra, "A"}}) {
        QLineEdit* e = flete_->TxtAux1[static_cast<size_t>(i)];
        e->setText(texto);
        e_->Entra(e);
        e_->Tecla(Qt::Key_Return);
    }
    const std::vector<std::string> factura = {"124", "122", "123", "125", "126", "127"};
    ASSERT_EQ(listados(), factura);
    for (const bool cruz : {false, true}) {
        SCOPED_TRACE(cruz ? "the cross" : "Esc");
        ASSERT_NO_FATAL_FAILURE(CalendarioConF2());
        if (cruz) e_->Clic(caja_->ImgX);
        else e_->Tecla(Qt::Key_Escape);
        EXPECT_TRUE(caja_->isHidden());
        EXPECT_EQ(listados(), factura);
        EXPECT_EQ(platform::text::Trim(fecha_->text().toStdString()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, BusquedaDeFechaDelFlete, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& i) { return std::string(i.param[0] == 'C' ? "C" : "es_AR"); });

}  // namespace
