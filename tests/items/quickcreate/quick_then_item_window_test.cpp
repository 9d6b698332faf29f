// An article made by quick creation, then opened in the item window of its
// station (the standard window on demo, the retail one on demoretail): the
// margin typed in quick creation is the sale list row's, the article keeps
// none; the item window shows it empty, an unedited save writes nothing and a
// new cost derives no price from the margin nobody gave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

#include "items/forms/control_utility.h"
#include "platform/ui/operator.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "support/env_guard.h"
#include "support/local_http_server.h"

namespace {

using items::altarapida::EstadoAlta;
using items::altarapida::FrmArtAlta;
using itemstest::InteriorBase;
namespace clerk = itemstest::clerk;
using platform::text::Trim;

template <class Base>
class AltaLuegoVentana : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        temp_ = std::make_unique<testsupport::EnvGuard>("Temp", this->carpeta_.path());
        EstadoAlta() = items::altarapida::EstadoAltaRapida{};
        // As the program's start reads it: both stations check bar codes.
        validaCodigoBarra_ = session::gValidaCodigoBarra;
        session::gValidaCodigoBarra = session::CfgSi("VALIDACODIGOBARRA");
    }
    void TearDown() override {
        alta_.reset();
        e_.reset();
        session::gValidaCodigoBarra = validaCodigoBarra_;
        Base::TearDown();
    }
    static void Procesa() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // A field of the quick-creation window clicked, its text typed, Enter.
    void EnCampo(const std::string& columna, const std::string& texto) { EnCampoDe(*alta_, columna, texto); }
    // Quick creation from "Carga Rapida": bar code, description, cost and
    // margin typed, [F2]; the new article's code.
    std::string AltaRapida(const std::string& barra, const std::string& descripcion, const std::string& costo,
                           const std::string& margen) {
        alta_ = std::make_unique<FrmArtAlta>();
        alta_->DesdeConsulta = true;
        alta_->show();
        alta_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(alta_.get()));
        Procesa();
        // The station keeps the values after a save: a code no service knows is told.
        this->op_.AnswerMsgBox(platform::ui::vbOK).Text("El producto no existe, complete la descripcion para darlo de alta!");
        EnCampo("Codigo", barra);
        EnCampo("Descripcion", descripcion);
        EnCampo("Costo", costo);
        EnCampo("Utl_P1", margen);
        precioMostrado_ = alta_->TextoCampo("Precio");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        Procesa();
        EXPECT_FALSE(EstadoAlta().HayError) << alta_->LblProceso->text().toStdString();
        alta_->cmdCancelar_Click();
        alta_.reset();
        return Trim(Valor("SELECT IDARTICULO FROM Quendaril WHERE CODIGOBARRA = '" + std::string(12, ' ') + barra + "'"));
    }
    // The article made so with the price the window showed: the margin is
    // its list row's, the article keeps none.
    std::string AltaConMargen(const std::string& barra, const std::string& descripcion, const std::string& costo,
                              const std::string& margen, const std::string& precio) {
        const std::string codigo = AltaRapida(barra, descripcion, costo, margen);
        if (codigo.empty() || codigo == "<sin fila>") return {};
        EXPECT_EQ(DeArticulo(codigo, "UTILIDAD"), "<null>");
        EXPECT_EQ(DeArticulo(codigo, "PRECIO" + ClaseVenta()), precio);
        EXPECT_EQ(DeLista(codigo, "UTILIDAD"), margen);
        return codigo;
    }
    // The item window of the station shown, the article typed into its code field.
    auto& AbreYCarga(const std::string& codigo) {
        this->op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = this->Abre();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        e_->CargaCodigo(codigo);
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w)) << codigo;
        return w;
    }
    // The article loaded: its margin shown empty; saved as loaded, nothing changes.
    auto& AbreYGrabaSinCambios(const std::string& codigo) {
        auto& w = AbreYCarga(codigo);
        EXPECT_EQ(this->T("UTILIDAD"), "");
        const clerk::Foto cargado = clerk::Fotografia(this->db_.path());
        e_->Tecla(Qt::Key_F2);
        EXPECT_FALSE(InteriorBase::HayError(w));
        EXPECT_THAT(Cambios(cargado, clerk::Fotografia(this->db_.path())), testing::IsEmpty());
        return w;
    }
    // A field of the item window brought to the front, its text replaced by typing.
    void Reemplaza(const std::string& columna, const std::string& texto) {
        items::MuestraPaginasDe(*this->w_->Campo(columna));
        clerk::Empleado::Procesa();
        e_->Reemplaza(columna, QString::fromStdString(texto));
    }
    // The first column of a query as stored: its text, "<null>" or "<sin fila>".
    std::string Valor(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, this->directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value v = rs.GetFields()[0].GetValue();
        if (v.IsNull()) return "<null>";
        if (v.type() == ado::Value::Type::Currency || v.type() == ado::Value::Type::Double)
            return v.ToCurrency().ToString();
        return v.AsText();
    }
    std::string DeArticulo(const std::string& codigo, const std::string& columna) {
        return Valor("SELECT " + columna + " FROM Quendaril WHERE IDARTICULO = '" +
                     std::string(25 - codigo.size(), ' ') + codigo + "'");
    }
    std::string DeLista(const std::string& codigo, const std::string& columna) {
        return Valor("SELECT " + columna + " FROM Tormiral WHERE IDLISTA = '   3' AND IDARTICULO = '" +
                     std::string(25 - codigo.size(), ' ') + codigo + "'");
    }
    std::string ClaseVenta() const {
        const std::string c = Trim(session::Cfg("ClasePrecioVenta"));
        return c.empty() ? "1" : c;
    }
    // The differences but what every save of the article may write: the
    // replication marker, the user's stamp, an empty column written in the
    // empty form the window shows, the base unit's own equivalence; and the
    // user's window settings.
    static std::vector<std::string> Cambios(const clerk::Foto& antes, const clerk::Foto& despues) {
        std::vector<std::string> r;
        for (const clerk::Cambio& c : clerk::Cambios(antes, despues)) {
            if (c.tabla == "TA_CONFIG_FORM") continue;
            if (platform::text::IEquals(c.columna, "DESDETRIGGER") || platform::text::IEquals(c.columna, "usuario"))
                continue;
            if (!c.columna.empty() && c.antes == "<null>" && c.despues == "''") continue;
            if (c.tabla == "S_TA_EQUIV" && c.agregada && Columna(c.fila, "IDUNIDAD") == Columna(c.fila, "IDUNIDAD_EQUIV") &&
                Columna(c.fila, "COEFICIENTE") == "1")
                continue;
            r.push_back(c.linea);
        }
        return r;
    }
    // The columns changed, as "table.column", but the stamps (the marker, the
    // user, the date of the cost, which the second may leave as it was).
    static std::vector<std::string> Columnas(const clerk::Foto& antes, const clerk::Foto& despues) {
        std::vector<std::string> r;
        for (const clerk::Cambio& c : clerk::Cambios(antes, despues))
            if (c.tabla != "TA_CONFIG_FORM" && !platform::text::IEquals(c.columna, "DESDETRIGGER") &&
                !platform::text::IEquals(c.columna, "usuario") && !platform::text::IEquals(c.columna, "FhUltimoCosto"))
                r.push_back(c.tabla + "." + (c.columna.empty() ? std::string(c.agregada ? "+" : "-") : c.columna));
        return r;
    }
    static std::string Columna(const std::vector<std::pair<std::string, std::string>>& fila, const std::string& col) {
        for (const auto& [c, v] : fila)
            if (platform::text::IEquals(c, col)) return v;
        return {};
    }

    // A wrong check digit refused before anything is stored, in the item
    // window's words: quick creation from "Carga Rapida" (Enter on the code,
    // then [F2]) and from a long new code typed in the code field ([F2]); the
    // right digit is stored.
    void ElDigitoErroneoNoSeGraba(const std::string& mensaje, bool preguntaAlCancelar) {
        ASSERT_TRUE(session::gValidaCodigoBarra);
        auto& w = this->Abre();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        const std::string mal = "7795550002222", bien = "7795550002224";
        const clerk::Foto antes = clerk::Fotografia(this->db_.path());
        auto& op = this->op_;
        op.OnModal("FrmArtAlta", [&](QDialog& d) {
            auto& alta = dynamic_cast<FrmArtAlta&>(d);
            alta.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&alta));
            QLineEdit* barra = alta.Campo("Codigo");
            // Enter tells it on the status line and goes on to the description.
            EnCampoDe(alta, "Codigo", mal);
            EXPECT_EQ(alta.LblProceso->text().toStdString(), mensaje);
            EXPECT_EQ(QApplication::focusWidget(), alta.Campo("Descripcion"));
            EXPECT_EQ(alta.TextoCampo("Codigo"), mal);
            alta.PonCampo("Descripcion", "CALDO DE VERDURAS X12");
            op.AnswerMsgBox(platform::ui::vbOK).Title("Aviso al operador...").Text(mensaje);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            Procesa();
            EXPECT_TRUE(EstadoAlta().HayError);
            EXPECT_EQ(QApplication::focusWidget(), barra) << "the code waits to be mended";
            EXPECT_THAT(Cambios(antes, clerk::Fotografia(this->db_.path())), testing::IsEmpty());
            alta.cmdCancelar_Click();
            return d.result();
        });
        InteriorBase::CmdBaseMaestra_Click(w);
        EXPECT_THAT(op.Leftover(), testing::IsEmpty());
        // The closed window gives the item window back its activation, as on a desk.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

        // The long code typed in the item window's code field: [F2] refuses it.
        op.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo");
        op.OnModal("FrmArtAlta", [&](QDialog& d) {
            auto& alta = dynamic_cast<FrmArtAlta&>(d);
            EXPECT_EQ(alta.TextoCampo("Codigo"), mal);
            alta.PonCampo("Descripcion", "CALDO DE VERDURAS X12");
            op.AnswerMsgBox(platform::ui::vbOK).Title("Aviso al operador...").Text(mensaje);
            alta.CmdAlta_Click();
            EXPECT_TRUE(alta.isVisible());
            EXPECT_THAT(Cambios(antes, clerk::Fotografia(this->db_.path())), testing::IsEmpty());
            alta.cmdCancelar_Click();
            return d.result();
        });
        e_->CargaCodigo(mal);
        EXPECT_THAT(op.Leftover(), testing::IsEmpty());
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM Quendaril WHERE CODIGOBARRA LIKE '%7795550002222%'"), "0");

        // The right check digit: stored, and loaded in the item window (the
        // new article left first with Esc, which the standard window asks about).
        if (preguntaAlCancelar) op.AnswerMsgBox(platform::ui::vbYes).TextContains("abandonar");
        e_->Tecla(Qt::Key_Escape);
        op.AnswerMsgBox(platform::ui::vbOK).Text("Se dará de alta un nuevo articulo");
        op.OnModal("FrmArtAlta", [&](QDialog& d) {
            auto& alta = dynamic_cast<FrmArtAlta&>(d);
            alta.PonCampo("Descripcion", "CALDO DE VERDURAS X12");
            alta.CmdAlta_Click();
            EXPECT_FALSE(EstadoAlta().HayError);
            return d.result();
        });
        e_->CargaCodigo(bien);
        EXPECT_THAT(op.Leftover(), testing::IsEmpty());
        EXPECT_EQ(Valor("SELECT DESCRIPCION FROM Quendaril WHERE CODIGOBARRA = '" + std::string(12, ' ') + bien + "'"),
                  "CALDO DE VERDURAS X12");
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    }
    void EnCampoDe(FrmArtAlta& alta, const std::string& columna, const std::string& texto) {
        QLineEdit* c = alta.Campo(columna);
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
        Procesa();
        c->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(texto));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Procesa();
    }

    bool validaCodigoBarra_ = false;
    std::unique_ptr<testsupport::EnvGuard> temp_;
    std::unique_ptr<FrmArtAlta> alta_;
    std::unique_ptr<clerk::Empleado> e_;
    std::string precioMostrado_;
};

