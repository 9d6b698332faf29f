// The retail window's F-key lookups with the lookup engine's dialogs
// scripted: the family tree (the code written as returned, then its Enter),
// the freight tariff, a component's article, a discount date, a supplier, and
// a cancelled lookup that hides both code-search boxes. (The categories and
// the accounts, alike in both windows, are tested over both.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/codesearch/code_search.h"
#include "items/window/fkey_lookup_fixture.h"
#include "items/window/window_fixture.h"
#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;
using itemstest::InteriorBase;

namespace {

class ConsultaRetail : public itemstest::ConConsultas<itemstest::VentanaRetail> {
protected:
    items::ventana::FrmMA_ArticulosSuper& AbreRetail() {
        auto& w = Abre();
        w.DetalleOn(true);
        return w;
    }
};

TEST_F(ConsultaRetail, FamiliaTalComoVuelveYSuEnter) {
    auto& w = AbreRetail();
    EnterCodigo("101");
    std::string elegida;
    EligeUltimaFamilia(elegida);
    Consulta("IdFamilia");
    ASSERT_FALSE(elegida.empty());
    EXPECT_EQ(platform::text::Trim(T("IdFamilia")), platform::text::Trim(elegida));
    // Its Enter ran the field check: the family's description beside it.
    const int i = items::IndiceDeCampo(w.txtFields, "IdFamilia");
    ASSERT_NE(InteriorBase::lblDesc(w)[static_cast<size_t>(i)], nullptr);
    EXPECT_FALSE(InteriorBase::lblDesc(w)[static_cast<size_t>(i)]->text().trimmed().isEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ConsultaRetail, TarifaProveedorYFecha) {
    AbreRetail();
    EnterCodigo("101");
    // The freight tariff: the tariff list, its code back.
    std::string sentencia;
    Elige("ZS", &sentencia);
    Consulta("IdTarifaFlete");
    EXPECT_THAT(sentencia, testing::HasSubstr("V_TA_TARIFAFLETE"));
    EXPECT_EQ(T("IdTarifaFlete"), "ZS");

    // A supplier: the generic lookup of its table.
    Elige("2002", &sentencia);
    Consulta("CuentaProveedor");
    EXPECT_THAT(platform::text::UCase(sentencia), testing::HasSubstr("VT_PROVEEDORES"));
    EXPECT_EQ(T("CuentaProveedor"), "2002");

    // A discount date: the date as chosen, then the field's Enter.
    op_.AnswerDateBox({2026, 12, 20});
    // The date's check, run by its Enter: a discount window without discounts.
    op_.AnswerMsgBox(platform::ui::vbOK).Text("No ha informado bonificaciones!");
    Consulta("FhDtoDesde");
    EXPECT_EQ(T("FhDtoDesde"), "20/12/2026");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

TEST_F(ConsultaRetail, ArticuloDeUnInsumo) {
    // The items' columns come from the lookup definitions file.
    Mascara({"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""});
    auto& w = AbreRetail();
    EnterCodigo("101");
    ASSERT_NE(InteriorBase::TxtEdit2(w), nullptr);
    InteriorBase::MSFlexGrid2(w)->SetRow(1);
    InteriorBase::MSFlexGrid2(w)->SetCol(0);
    w.TextPropiedades(InteriorBase::TxtEdit2(w), 0);
    ASSERT_EQ(InteriorBase::TxtEdit2(w)->property("Tag").toString().toStdString(), "Quendaril_Insumos");
    InteriorBase::TxtEdit2(w)->setText("MAZA");
    itemstest::CuentaEnters enter;
    InteriorBase::TxtEdit2(w)->installEventFilter(&enter);
    std::string sentencia;
    Elige("2", &sentencia);
    InteriorBase::CampoActual(w) = InteriorBase::TxtEdit2(w);
    InteriorBase::ConsultaCampo(w);
    // The LIKE search over the items, the chosen code into the editor, its Enter.
    EXPECT_THAT(sentencia, testing::HasSubstr("MAZA"));
    EXPECT_EQ(enter.enters, 1);
    EXPECT_EQ(platform::text::Trim(InteriorBase::MSFlexGrid2(w)->TextMatrix(1, 0)), "2");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ConsultaRetail, CanceladaOcultaAmbasBusquedas) {
    auto& w = AbreRetail();
    EnterCodigo("101");
    const std::string unidad = T("IdUnidad");
    InteriorBase::BusquedaCodigo1(w)->setVisible(true);
    InteriorRetail::BusquedaCodigo2(w)->setVisible(true);
    Cancela();
    Consulta("IdUnidad");
    EXPECT_EQ(T("IdUnidad"), unidad);
    EXPECT_TRUE(InteriorBase::BusquedaCodigo1(w)->isHidden());
    EXPECT_TRUE(InteriorRetail::BusquedaCodigo2(w)->isHidden());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

}  // namespace
