// The F-key lookup of the item window with the lookup engine's dialogs
// scripted: the price-class menu of a component cell, the family tree, a
// cancelled lookup and a field without a lookup. (The categories and the
// accounts, alike in both windows, are tested over both.)
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/codesearch/code_search.h"
#include "items/window/fkey_lookup_fixture.h"
#include "items/window/fkey_lookup_logic.h"
#include "items/window/window_fixture.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "lookup/definition_file.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using items::ventana::ConsultaPorTag;
using items::ventana::TipoConsulta;
using lookup::Lib_FrmCons3;

TEST(ConsultaPorTag, SinDistinguirMayusculas) {
    const std::pair<const char*, TipoConsulta> casos[] = {
        {"CLASES_PRECIOS", TipoConsulta::ClasesPrecios}, {"fecha", TipoConsulta::Fecha},
        {"Fecha", TipoConsulta::Fecha},                  {"V_TA_FAMILIAS", TipoConsulta::Familias},
        {"v_ta_categoriaarticulo", TipoConsulta::Categorias}, {"Quendaril", TipoConsulta::Articulos},
        {"MA_CUENTAS", TipoConsulta::Cuentas},           {"vt_proveedores", TipoConsulta::Tabla},
        {"V_ta_unidad", TipoConsulta::Tabla},            {"V_TA_TARIFAFLETE", TipoConsulta::Tabla},
    };
    for (const auto& [tag, tipo] : casos) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(ConsultaPorTag(tag), tipo);
    }
    EXPECT_EQ(items::ventana::ValorDeClasePrecio("Costo"), "0");
    EXPECT_EQ(items::ventana::ValorDeClasePrecio("Precio5"), "5");
    EXPECT_EQ(items::ventana::ValorDeClasePrecio("Precio8"), "8");
    EXPECT_EQ(items::ventana::ValorDeClasePrecio(""), "");
}

class ConsultaF5 : public itemstest::ConConsultas<itemstest::VentanaFixture> {};

TEST_F(ConsultaF5, ClaseDePrecioDeUnInsumo) {
    auto& w = Abre();
    // An item with components; the editor over the price class of the first.
    EnterCodigo("KIT-FIJ");
    ASSERT_GT(InteriorBase::MSFlexGrid2(w)->Rows(), 1);
    ASSERT_NE(InteriorBase::TxtEdit2(w), nullptr);
    itemstest::CuentaEnters enter;
    InteriorBase::TxtEdit2(w)->installEventFilter(&enter);
    struct Caso {
        const char* opcion;
        const char* valor;
    };
    for (const Caso c : {Caso{"Costo", "0"}, Caso{"Precio5", "5"}}) {
        SCOPED_TRACE(c.opcion);
        InteriorBase::MSFlexGrid2(w)->SetRow(1);
        InteriorBase::MSFlexGrid2(w)->SetCol(4);
        w.TextPropiedades(InteriorBase::TxtEdit2(w), 4);
        EXPECT_EQ(InteriorBase::TxtEdit2(w)->property("Tag").toString().toStdString(), "CLASES_PRECIOS");
        InteriorBase::TxtEdit2(w)->setText("x");
        const int antes = enter.enters;
        op_.OnModal("Lib_FrmCons3", [c](QDialog& dlg) {
            auto& d = static_cast<Lib_FrmCons3&>(dlg);
            EXPECT_EQ(d.windowTitle().toStdString(), "Clases de Precios");
            EXPECT_EQ(d.ListView1->topLevelItemCount(), 9);
            d.ListView1->setCurrentItem(itemstest::FilaDeLaLista(d, c.opcion, 0));
            d.CmdAceptar_Click();
            return d.result();
        });
        InteriorBase::CampoActual(w) = InteriorBase::TxtEdit2(w);
        InteriorBase::ConsultaCampo(w);
        // The value in the component's cell (its Enter stored it there).
        EXPECT_EQ(InteriorBase::MSFlexGrid2(w)->TextMatrix(1, 4), c.valor);
        EXPECT_EQ(enter.enters, antes + 1);  // the cell's Enter ran
    }
}

TEST_F(ConsultaF5, CanceladaNoEscribeNada) {
    Abre();
    EnterCodigo("2");
    const std::string unidad = T("IdUnidad");
    Cancela();
    Consulta("IdUnidad");
    EXPECT_EQ(T("IdUnidad"), unidad);
    // A field without a lookup: only the code-search box is hidden.
    InteriorBase::BusquedaCodigo1(*w_)->setVisible(true);
    Consulta("descripcion");
    EXPECT_TRUE(InteriorBase::BusquedaCodigo1(*w_)->isHidden());
    EXPECT_EQ(T("descripcion"), "MAZA DE ACERO 1KG MANGO FIBRA");
}

TEST_F(ConsultaF5, ArbolDeFamilias) {
    auto& w = Abre();
    EnterCodigo("2");
    std::string elegida;
    EligeUltimaFamilia(elegida);
    Consulta("IdFamilia");
    EXPECT_FALSE(elegida.empty());
    EXPECT_EQ(T("IdFamilia"), platform::text::Trim(elegida));
    (void)w;
}

}  // namespace
