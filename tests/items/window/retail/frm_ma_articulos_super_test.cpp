// The retail item window built offscreen on the demo database: its layout
// and field arrays from the one field map (checked for both windows alike),
// the hidden "Ocultos" fields code fills and reads, a clerk's walk through its
// pages changing nothing, and a picture of it as built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <string>

#include "controls/codesearch/code_search.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/pictures/picture_panel.h"
#include "items/window/clerk_harness.h"
#include "items/window/field_map.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using items::ventana::CampoEnVentana;
using items::ventana::Diseno;
using items::ventana::FrmMA_Articulos;
using items::ventana::FrmMA_ArticulosSuper;

// ---- Both windows: the field arrays as the map gives them ----

template <class Ventana>
class AmbasVentanas : public itemstest::VentanaDeArticulos<Ventana> {};
using Ventanas = testing::Types<FrmMA_Articulos, FrmMA_ArticulosSuper>;
TYPED_TEST_SUITE(AmbasVentanas, Ventanas);

TYPED_TEST(AmbasVentanas, CamposComoElMapa) {
    // As built, before any start-up step changes a state.
    TypeParam w;
    const bool retail = w.EsRetail();
    ASSERT_EQ(static_cast<int>(w.txtFields.size()), items::ventana::CantidadTxtFields(retail));
    ASSERT_EQ(static_cast<int>(InteriorBase::ChkFields(w).size()), items::ventana::CantidadChkFields(retail));
    for (const auto& c : items::ventana::MapaCampos()) {
        const CampoEnVentana e = items::ventana::EnVentana(c, retail);
        SCOPED_TRACE(c.dataField);
        if (e.indice < 0) {
            EXPECT_EQ(w.Campo(c.dataField), nullptr);
            continue;
        }
        QWidget* f = w.txtFields[static_cast<size_t>(e.indice)];
        EXPECT_EQ(w.Campo(c.dataField), f);
        EXPECT_EQ(f->objectName().toStdString(), "txtFields(" + std::to_string(e.indice) + ")");
        EXPECT_EQ(f->property("DataField").toString().toStdString(), c.dataField);
        EXPECT_EQ(f->property("Tag").toString().toStdString(), e.tag);
        if (auto* l = qobject_cast<QLineEdit*>(f)) {
            EXPECT_FALSE(e.multilinea);
            EXPECT_EQ(l->maxLength(), e.maxLength > 0 ? e.maxLength : 32767);
            EXPECT_EQ(l->isReadOnly(), e.diseno == Diseno::Bloqueado);
        } else {
            EXPECT_TRUE(e.multilinea);
            EXPECT_NE(qobject_cast<QPlainTextEdit*>(f), nullptr);
        }
        const bool oculto = e.diseno == Diseno::Oculto || e.diseno == Diseno::OcultoDeshabilitado;
        EXPECT_EQ(f->isHidden(), oculto);
        EXPECT_EQ(InteriorBase::lblLabels(w)[static_cast<size_t>(e.indice)]->isHidden(), oculto);
        EXPECT_EQ(f->isEnabled(), e.diseno != Diseno::Deshabilitado && e.diseno != Diseno::OcultoDeshabilitado);
        EXPECT_EQ(InteriorBase::lblLabels(w)[static_cast<size_t>(e.indice)]->text().toStdString(), e.leyenda);
        QLabel* d = InteriorBase::lblDesc(w)[static_cast<size_t>(e.indice)];
        ASSERT_EQ(d != nullptr, e.descripcion);
        if (d) EXPECT_EQ(d->property("DataField").toString().toStdString(), c.dataField);
    }
    for (const auto& c : items::ventana::MapaChecks()) {
        const auto e = items::ventana::EnVentana(c, retail);
        if (e.indice < 0) continue;
        QCheckBox* k = InteriorBase::ChkFields(w)[static_cast<size_t>(e.indice)];
        EXPECT_EQ(w.Check(c.dataField), k) << c.dataField;
        EXPECT_EQ(k->text().toStdString(), c.leyenda);
        EXPECT_EQ(k->isHidden(), e.diseno == Diseno::Oculto) << c.dataField;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(items::DataFieldDe(InteriorBase::txtCoefEAN(w)[static_cast<size_t>(i)]), items::ventana::ColumnaCoefEAN(i, retail));
    // Element 0 is found whatever the letter case.
    for (const char* c : {"IDARTICULO", "IdArticulo", "idarticulo"}) EXPECT_EQ(w.Campo(c), w.txtFields[0]);
}

// ---- The retail window ----

class VentanaSuper : public itemstest::VentanaRetail {};

TEST_F(VentanaSuper, VentanaPestanasYMarcos) {
    auto& w = Abre();
    using platform::ui::TwipsToPixels;
    EXPECT_EQ(w.objectName().toStdString(), "FrmMA_ArticulosSuper");
    EXPECT_EQ(w.windowTitle().toStdString(), "Ferravonte");
    EXPECT_EQ(w.size(), QSize(TwipsToPixels(11985), TwipsToPixels(10185)));
    std::vector<std::string> pestanas, subpestanas;
    for (int i = 0; i < w.SSTab1->count(); ++i) pestanas.push_back(w.SSTab1->tabText(i).toStdString());
    for (int i = 0; i < w.SSTab2->count(); ++i) subpestanas.push_back(w.SSTab2->tabText(i).toStdString());
    EXPECT_THAT(pestanas, testing::ElementsAre(" &Datos Generales", "&Observaciones", "Datos", "Listas", "&Insumos",
                                               "Otras", "Planilla"));
    EXPECT_THAT(subpestanas, testing::ElementsAre(" &Datos Generales", "&Precios ", "&Mas Datos"));
    EXPECT_EQ(w.SSTab1->property("Tag").toString(), "Tormiral");
    EXPECT_EQ(w.findChild<QTabWidget*>("SSTab3"), nullptr);

    // Code and description on the first tab itself, outside SSTab2.
    EXPECT_TRUE(w.SSTab1->widget(0)->isAncestorOf(w.txtFields[0]));
    EXPECT_FALSE(w.SSTab2->isAncestorOf(w.txtFields[0]));
    EXPECT_FALSE(w.SSTab2->isAncestorOf(w.txtFields[1]));
    EXPECT_EQ(InteriorRetail::cmdlibre(w)->text(), "1 &libre");
    EXPECT_EQ(InteriorRetail::cmdBuscaHuecos(w)->text(), "> 10000");
    // Sizes, colours and sexes in the hidden frame of the general data.
    EXPECT_TRUE(InteriorRetail::FrmTalleColorSexo(w)->isHidden());
    EXPECT_TRUE(w.SSTab2->widget(0)->isAncestorOf(InteriorRetail::FrmTalleColorSexo(w)));
    for (QWidget* c : {static_cast<QWidget*>(InteriorBase::dpdTalle(w)), static_cast<QWidget*>(InteriorBase::dpdColor(w)),
                       static_cast<QWidget*>(InteriorBase::dpdSexo(w))})
        EXPECT_TRUE(InteriorRetail::FrmTalleColorSexo(w)->isAncestorOf(c));
    // The cost panel on "&Precios ", the survey hidden beside it.
    EXPECT_TRUE(w.SSTab2->widget(1)->isAncestorOf(InteriorRetail::FrmCosto(w)));
    EXPECT_TRUE(InteriorRetail::FrmCosto(w)->isAncestorOf(w.Campo("Costo")));
    EXPECT_TRUE(InteriorRetail::FrmCosto(w)->isAncestorOf(w.Campo("Observaciones")));
    EXPECT_TRUE(InteriorRetail::FrmCompulsa(w)->isHidden());
    EXPECT_TRUE(InteriorRetail::txtToolsTips(w)->isHidden());
    EXPECT_TRUE(InteriorRetail::ImgToolTips(w)->isHidden());
    for (QLabel* l : InteriorRetail::LblDesc1(w)) ASSERT_NE(l, nullptr);
    // Accounts on "&Mas Datos", with the units.
    EXPECT_TRUE(w.SSTab2->widget(2)->isAncestorOf(w.Campo("CuentaContable")));
    EXPECT_TRUE(w.SSTab2->widget(2)->isAncestorOf(InteriorBase::MSFlexGrid5(w)));
    // Notes, picture path and origin on "&Observaciones".
    for (const char* c : {"Notas", "RutaImagen", "Procedencia"})
        EXPECT_TRUE(w.SSTab1->widget(1)->isAncestorOf(w.Campo(c))) << c;
    // History and stock card on "Datos".
    for (QWidget* c : {static_cast<QWidget*>(InteriorBase::MSFlexGrid1(w)), static_cast<QWidget*>(InteriorRetail::MSFlexGrid3(w)),
                       static_cast<QWidget*>(InteriorRetail::TxtDesde(w)), static_cast<QWidget*>(InteriorBase::CmdPreciosHis(w))})
        EXPECT_TRUE(w.SSTab1->widget(2)->isAncestorOf(c)) << c->objectName().toStdString();
    // Lists: both purchase-list buttons hidden, the new-list frame hidden.
    EXPECT_TRUE(InteriorBase::cmdMarcarC(w)->isHidden());
    EXPECT_TRUE(InteriorBase::cmdDesMarcarC(w)->isHidden());
    EXPECT_FALSE(InteriorBase::cmdMarcarV(w)->isHidden());
    EXPECT_EQ(InteriorBase::cmdMarcarV(w)->text(), "Macar Todo");
    EXPECT_TRUE(InteriorBase::frmNLCFrame(w)->isHidden());
    EXPECT_TRUE(InteriorBase::frmNLCFrame(w)->isAncestorOf(w.Campo("NLCCosto")));
    EXPECT_TRUE(w.SSTab1->widget(3)->isAncestorOf(InteriorRetail::LblMensajeLista(w)));
    // Components in the tab's retail form; the freight frame on "Otras"; the browse grid on the last tab.
    ASSERT_NE(InteriorBase::Insumos(w), nullptr);
    EXPECT_TRUE(InteriorBase::Insumos(w)->EsRetail());
    EXPECT_TRUE(w.SSTab1->widget(4)->isAncestorOf(w.Campo("CostoInsumos")));
    EXPECT_EQ(InteriorRetail::FrmFlete(w)->title(), "Calculo de Fleto y/o seguro");
    EXPECT_TRUE(w.SSTab1->widget(5)->isAncestorOf(InteriorRetail::FrmFlete(w)));
    EXPECT_TRUE(w.SSTab1->widget(6)->isAncestorOf(InteriorBase::BvDbGrid1(w)));
    // The bottom panel: sale price lists with their editor, outside the tabs.
    EXPECT_EQ(InteriorRetail::FrmPrecios(w)->title(), "   Listas de Precios de Ventas");
    EXPECT_FALSE(w.SSTab1->isAncestorOf(InteriorRetail::FrmPrecios(w)));
    EXPECT_TRUE(InteriorRetail::FrmPrecios(w)->isAncestorOf(InteriorRetail::MSFlexGrid6(w)));
    EXPECT_TRUE(InteriorRetail::txtEditV(w)->isHidden());
    EXPECT_TRUE(InteriorBase::txtEdit(w)->isHidden());
    EXPECT_TRUE(InteriorBase::BusquedaCodigo1(w)->isHidden());
    EXPECT_TRUE(InteriorRetail::BusquedaCodigo2(w)->isHidden());
}

// Class prices 4 to 8, the policy and the general margin sit in the hidden
// frame: hidden and disabled, yet code writes and reads them like any field.
TEST_F(VentanaSuper, OcultosSeLlenanYLeenPorCodigo) {
    auto& w = Abre();
    w.show();
    QApplication::processEvents();
    for (const char* c : {"precio4", "precio5", "precio6", "precio7", "precio8", "PoliticaPrecios", "UTILIDAD"}) {
        SCOPED_TRACE(c);
        QWidget* f = w.Campo(c);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(InteriorRetail::FrmOcultos(w)->isAncestorOf(f));
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(f->isEnabled());
        // (Within the policy column's width.)
        items::PonTextoControl(f, "12.5");
        EXPECT_EQ(w.TextoCampo(c), "12.5");
    }
    // The cost and class 3 are shown and cannot be typed into.
    for (const char* c : {"Costo", "precio3"}) {
        auto* e = qobject_cast<QLineEdit*>(w.Campo(c));
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->isReadOnly()) << c;
        items::PonTextoControl(e, "10");
        EXPECT_EQ(w.TextoCampo(c), "10");
    }
    w.hide();
}