class AltaLuegoEstandar : public AltaLuegoVentana<itemstest::VentanaArticulos> {};
class AltaLuegoRetail : public AltaLuegoVentana<itemstest::EstacionRetail> {};

// ---- Standard window ----

TEST_F(AltaLuegoEstandar, ElMargenDeLaAltaEsDeLaListaYElCostoNoLoInventa) {
    const std::string codigo = AltaConMargen("7795550004440", "ALFAJOR DE MAICENA", "500", "40", "700");
    ASSERT_FALSE(codigo.empty());
    const std::string clase = ClaseVenta();

    auto& w = AbreYGrabaSinCambios(codigo);

    // A new cost: the sale price stays, no margin is made up.
    e_->CargaCodigo(codigo);
    const std::string precio = T("PRECIO" + clase);
    Reemplaza("Costo", "600");
    e_->Tecla(Qt::Key_Tab);
    EXPECT_EQ(T("PRECIO" + clase), precio);
    EXPECT_EQ(T("UTILIDAD"), "");
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(Columnas(antes, clerk::Fotografia(db_.path())),
                testing::UnorderedElementsAre("Quendaril.COSTO", "Tormiral.COSTO"));
    EXPECT_EQ(DeArticulo(codigo, "PRECIO" + clase), "700");
    EXPECT_EQ(DeArticulo(codigo, "UTILIDAD"), "<null>");
    EXPECT_EQ(DeLista(codigo, "UTILIDAD"), "40");

    // A margin of 0 typed is a margin: the price at cost.
    e_->CargaCodigo(codigo);
    Reemplaza("UTILIDAD", "0");
    e_->Tecla(Qt::Key_Tab);
    EXPECT_EQ(T("PRECIO" + clase), "600,00");
}

