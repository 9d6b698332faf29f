// The retail window's F-key lookups with the lookup engine's dialogs
// scripted: the family tree (the code written as returned, then its Enter),
// three categories, the freight tariff, a component's article, a discount
// date, an account, a supplier, and a cancelled lookup that hides both
// code-search boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/codesearch/busqueda_codigo.h"
#include "items/window/window_fixture.h"
#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3_tree/lib_frm_cons3_tree.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"

namespace {

using lookup::Lib_FrmCons3;

QTreeWidgetItem* FilaConsultaRetail(Lib_FrmCons3& d, const std::string& texto) {
    for (int c = 0; c < d.ListView1->columnCount(); ++c)
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            if (d.ListView1->topLevelItem(i)->text(c).trimmed().toStdString() == texto)
                return d.ListView1->topLevelItem(i);
    return nullptr;
}

// Counts the Enter keys that reach a control.
class EntersRetail : public QObject {
public:
    int enters = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) ++enters;
        return false;
    }
};

class ConsultaRetail : public itemstest::VentanaRetail {
protected:
    items::ventana::FrmMA_ArticulosSuper& AbreRetail() {
        auto& w = Abre();
        w.DetalleOn(true);
        return w;
    }
    // The list dialog: the row showing `texto` in any column chosen, or cancelled.
    void EligeRetail(const std::string& texto, std::string* sentencia = nullptr) {
        op_.OnModal("Lib_FrmCons3", [texto, sentencia](QDialog& dlg) {
            auto& d = static_cast<Lib_FrmCons3&>(dlg);
            if (sentencia) *sentencia = d.SentenciaOriginal;
            QTreeWidgetItem* f = FilaConsultaRetail(d, texto);
            EXPECT_NE(f, nullptr) << texto;
            if (f) d.ListView1->setCurrentItem(f);
            d.CmdAceptar_Click();
            return d.result();
        });
    }
    void CancelaRetail() {
        op_.OnModal("Lib_FrmCons3", [](QDialog& dlg) {
            static_cast<Lib_FrmCons3&>(dlg).CmdCancelar_Click();
            return dlg.result();
        });
    }
    // The lookup of a field as F5 in it would run it.
    void ConsultaDe(const std::string& columna) {
        w_->CampoActual = w_->Campo(columna);
        w_->IndiceCampo = items::IndiceDeCampo(w_->txtFields, columna);
        w_->ConsultaCampo();
    }
};

