// The quick-creation window as a clerk uses it, shown offscreen on the demo
// database of each station and on its sparse copy: every demo article shown
// by its code ([F5]), its bar code and its description, its fields reached by
// clicks and by keys, and saved with [F2] unedited changes nothing; new
// articles by bar code, by description and by neither store exactly the
// article, its list row and the lookup rows asked for. Then the clerk's own
// steps that once stored what nobody asked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/quickcreate/quick_station_fixture.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "items/window/clerk_harness.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/ui/operator.h"
#include "platform/suite/util_general.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using items::altarapida::EstadoAlta;
using items::altarapida::FrmArtAlta;
using itemstest::clerk::Cambio;
using itemstest::clerk::Cambios;
using itemstest::clerk::Diferencias;
using itemstest::clerk::Fotografia;
using itemstest::clerk::Foto;
using platform::text::Trim;
using testsupport::Estacion;
namespace ui = platform::ui;

// The demo database of a station (sparse or not) as the main connection, and
// the quick-creation window shown on it in quick-load mode.
class CajeroAlta : public itemstest::AltaEnEstacion,
                   public testing::WithParamInterface<std::tuple<Estacion, bool>> {
protected:
    CajeroAlta() : AltaEnEstacion(std::get<0>(GetParam()), std::get<1>(GetParam())) {}

    bool Dispersa() const { return std::get<1>(GetParam()); }
    bool Retail() const { return std::get<0>(GetParam()) == Estacion::Retail; }

    QWidget* Foco() const { return QApplication::focusWidget(); }
    std::string NombreFoco() const { return Foco() ? Foco()->objectName().toStdString() : "<nadie>"; }
    void Tecla(Qt::Key k) {
        QTest::keyClick(Foco() ? Foco() : static_cast<QWidget*>(w_.get()), k);
        Procesa();
    }
    void Clic(QWidget* destino) {
        // A lookup dialog closed gives the window back its activation, as on a desk.
        if (!w_->isActiveWindow()) {
            w_->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        }
        QTest::mouseClick(destino, Qt::LeftButton, Qt::NoModifier, destino->rect().center());
        Procesa();
    }
    // Typed where the focus is, key by key.
    void Escribe(const std::string& texto) {
        for (const QChar ch : QString::fromStdString(texto)) {
            QTest::keyClicks(Foco() ? Foco() : static_cast<QWidget*>(w_.get()), QString(ch));
            Procesa();
        }
    }
    // A field clicked into, its text replaced by typing.
    void EnCampo(const std::string& columna, const std::string& texto) {
        QLineEdit* c = w_->Campo(columna);
        Clic(c);
        ASSERT_EQ(Foco(), c) << NombreFoco();
        c->selectAll();
        Tecla(Qt::Key_Delete);
        Escribe(texto);
    }
    // Every field a clerk reaches: clicked into one after the other, then
    // Enter from each (the bar code left alone: Enter there looks it up).
    void RecorreCampos() {
        std::vector<QWidget*> campos;
        for (QWidget* c : w_->txtFields)
            if (c->isVisible() && c->isEnabled() && c != w_->txtFields[8]) campos.push_back(c);
        for (QLineEdit* d : w_->TxtDesc)
            if (d->isVisible() && d->isEnabled()) campos.push_back(d);
        for (QWidget* c : campos) Clic(c);
        for (QWidget* c : w_->txtFields) {
            if (!c->isVisible() || !c->isEnabled() || c == w_->txtFields[8]) continue;
            Clic(c);
            Tecla(Qt::Key_Return);
        }
    }
    // [F5] in the article-code field: the lookup, its row of `codigo` chosen.
    void ConsultaPorCodigo(const std::string& codigo) {
        Clic(w_->Campo("IdArticulo"));
        op_.OnModal("Lib_FrmCons3", [codigo](QDialog& dlg) {
            auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
            for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                if (Trim(d.ListView1->topLevelItem(i)->text(0).toStdString()) == codigo)
                    d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
            d.CmdAceptar_Click();
            return d.result();
        });
        Tecla(Qt::Key_F5);
    }
    std::string Columna(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value v = rs.GetFields()[0].GetValue();
        if (v.IsNull()) return "<null>";
        if (v.type() == ado::Value::Type::Bool) return v.ToBool() ? "1" : "0";
        if (v.type() == ado::Value::Type::Currency || v.type() == ado::Value::Type::Double)
            return v.ToCurrency().ToString();
        return Trim(v.AsText());
    }
    struct ArticuloDemo {
        std::string codigo, barra, descripcion;
    };
    std::vector<ArticuloDemo> Articulos() {
        std::vector<ArticuloDemo> r;
        ado::Recordset rs;
        rs.Open("SELECT IDARTICULO, CODIGOBARRA, DESCRIPCION FROM Quendaril ORDER BY IDARTICULO", directa_);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto texto = [&](const char* c) {
                const ado::Value v = rs(c).GetValue();
                return v.IsNull() ? std::string() : Trim(v.AsText());
            };
            r.push_back({texto("IDARTICULO"), texto("CODIGOBARRA"), texto("DESCRIPCION")});
        }
        return r;
    }
    // The differences but the replication marker, which every save that
    // writes a row sets.
    static std::vector<std::string> SinMarca(const std::vector<std::string>& d) {
        std::vector<std::string> r;
        for (const std::string& x : d)
            if (!platform::text::IContains(x, "] DESDETRIGGER:")) r.push_back(x);
        return r;
    }
    // The tables of the rows added, removed or changed; the window's own
    // option rows, which it keeps per user when it closes, left out.
    static std::multiset<std::string> Tablas(const std::vector<Cambio>& cambios) {
        std::multiset<std::string> r;
        for (const Cambio& c : cambios)
            if (c.tabla != "TA_CONFIG_FORM")
                r.insert(c.tabla + (c.columna.empty() ? (c.agregada ? " +" : " -") : " ~"));
        return r;
    }

};

