// The F-key lookup of the item window with the lookup engine's dialogs
// scripted: the price-class menu of a component cell, the family tree,
// several categories, the accounts without headings, a cancelled lookup and a
// field without a lookup.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/codesearch/busqueda_codigo.h"
#include "items/window/fkey_lookup_logic.h"
#include "items/window/window_fixture.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "lookup/definition_file.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"

namespace {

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

// Counts the Enter keys that reach a control.
class CuentaEnter : public QObject {
public:
    int enters = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) ++enters;
        return false;
    }
};

QTreeWidgetItem* Fila(Lib_FrmCons3& d, const std::string& texto, int columna = 0) {
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        if (d.ListView1->topLevelItem(i)->text(columna).trimmed().toStdString() == texto)
            return d.ListView1->topLevelItem(i);
    return nullptr;
}

class ConsultaF5 : public itemstest::VentanaFixture {
public:
    // The list dialog: the row whose column shows `texto` chosen, or cancelled.
    void Elige(const std::string& texto, int columna = 0) {
        op_.OnModal("Lib_FrmCons3", [texto, columna](QDialog& dlg) {
            auto& d = static_cast<Lib_FrmCons3&>(dlg);
            QTreeWidgetItem* f = Fila(d, texto, columna);
            EXPECT_NE(f, nullptr) << texto;
            if (f) d.ListView1->setCurrentItem(f);
            d.CmdAceptar_Click();
            return d.result();
        });
    }
    void Cancela() {
        op_.OnModal("Lib_FrmCons3", [](QDialog& dlg) {
            static_cast<Lib_FrmCons3&>(dlg).CmdCancelar_Click();
            return dlg.result();
        });
    }
    // The lookup of a field as F5 in it would run it.
    void Consulta(const std::string& columna) {
        w_->CampoActual = w_->Campo(columna);
        w_->IndiceCampo = items::IndiceDeCampo(w_->txtFields, columna);
        w_->ConsultaCampo();
    }
};

TEST_F(ConsultaF5, ClaseDePrecioDeUnInsumo) {
    auto& w = Abre();
    // An item with components; the editor over the price class of the first.
    EnterCodigo("KIT-FIJ");
    ASSERT_GT(w.MSFlexGrid2->Rows(), 1);
    ASSERT_NE(w.TxtEdit2, nullptr);
    CuentaEnter enter;
    w.TxtEdit2->installEventFilter(&enter);
    struct Caso {
        const char* opcion;
        const char* valor;
    };
    for (const Caso c : {Caso{"Costo", "0"}, Caso{"Precio5", "5"}}) {
        SCOPED_TRACE(c.opcion);
        w.MSFlexGrid2->SetRow(1);
        w.MSFlexGrid2->SetCol(4);
        w.TextPropiedades(w.TxtEdit2, 4);
        EXPECT_EQ(w.TxtEdit2->property("Tag").toString().toStdString(), "CLASES_PRECIOS");
        w.TxtEdit2->setText("x");
        const int antes = enter.enters;
        op_.OnModal("Lib_FrmCons3", [c](QDialog& dlg) {
            auto& d = static_cast<Lib_FrmCons3&>(dlg);
            EXPECT_EQ(d.windowTitle().toStdString(), "Clases de Precios");
            EXPECT_EQ(d.ListView1->topLevelItemCount(), 9);
            d.ListView1->setCurrentItem(Fila(d, c.opcion));
            d.CmdAceptar_Click();
            return d.result();
        });
        w.CampoActual = w.TxtEdit2;
        w.ConsultaCampo();
        // The value in the component's cell (its Enter stored it there).
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 4), c.valor);
        EXPECT_EQ(enter.enters, antes + 1);  // the cell's Enter ran
    }
}

