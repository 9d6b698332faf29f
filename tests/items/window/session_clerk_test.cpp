// The standard window kept open for several steps of a clerk's session,
// offscreen: an article's empty bar codes after its first save, and Tab and
// Enter walks through the pages and the picture panel, which fetch nothing
// and ask nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>
#include <vector>
#include <string>

#include "controls/codesearch/code_search.h"
#include "database/db_dll.h"
#include "items/pictures/picture_panel.h"
#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "support/local_http_server.h"

namespace {

namespace clerk = itemstest::clerk;
using itemstest::InteriorBase;

class SesionEstandar : public itemstest::VentanaArticulos {
protected:
    void AbreYMuestra() {
        Abre();
        e_ = std::make_unique<clerk::Empleado>(*w_);
        e_->Muestra();
    }
    void Carga(const std::string& codigo) {
        e_->CargaCodigo(codigo);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
    }
    // A column of article 101 as stored: its text between quotes, or <null>.
    std::string Guardado101(const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = '" + std::string(22, ' ') + "101'",
                directa_);
        const ado::Value v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : "'" + v.AsText() + "'";
    }
    std::unique_ptr<clerk::Empleado> e_;
};

// ---- An empty bar code: shown and stored empty, typed into after a click ----

class CodigoVacio : public SesionEstandar, public testing::WithParamInterface<const char*> {};

TEST_P(CodigoVacio, SeVeYSeGuardaVacioYTomaLoTecleado) {
    Articulo(std::string("CODIGOBARRA3 = ") + GetParam());
    AbreYMuestra();
    // Saved once as loaded: the code stays empty, NULL or '' (no blanks).
    Carga("101");
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_THAT(Guardado101("CODIGOBARRA3"), testing::AnyOf("<null>", "''"));
    // Loaded again: the field is empty, a click and the typed code show in it.
    Carga("101");
    auto* campo = qobject_cast<QLineEdit*>(w_->Campo("CodigoBarra3"));
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->text(), QString());
    items::MuestraPaginasDe(*campo);
    clerk::Empleado::Procesa();
    e_->Clic(campo, QPoint(4, campo->height() / 2));
    e_->Escribe("7790001000019");
    EXPECT_EQ(campo->text(), QString("7790001000019"));
    e_->Tecla(Qt::Key_Return);
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    EXPECT_EQ(platform::text::Trim(Guardado101("CODIGOBARRA3")), "'" + std::string(12, ' ') + "7790001000019'");
}

// As the demo stores it, and as a save that wrote the code's width in blanks left it.
INSTANTIATE_TEST_SUITE_P(Guardado, CodigoVacio, testing::Values("NULL", "'                         '"),
                         [](const auto& info) { return std::string(info.param[0] == 'N' ? "Nulo" : "Blancos"); });

// ---- Tab and Enter fetch no picture and ask for no code ----

class SinDescargas : public SesionEstandar {
protected:
    void BaseAbierta() override { Configura("URLImagenesCodigoBarra", servidor_.Base()); }
    testsupport::ServidorLocal servidor_;
};

// An article with neither bar code nor picture (the pallet), then one with a
// bar code and no picture (102): Tab from the description across the pages
// and the picture panel, Enter through the fields: no request, no prompt.
// A new code typed into the bar-code field with Enter still fetches its picture.
TEST_F(SinDescargas, TabYEnterNoDescarganNiPreguntan) {
    AbreYMuestra();
    for (const char* codigo : {"25", "102"}) {
        SCOPED_TRACE(codigo);
        Carga(codigo);
        const size_t antes = op_.Asked().size();
        e_->Entra(w_->Campo("descripcion"));
        for (int i = 0; i < 120; ++i) e_->Tecla(Qt::Key_Tab);
        e_->Entra(w_->Campo("descripcion"));
        e_->Enters(120);
        EXPECT_TRUE(servidor_.pedidos.empty());
        std::vector<std::string> preguntas;
        for (size_t i = antes; i < op_.Asked().size(); ++i) preguntas.push_back(op_.Asked()[i].text);
        EXPECT_THAT(preguntas, testing::IsEmpty());
        op_.AnswerMsgBox(platform::ui::vbYes).Text("¿Realmente desea abandonar la carga de datos?");
        e_->Tecla(Qt::Key_Escape);
    }
    Carga("102");
    servidor_.Responde(404, "");
    e_->Reemplaza("CodigoBarra", "7790001000019");
    e_->Tecla(Qt::Key_Return);
    ASSERT_EQ(servidor_.pedidos.size(), 1u);
    EXPECT_EQ(servidor_.pedidos[0].ruta, "/UPC/7790001000019.png");
}

}  // namespace

namespace {

// ---- The code-search box closes when the clerk clicks elsewhere ----

// A family typed opens the search box over its field; a click on another
// field of the page closes it, so that a later click there reaches that field
// and a code chosen later never lands in another one.
TEST_F(SesionEstandar, LaCajaDeBusquedaSeCierraAlHacerClicEnOtroCampo) {
    auto& db = database::gDBPrincipal();
    const std::string conexion = db.gConnString;
    db.gConnString = db.gCnn.ConnectionString();
    AbreYMuestra();
    Carga("101");
    e_->Pestana(w_->SSTab2, 0);
    auto* caja = InteriorBase::BusquedaCodigo1(*w_);
    e_->Entra(w_->Campo("IdFamilia"));
    e_->Escribe("01");
    ASSERT_TRUE(caja->isVisible());
    auto* descripcion = qobject_cast<QLineEdit*>(w_->Campo("descripcion"));
    e_->Clic(descripcion, QPoint(4, descripcion->height() / 2));
    EXPECT_TRUE(caja->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), descripcion);
    db.gConnString = conexion;
}

}  // namespace