// Every demo article, shown three ways, walked and saved unedited.
TEST_P(CajeroAlta, CadaArticuloGrabadoSinCambiosNoCambiaNada) {
    FrmArtAlta& w = Muestra();
    const Foto antes = Fotografia(db_.path());
    int vistos = 0;
    for (const ArticuloDemo& a : Articulos()) {
        SCOPED_TRACE(a.codigo);
        // By its code: [F5] in the code field.
        ConsultaPorCodigo(a.codigo);
        ASSERT_TRUE(EstadoAlta().ArticuloExiste);
        ASSERT_EQ(Trim(w.TextoCampo("IdArticulo")), a.codigo);
        RecorreCampos();
        Tecla(Qt::Key_F2);
        ASSERT_FALSE(EstadoAlta().HayError) << w.LblProceso->text().toStdString();
        // By its bar code: typed, Enter.
        if (!a.barra.empty()) {
            EnCampo("Codigo", a.barra);
            Tecla(Qt::Key_Return);
            ASSERT_TRUE(EstadoAlta().ArticuloExiste);
            RecorreCampos();
            Tecla(Qt::Key_F2);
            ASSERT_FALSE(EstadoAlta().HayError);
        }
        // By its description alone: the save finds it.
        EnCampo("Codigo", "");
        EnCampo("Descripcion", a.descripcion);
        Tecla(Qt::Key_F2);
        ASSERT_FALSE(EstadoAlta().HayError);
        ++vistos;
        ASSERT_THAT(SinMarca(Diferencias(antes, Fotografia(db_.path()))), testing::IsEmpty());
    }
    EXPECT_GT(vistos, 50);
}