TEST_F(ConsultaF5, TresCategorias) {
    auto& w = Abre();
    EnterCodigo("2");
    op_.OnModal("Lib_FrmCons3", [](QDialog& dlg) {
        auto& d = static_cast<Lib_FrmCons3&>(dlg);
        for (const char* t : {"FERRETERIA GENERAL", "HERRAMIENTAS ELECTRICAS", "ALMACEN SECO"}) {
            QTreeWidgetItem* f = nullptr;
            for (int c = 0; c < d.ListView1->columnCount() && !f; ++c) f = Fila(d, t, c);
            EXPECT_NE(f, nullptr) << t;
            if (f) f->setCheckState(0, Qt::Checked);
        }
        d.CmdAceptar_Click();
        return d.result();
    });
    Consulta("IdCategoria");
    // In the order the engine hands the values back (its list's order), each
    // description with its code at the same place.
    EXPECT_EQ(T("IdCategoria"), "ALMACEN SECO, FERRETERIA GENERAL, HERRAMIENTAS ELECTRICAS, ");
    ASSERT_EQ(w.Categorias.size(), 5u);
    EXPECT_EQ(w.Categorias.front(), "");
    EXPECT_EQ(w.Categorias.back(), "");
    EXPECT_EQ(platform::text::Trim(w.Categorias[1]), "3");
    EXPECT_EQ(platform::text::Trim(w.Categorias[2]), "1");
    EXPECT_EQ(platform::text::Trim(w.Categorias[3]), "2");

    // Cancelled: the field and the list stay as they are.
    Cancela();
    Consulta("IdCategoria");
    EXPECT_EQ(T("IdCategoria"), "ALMACEN SECO, FERRETERIA GENERAL, HERRAMIENTAS ELECTRICAS, ");
    EXPECT_EQ(w.Categorias.size(), 5u);
}

TEST_F(ConsultaF5, CuentasSinTitulos) {
    // The accounts' columns come from the lookup definitions file.
    auto& motor = lookup::gConsultas();
    const std::string ruta = motor.gRutaMascaraConsultas;
    motor.gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
    lookup::AgregaMascaras(motor.gRutaMascaraConsultas, {{"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""}});
    Abre();
    EnterCodigo("2");
    std::string sentencia;
    op_.OnModal("Lib_FrmCons3", [&sentencia](QDialog& dlg) {
        auto& d = static_cast<Lib_FrmCons3&>(dlg);
        sentencia = d.SentenciaOriginal;
        QTreeWidgetItem* f = nullptr;
        for (int c = 0; c < d.ListView1->columnCount() && !f; ++c) f = Fila(d, "4.1.01", c);
        EXPECT_NE(f, nullptr);
        // Heading accounts are not offered.
        for (int c = 0; c < d.ListView1->columnCount(); ++c) EXPECT_EQ(Fila(d, "4.0.0.00", c), nullptr);
        if (f) d.ListView1->setCurrentItem(f);
        d.CmdAceptar_Click();
        return d.result();
    });
    Pon("CuentaContable", "VENTAS");
    Consulta("CuentaContable");
    EXPECT_NE(sentencia.find("TITULO = 0"), std::string::npos) << sentencia;
    EXPECT_EQ(T("CuentaContable"), "4.1.01");
    motor.gRutaMascaraConsultas = ruta;
}

TEST_F(ConsultaF5, CanceladaNoEscribeNada) {
    Abre();
    EnterCodigo("2");
    const std::string unidad = T("IdUnidad");
    Cancela();
    Consulta("IdUnidad");
    EXPECT_EQ(T("IdUnidad"), unidad);
    // A field without a lookup: only the code-search box is hidden.
    w_->BusquedaCodigo1->setVisible(true);
    Consulta("descripcion");
    EXPECT_TRUE(w_->BusquedaCodigo1->isHidden());
    EXPECT_EQ(T("descripcion"), "MAZA DE ACERO 1KG MANGO FIBRA");
}

TEST_F(ConsultaF5, ArbolDeFamilias) {
    auto& w = Abre();
    EnterCodigo("2");
    std::string elegida;
    op_.OnModal("Lib_FrmCons3Tree", [&elegida](QDialog& dlg) {
        auto& d = static_cast<lookup::Lib_FrmCons3Tree&>(dlg);
        const auto claves = d.Claves();
        EXPECT_GT(claves.size(), 1u);
        if (claves.size() > 1) {
            elegida = claves.back().substr(1);
            d.TreeV->setCurrentItem(d.Nodo(claves.back()));
        }
        d.CmdAceptar_Click();
        return d.result();
    });
    Consulta("IdFamilia");
    EXPECT_FALSE(elegida.empty());
    EXPECT_EQ(T("IdFamilia"), platform::text::Trim(elegida));
    (void)w;
}

}  // namespace