// Every field given a text, every page walked with Tab and Enter and the
// custom-fields grid's cells opened: no text moves and no table changes.
TEST_F(VentanaSuper, RecorridoDelEmpleadoNoCambiaNada) {
    // Leaving the picture panel's bar-code box with no picture shown asks for
    // a code to download one; the clerk cancels it.
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = Abre();
    // The detail open, as for an article, with no article loaded.
    w.DetalleOn(true);
    std::vector<std::string> antes;
    for (size_t i = 0; i < w.txtFields.size(); ++i) {
        // Code fields stay empty: a code that names nothing is reported on
        // Enter; the unit, which may not be empty, holds one that exists, and
        // the bar codes differ from one another.
        const bool codigo = !w.txtFields[i]->property("Tag").toString().trimmed().isEmpty();
        const std::string columna = items::DataFieldDe(w.txtFields[i]);
        std::string texto = codigo ? std::string() : std::to_string(i % 10);
        if (columna == "IdUnidad") texto = "UN";
        if (columna.rfind("CodigoBarra", 0) == 0) texto = std::to_string(100 + i);
        items::PonTextoControl(w.txtFields[i], texto);
        antes.push_back(items::TextoControl(w.txtFields[i]));
    }
    // The bar code beside the picture shows the field's, as a load or the
    // field's check leaves it (leaving that box writes it back).
    InteriorBase::PanelImagen1(w)->txtCodigoBarra->setText(QString::fromStdString(w.TextoCampo("CodigoBarra")));
    const itemstest::clerk::Foto tablas = itemstest::clerk::Fotografia(db_.path());
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    const std::vector<std::string> recorrido = e.RecorreTodo();
    EXPECT_GT(recorrido.size(), 30u);
    for (size_t i = 0; i < w.txtFields.size(); ++i)
        EXPECT_EQ(items::TextoControl(w.txtFields[i]), antes[i]) << w.txtFields[i]->objectName().toStdString();
    EXPECT_THAT(itemstest::clerk::Diferencias(tablas, itemstest::clerk::Fotografia(db_.path())), testing::IsEmpty());
    w.hide();
}

TEST_F(VentanaSuper, Imagen) {
    auto& w = Abre();
    EXPECT_TRUE(testsupport::GuardaFoto(w, "FrmMA_ArticulosSuper"));
    w.hide();
}

}  // namespace