// New articles: by a new bar code, by a description alone, and by neither (a
// new bar code with a description another article has).
TEST_P(CajeroAlta, ArticulosNuevosGuardanSoloLoPedido) {
    const std::string otra = Articulos().front().descripcion;
    FrmArtAlta& w = Muestra();
    struct Caso {
        const char* nombre;
        std::string barra, descripcion, rubro;
        std::multiset<std::string> tablas;
    };
    const std::vector<Caso> casos = {
        {"codigo de barras", "7795550001241", "GALLETITAS DE AGUA X 3", "", {"Quendaril +", "Tormiral +"}},
        {"descripcion", "", "BULON CABEZA HEXAGONAL 1/4", "BULONERIA",
         {"Quendaril +", "Tormiral +", "V_TA_RUBROS +"}},
        {"ninguno", "7795550001258", otra, "", {"Quendaril +", "Tormiral +"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Foto antes = Fotografia(db_.path());
        if (!c.barra.empty()) {
            EnCampo("Codigo", c.barra);
            Tecla(Qt::Key_Return);
            ASSERT_TRUE(EstadoAlta().ArticuloNuevo);
        }
        EnCampo("Descripcion", c.descripcion);
        Tecla(Qt::Key_Return);
        if (!c.rubro.empty()) {
            Clic(w.DescDe("IdRubro"));
            Escribe(c.rubro);
        }
        EnCampo("Costo", "300");
        Tecla(Qt::Key_Return);
        EnCampo("Utl_P1", "40");
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_F2);
        ASSERT_FALSE(EstadoAlta().HayError) << w.LblProceso->text().toStdString();
        const std::vector<Cambio> cambios = Cambios(antes, Fotografia(db_.path()));
        EXPECT_EQ(Tablas(cambios), c.tablas) << testing::PrintToString(Diferencias(antes, Fotografia(db_.path())));
        // The article as the window showed it: the rate, the currency, the
        // demo's own unit; its list row in the form the list declares.
        std::string codigo;
        for (const Cambio& x : cambios)
            if (x.tabla == "Quendaril")
                for (const auto& [col, v] : x.fila)
                    if (platform::text::IEquals(col, "IDARTICULO")) codigo = v;
        ASSERT_FALSE(codigo.empty());
        const std::string donde = " WHERE IDARTICULO = " + codigo;
        const std::string clase = Trim(session::Cfg("ClasePrecioVenta")).empty() ? "1" : Trim(session::Cfg("ClasePrecioVenta"));
        EXPECT_EQ(Columna("SELECT TASAIVA FROM Quendaril" + donde), "21");
        EXPECT_EQ(Columna("SELECT MONEDA FROM Quendaril" + donde), "1");
        EXPECT_EQ(Columna("SELECT IDUNIDAD FROM Quendaril" + donde), "UN");
        EXPECT_EQ(Columna("SELECT COSTO FROM Quendaril" + donde), "300");
        EXPECT_EQ(Columna("SELECT PRECIO" + clase + " FROM Quendaril" + donde), "420");
        const bool conIva = Columna("SELECT CONIVA FROM Tormiral" + donde) == "1";
        EXPECT_EQ(conIva, !Dispersa()) << "list 3 declares its prices with VAT; without rows, the window's form";
        EXPECT_EQ(Columna("SELECT PRECIO" + clase + " FROM Tormiral" + donde), conIva ? "508.2" : "420");
        EXPECT_EQ(Columna("SELECT UTILIDAD FROM Tormiral" + donde), "40");
    }
}

// Enter from the bar code of a new article leads through the fields in the
// screen's order: the description first, a code left empty to its
// description box, each description box to the next code; no field is
// skipped and none holds the focus twice.
TEST_P(CajeroAlta, EnterRecorreLosCamposEnOrden) {
    FrmArtAlta& w = Muestra();
    EnCampo("Codigo", "7795550003337");
    std::vector<std::string> recorrido;
    for (int i = 0; i < 14 && Foco() && Foco() != w.ChkFields[0]; ++i) {
        recorrido.push_back(NombreFoco());
        Tecla(Qt::Key_Return);
    }
    EXPECT_THAT(recorrido, testing::ElementsAre("txtFields(8)", "txtFields(1)", "txtFields(4)", "TxtDesc(0)",
                                                "txtFields(5)", "TxtDesc(1)", "txtFields(3)", "TxtDesc(2)",
                                                "txtFields(7)", "txtFields(10)", "txtFields(9)", "txtFields(2)",
                                                "txtFields(12)", "txtFields(11)"));
    EXPECT_EQ(Foco(), w.ChkFields[0]) << NombreFoco();
    EXPECT_FALSE(EstadoAlta().HayError);
}

INSTANTIATE_TEST_SUITE_P(Estaciones, CajeroAlta,
                         testing::Combine(testing::Values(Estacion::Estandar, Estacion::Retail), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Estacion, bool>>& i) {
                             return std::string(std::get<0>(i.param) == Estacion::Retail ? "Retail" : "Estandar") +
                                    (std::get<1>(i.param) ? "Dispersa" : "Demo");
                         });

// ---- The clerk's steps that once stored what nobody asked ----

class CajeroAltaDemo : public CajeroAlta {};

// A click puts the caret in the field clicked, even after Enter left the
// focus on a rubro code that is in no table; no rubro is made of the cost.
TEST_P(CajeroAltaDemo, ElClicVaAlCampoClicado) {
    FrmArtAlta& w = Muestra();
    const Foto antes = Fotografia(db_.path());
    EnCampo("Codigo", "7795550001241");
    Tecla(Qt::Key_Return);
    EnCampo("Descripcion", "X");
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Foco(), w.Campo("IdRubro")) << NombreFoco();
    Clic(w.Campo("Costo"));
    EXPECT_EQ(Foco(), w.Campo("Costo")) << NombreFoco();
    Escribe("300");
    Tecla(Qt::Key_F2);
    ASSERT_FALSE(EstadoAlta().HayError);
    // No price typed: no list row.
    EXPECT_EQ(Tablas(Cambios(antes, Fotografia(db_.path()))), (std::multiset<std::string>{"Quendaril +"}))
        << testing::PrintToString(Diferencias(antes, Fotografia(db_.path())));
    EXPECT_EQ(Columna("SELECT COSTO FROM Quendaril WHERE CODIGOBARRA = '            7795550001241'"), "300");
    // A lookup code left by Tab goes on as Tab says too.
    EnCampo("IdRubro", "");
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(Foco(), w.DescDe("IdRubro")) << NombreFoco();
}