TEST_F(ConsultaRetail, FamiliaTalComoVuelveYSuEnter) {
    auto& w = AbreRetail();
    EnterCodigo("101");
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
    ConsultaDe("IdFamilia");
    ASSERT_FALSE(elegida.empty());
    EXPECT_EQ(platform::text::Trim(T("IdFamilia")), platform::text::Trim(elegida));
    // Its Enter ran the field check: the family's description beside it.
    const int i = items::IndiceDeCampo(w.txtFields, "IdFamilia");
    ASSERT_NE(w.lblDesc[static_cast<size_t>(i)], nullptr);
    EXPECT_FALSE(w.lblDesc[static_cast<size_t>(i)]->text().trimmed().isEmpty());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ConsultaRetail, TresCategoriasEnCincoEntradas) {
    auto& w = AbreRetail();
    EnterCodigo("101");
    op_.OnModal("Lib_FrmCons3", [](QDialog& dlg) {
        auto& d = static_cast<Lib_FrmCons3&>(dlg);
        for (const char* t : {"FERRETERIA GENERAL", "BEBIDAS", "ALMACEN SECO"}) {
            QTreeWidgetItem* f = FilaConsultaRetail(d, t);
            EXPECT_NE(f, nullptr) << t;
            if (f) f->setCheckState(0, Qt::Checked);
        }
        d.CmdAceptar_Click();
        return d.result();
    });
    ConsultaDe("IdCategoria");
    // In the order the engine hands the values back (its list's order).
    EXPECT_EQ(T("IdCategoria"), "ALMACEN SECO, BEBIDAS, FERRETERIA GENERAL, ");
    ASSERT_EQ(w.Categorias.size(), 5u);
    EXPECT_EQ(w.Categorias.front(), "");
    EXPECT_EQ(w.Categorias.back(), "");
    EXPECT_EQ(platform::text::Trim(w.Categorias[1]), "3");
    EXPECT_EQ(platform::text::Trim(w.Categorias[2]), "4");
    EXPECT_EQ(platform::text::Trim(w.Categorias[3]), "1");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ConsultaRetail, TarifaProveedorYFecha) {
    AbreRetail();
    EnterCodigo("101");
    // The freight tariff: the tariff list, its code back.
    std::string sentencia;
    EligeRetail("ZS", &sentencia);
    ConsultaDe("IdTarifaFlete");
    EXPECT_THAT(sentencia, testing::HasSubstr("V_TA_TARIFAFLETE"));
    EXPECT_EQ(T("IdTarifaFlete"), "ZS");

    // A supplier: the generic lookup of its table.
    EligeRetail("2002", &sentencia);
    ConsultaDe("CuentaProveedor");
    EXPECT_THAT(platform::text::UCase(sentencia), testing::HasSubstr("VT_PROVEEDORES"));
    EXPECT_EQ(T("CuentaProveedor"), "2002");

    // A discount date: the date as chosen, then the field's Enter.
    op_.AnswerDateBox({2026, 12, 20});
    // The date's check, run by its Enter: a discount window without discounts.
    op_.AnswerMsgBox(platform::ui::vbOK).Text("No ha informado bonificaciones!");
    ConsultaDe("FhDtoDesde");
    EXPECT_EQ(T("FhDtoDesde"), "20/12/2026");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

TEST_F(ConsultaRetail, CuentaSinTitulos) {
    auto& motor = lookup::gConsultas();
    const std::string ruta = motor.gRutaMascaraConsultas;
    motor.gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
    lookup::AgregaMascaras(motor.gRutaMascaraConsultas, {{"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|", ""}});
    AbreRetail();
    EnterCodigo("101");
    std::string sentencia;
    EligeRetail("4.1.01", &sentencia);
    Pon("CuentaContable", "VENTAS");
    ConsultaDe("CuentaContable");
    EXPECT_THAT(sentencia, testing::HasSubstr("TITULO = 0"));
    EXPECT_EQ(T("CuentaContable"), "4.1.01");
    motor.gRutaMascaraConsultas = ruta;
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ConsultaRetail, ArticuloDeUnInsumo) {
    // The items' columns come from the lookup definitions file.
    auto& motor = lookup::gConsultas();
    const std::string ruta = motor.gRutaMascaraConsultas;
    motor.gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
    lookup::AgregaMascaras(motor.gRutaMascaraConsultas, {{"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""}});
    auto& w = AbreRetail();
    EnterCodigo("101");
    ASSERT_NE(w.TxtEdit2, nullptr);
    w.MSFlexGrid2->SetRow(1);
    w.MSFlexGrid2->SetCol(0);
    w.TextPropiedades(w.TxtEdit2, 0);
    ASSERT_EQ(w.TxtEdit2->property("Tag").toString().toStdString(), "Quendaril_Insumos");
    w.TxtEdit2->setText("MAZA");
    EntersRetail enter;
    w.TxtEdit2->installEventFilter(&enter);
    std::string sentencia;
    EligeRetail("2", &sentencia);
    w.CampoActual = w.TxtEdit2;
    w.ConsultaCampo();
    // The LIKE search over the items, the chosen code into the editor, its Enter.
    EXPECT_THAT(sentencia, testing::HasSubstr("MAZA"));
    EXPECT_EQ(enter.enters, 1);
    EXPECT_EQ(platform::text::Trim(w.MSFlexGrid2->TextMatrix(1, 0)), "2");
    motor.gRutaMascaraConsultas = ruta;
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ConsultaRetail, CanceladaOcultaAmbasBusquedas) {
    auto& w = AbreRetail();
    EnterCodigo("101");
    const std::string unidad = T("IdUnidad");
    w.BusquedaCodigo1->setVisible(true);
    w.BusquedaCodigo2->setVisible(true);
    CancelaRetail();
    ConsultaDe("IdUnidad");
    EXPECT_EQ(T("IdUnidad"), unidad);
    EXPECT_TRUE(w.BusquedaCodigo1->isHidden());
    EXPECT_TRUE(w.BusquedaCodigo2->isHidden());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

}  // namespace