// ---- Retail window ----

TEST_F(AltaLuegoRetail, ElMargenDeLaAltaEsDeLaListaYElCostoNoLoInventa) {
    const std::string codigo = AltaConMargen("7795550005553", "CALDO DE VERDURAS X12", "800", "35", "1080");
    ASSERT_FALSE(codigo.empty());
    const std::string clase = ClaseVenta();
    const std::string precioLista = DeLista(codigo, "PRECIO" + clase);

    auto& w = AbreYGrabaSinCambios(codigo);

    // A new supplier's price, so a new cost: the prices stay, the margins
    // follow them (the article's from its price, the list row's from its own).
    e_->CargaCodigo(codigo);
    Reemplaza("Precio1", "900");
    e_->Tecla(Qt::Key_Return);
    EXPECT_EQ(T("PRECIO" + clase), "1080,00");
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(Columnas(antes, clerk::Fotografia(db_.path())),
                testing::UnorderedElementsAre("Quendaril.COSTO", "Quendaril.PRECIO1", "Quendaril.PRECIO3",
                                              "Quendaril.UTILIDAD", "Tormiral.COSTO",
                                              "Tormiral.Utilidad"));
    EXPECT_EQ(DeArticulo(codigo, "PRECIO" + clase), "1080");
    EXPECT_EQ(DeArticulo(codigo, "UTILIDAD"), "20");
    EXPECT_EQ(DeLista(codigo, "PRECIO" + clase), precioLista);
}

// ---- A bar code with a wrong check digit ----

TEST_F(AltaLuegoEstandar, UnCodigoDeBarrasConDigitoErroneoNoSeGraba) {
    // The long new code opens quick creation where the item service is set.
    testsupport::ServidorLocal servicio;
    servicio.PorDefecto(200, "[]");
    Configura("WSArticulos", servicio.Base() + "/ws/");
    ElDigitoErroneoNoSeGraba("El Código de barra ingresado no es válido.", true);
}

TEST_F(AltaLuegoRetail, UnCodigoDeBarrasConDigitoErroneoNoSeGraba) {
    ElDigitoErroneoNoSeGraba("El Codigo de barra ingresado no es valido.", false);
}

}  // namespace