// A bar code and a description only, F2: the article, and no row of the
// sale list offering it without a price.
TEST_P(CajeroAltaDemo, SinPrecioNoHayFilaDeLista) {
    Muestra();
    const Foto antes = Fotografia(db_.path());
    EnCampo("Codigo", "7795550001258");
    Tecla(Qt::Key_Return);
    EnCampo("Descripcion", "GALLETITAS DE AGUA");
    Tecla(Qt::Key_F2);
    ASSERT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(Tablas(Cambios(antes, Fotografia(db_.path()))), (std::multiset<std::string>{"Quendaril +"}))
        << testing::PrintToString(Diferencias(antes, Fotografia(db_.path())));
    EXPECT_EQ(Columna("SELECT COUNT(*) FROM Tormiral WHERE IDARTICULO = (SELECT IDARTICULO FROM Quendaril WHERE "
                      "CODIGOBARRA = '            7795550001258')"),
              "0");
}

// A new code typed in the item window: the first save stores what the
// window shows (rate, currency, the unit "UNIDAD" there is); an unedited
// [F2] of it from "Carga Rapida" changes nothing.
TEST_P(CajeroAltaDemo, ElCodigoNuevoGuardaLoQueMuestra) {
    Muestra("7795550001234");
    const Foto antes = Fotografia(db_.path());
    EnCampo("Descripcion", "ALFAJOR TRIPLE");
    EnCampo("Costo", "500");
    Tecla(Qt::Key_Return);
    EnCampo("Utl_P1", "40");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(w_->TextoCampo("TasaIVA"), "21");
    Tecla(Qt::Key_F2);
    ASSERT_FALSE(EstadoAlta().HayError);
    EXPECT_EQ(Tablas(Cambios(antes, Fotografia(db_.path()))), (std::multiset<std::string>{"Quendaril +", "Tormiral +"}))
        << testing::PrintToString(Diferencias(antes, Fotografia(db_.path())));
    const std::string donde = " WHERE CODIGOBARRA = '            7795550001234'";
    EXPECT_EQ(Columna("SELECT TASAIVA FROM Quendaril" + donde), "21");
    EXPECT_EQ(Columna("SELECT MONEDA FROM Quendaril" + donde), "1");
    EXPECT_EQ(Columna("SELECT IDUNIDAD FROM Quendaril" + donde), "UN");
    const Foto guardado = Fotografia(db_.path());
    // Again from "Carga Rapida", unedited.
    Muestra();
    EnCampo("Codigo", "7795550001234");
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(EstadoAlta().ArticuloExiste);
    EXPECT_EQ(w_->TextoCampo("Utl_P1"), "40");
    Tecla(Qt::Key_F2);
    ASSERT_FALSE(EstadoAlta().HayError);
    EXPECT_THAT(Diferencias(guardado, Fotografia(db_.path())), testing::IsEmpty());
}

// Prices without VAT: no notice says they include it; the price goes to the
// list in the form the list declares, and shown again gives the margin typed.
TEST_P(CajeroAltaDemo, ElMargenTipeadoEsElQueQueda) {
    FrmArtAlta& w = Muestra();
    EXPECT_TRUE(w.lblPreciosIva->isHidden());
    EnCampo("Codigo", "7795550001265");
    Tecla(Qt::Key_Return);
    EnCampo("Descripcion", "ALFAJOR SIMPLE");
    EnCampo("Costo", "500");
    Tecla(Qt::Key_Return);
    EnCampo("Utl_P1", "40");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(ado::Currency::Parse(w.TextoCampo("Precio"), ',').value_or(ado::Currency()).ToString(), "700");
    Tecla(Qt::Key_F2);
    const std::string clase = Trim(session::Cfg("ClasePrecioVenta")).empty() ? "1" : Trim(session::Cfg("ClasePrecioVenta"));
    const std::string donde =
        " WHERE IDARTICULO = (SELECT IDARTICULO FROM Quendaril WHERE CODIGOBARRA = '            7795550001265')";
    EXPECT_EQ(Columna("SELECT CONIVA FROM Tormiral" + donde), "1");
    EXPECT_EQ(Columna("SELECT PRECIO" + clase + " FROM Tormiral" + donde), "847");
    EXPECT_EQ(Columna("SELECT PRECIO" + clase + " FROM Quendaril" + donde), "700");
    EnCampo("Codigo", "7795550001265");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(w.TextoCampo("Utl_P1"), "40");
}

// An article without a row in the sale list shows no price; changing only
// its description leaves the price empty and makes no list row.
TEST_P(CajeroAltaDemo, UnPrecioVacioQuedaVacio) {
    const std::string codigo = Columna(
        "SELECT IDARTICULO FROM Quendaril q WHERE CODIGOBARRA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tormiral t "
        "WHERE t.IDARTICULO = q.IDARTICULO AND t.IDLISTA = '   3' AND t.TIPOLISTA = 'V') ORDER BY IDARTICULO");
    ASSERT_NE(codigo, "<sin fila>");
    const std::string donde = " WHERE IDARTICULO = " + std::string("'") +
                              platform::suite::gUtilGeneral().AnchoFijo(codigo, 25) + "'";
    const std::string barra = Columna("SELECT CODIGOBARRA FROM Quendaril" + donde);
    const std::string clase = Trim(session::Cfg("ClasePrecioVenta")).empty() ? "1" : Trim(session::Cfg("ClasePrecioVenta"));
    const std::string precio = Columna("SELECT PRECIO" + clase + " FROM Quendaril" + donde);
    FrmArtAlta& w = Muestra();
    EnCampo("Codigo", barra);
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(EstadoAlta().ArticuloExiste);
    EXPECT_EQ(w.TextoCampo("Precio"), "");
    const Foto antes = Fotografia(db_.path());
    EnCampo("Descripcion", "DESCRIPCION CORREGIDA");
    Tecla(Qt::Key_F2);
    ASSERT_FALSE(EstadoAlta().HayError);
    EXPECT_THAT(SinMarca(Diferencias(antes, Fotografia(db_.path()))),
                testing::ElementsAre(testing::HasSubstr("DESCRIPCION: ")));
    EXPECT_EQ(Columna("SELECT PRECIO" + clase + " FROM Quendaril" + donde), precio);
}

// What a field's check refuses, [F2] refuses too: nothing is stored, the
// window stays with the value typed.
TEST_P(CajeroAltaDemo, LoQueElCampoRechazaNoSeGraba) {
    FrmArtAlta& w = Muestra();
    const Foto antes = Fotografia(db_.path());
    struct Caso {
        const char* columna;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"TasaIVA", "1.2.3", "Alicuota de IVA: \"1.2.3\" no es un número."},
        {"TasaIVA", "123", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
        {"Costo", "12345678901234567", "Verifique el campo COSTO, limite 10 caracteres"},
        {"Costo", "-1", "Costo: no admite valores negativos."},
        {"Precio", "-5", "Precio de venta: no admite valores negativos."},
        // Letters are no amount: refused, never read as 0 or as their leading digits.
        {"Precio", "DE VERDURAS X12", "Debe ingresar un valor numérico en Precio de venta"},
        {"Costo", "12ab", "Debe ingresar un valor numérico en Costo"},
        {"Utl_P1", "4O", "Debe ingresar un valor numérico en Utilidad"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.columna);
        EnCampo("Descripcion", "ARTICULO RECHAZADO");
        op_.AnswerMsgBox(ui::vbOK).Text(c.mensaje);
        EnCampo(c.columna, c.texto);
        Tecla(Qt::Key_Return);
        EXPECT_EQ(Foco(), w.Campo(c.columna)) << NombreFoco();
        op_.AnswerMsgBox(ui::vbOK).Text(c.mensaje);
        Tecla(Qt::Key_F2);
        EXPECT_TRUE(EstadoAlta().HayError);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.TextoCampo(c.columna), c.texto);
        EXPECT_THAT(Diferencias(antes, Fotografia(db_.path())), testing::IsEmpty());
        w.PonCampo(c.columna, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Retail, CajeroAltaDemo,
                         testing::Values(std::make_tuple(Estacion::Retail, false)));

}  // namespace
