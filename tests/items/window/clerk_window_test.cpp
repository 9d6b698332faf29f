// The item windows as a clerk meets them between articles: a click on the
// side bar's Cancel from a field that holds a refused value, Esc and the
// close box on the window waiting for a code, the picture panel's message
// line and the unit of the page, stock limits below zero.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "controls/commandbar/util_briv.h"
#include "items/pictures/picture_panel.h"
#include "items/window/clerk_harness.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/util/text.h"

namespace {

using itemstest::InteriorBase;
namespace clerk = itemstest::clerk;
namespace ui = platform::ui;

// A point of the side bar's item `clave`, in the bar's pixels.
QPoint PuntoDelItem(controls::UtilBriv& barra, const char* clave) {
    const int item = barra.FindItemIndex(clave);
    const double tpp = barra.TwipsPerPixel();
    for (int y = 1; y < barra.height(); y += 2)
        for (int x = 1; x < barra.width(); x += 2)
            if (barra.ItemAt(QPointF(x, y) * tpp) == item) return {x, y};
    return {-1, -1};
}

// A window of either kind, opened on the demo database and shown as on a desk.
template <class Ventana>
class VentanaDelEmpleado : public itemstest::VentanaDeComandos<Ventana> {
protected:
    Ventana& AbreYMuestra() {
        this->op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = this->Abre();
        e_ = std::make_unique<clerk::Empleado>(w);
        e_->Muestra();
        return w;
    }
    void Carga(const std::string& codigo) {
        e_->Entra(this->w_->txtFields[0]);
        e_->Escribe(QString::fromStdString(codigo));
        e_->Tecla(Qt::Key_Return);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*this->w_)) << codigo;
    }
    std::unique_ptr<clerk::Empleado> e_;
};

using Ambas = testing::Types<items::ventana::FrmMA_Articulos, items::ventana::FrmMA_ArticulosSuper>;

// ---- Esc and the close box on the window waiting for a code ----

template <class Ventana>
class SalidaDelPrograma : public VentanaDelEmpleado<Ventana> {};
TYPED_TEST_SUITE(SalidaDelPrograma, Ambas);

// The program ends only when the operator says so; No keeps the window open
// and waiting.
TYPED_TEST(SalidaDelPrograma, EscYCierreDeLaVentanaPreguntan) {
    auto& w = this->AbreYMuestra();
    ASSERT_FALSE(InteriorBase::ArticuloCargado(w));
    this->e_->Entra(w.txtFields[0]);
    this->op_.AnswerMsgBox(ui::vbNo).Text("¿Desea salir del programa?").Title("Aviso al Operador");
    this->e_->Tecla(Qt::Key_Escape);
    EXPECT_EQ(this->fin_.calls(), 0);
    EXPECT_TRUE(w.isVisible());
    this->op_.AnswerMsgBox(ui::vbNo).Text("¿Desea salir del programa?");
    EXPECT_FALSE(w.close());
    EXPECT_EQ(this->fin_.calls(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.txtFields[0]->isEnabled());
    EXPECT_THAT(this->op_.Leftover(), testing::IsEmpty());
}

// ---- Stock limits ----

template <class Ventana>
class LimitesDeStock : public VentanaDelEmpleado<Ventana> {};
TYPED_TEST_SUITE(LimitesDeStock, Ambas);

// Below zero a stock limit means nothing: refused naming the field, the
// typed text kept.
TYPED_TEST(LimitesDeStock, NegativoSeRechazaNombrandoElCampo) {
    auto& w = this->AbreYMuestra();
    this->Carga("101");
    for (const auto& [columna, nombre] :
         {std::pair<const char*, const char*>{"PuntoPedido", "Stock Mínimo"}, {"PuntoMaximo", "Stock Máximo"}}) {
        SCOPED_TRACE(columna);
        QWidget* campo = w.Campo(columna);
        ASSERT_NE(campo, nullptr);
        items::PonTextoControl(campo, "-5");
        this->op_.AnswerMsgBox(ui::vbOK).Text(std::string(nombre) + ": no admite valores negativos.");
        w.CampoValida(campo);
        EXPECT_TRUE(InteriorBase::HayError(w));
        EXPECT_EQ(this->T(columna), "-5");
        items::PonTextoControl(campo, "0");
    }
    EXPECT_THAT(this->op_.Leftover(), testing::IsEmpty());
}

// ---- The standard window ----

class VentanaEstandar : public VentanaDelEmpleado<items::ventana::FrmMA_Articulos> {};

// A price whose value its column cannot hold, then one click on Cancel:
// the question once, the article left; the price's refusal is not raised.
TEST_F(VentanaEstandar, CancelarConUnClicDesdeUnPrecioRechazado) {
    auto& w = AbreYMuestra();
    Carga("101");
    e_->Pestana(w.SSTab2, 1);
    e_->Reemplaza("PRECIO3", "12345678901234567890");
    clerk::CajaConFoco cajas(op_);
    ui::OperatorGuard conFoco(cajas);
    controls::UtilBriv& barra = *InteriorBase::UtilBriv1(w);
    const QPoint cancelar = PuntoDelItem(barra, "CANCELAR");
    ASSERT_GE(cancelar.x(), 0);
    const size_t preguntas = op_.Asked().size();
    op_.AnswerMsgBox(ui::vbYes).Text("¿Realmente desea abandonar la carga de datos?");
    e_->Clic(&barra, cancelar);
    EXPECT_EQ(op_.Asked().size(), preguntas + 1);
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    EXPECT_TRUE(w.txtFields[0]->isEnabled());
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

// What a download said of another article's picture goes with it: the next
// article and the page waiting for a code show the line as it starts.
TEST_F(VentanaEstandar, MensajeDelPanelDeImagenNoPasaAOtroArticulo) {
    auto& w = AbreYMuestra();
    QLabel* mensaje = InteriorBase::PanelImagen1(w)->LblMensaje;
    const QString inicial = mensaje->text();
    ASSERT_EQ(inicial, "Imagen");
    Carga("102");
    mensaje->setText("No se encontro la imagen para el Codigo 7790000000001");
    op_.AnswerMsgBox(ui::vbYes).Text("¿Realmente desea abandonar la carga de datos?");
    e_->Tecla(Qt::Key_Escape);
    ASSERT_FALSE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(mensaje->text(), inicial);
    Carga("102");
    mensaje->setText("No se encontro la imagen para el Codigo 7790000000001");
    op_.AnswerMsgBox(ui::vbYes).Text("¿Realmente desea abandonar la carga de datos?");
    e_->Tecla(Qt::Key_Escape);
    Carga("101");
    EXPECT_EQ(mensaje->text(), inicial);
}

// The page waiting for a code holds no article and shows no unit; a new
// article begins with the station's default unit.
TEST_F(VentanaEstandar, UnidadDeLaPaginaVaciaYDelArticuloNuevo) {
    auto& w = AbreYMuestra();
    EXPECT_EQ(platform::text::Trim(T("IdUnidad")), "");
    e_->Entra(w.txtFields[0]);
    e_->Tecla(Qt::Key_F3);
    EXPECT_EQ(platform::text::Trim(T("IdUnidad")), "");
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_EQ(platform::text::Trim(T("IdUnidad")), "UN");
    // Cancelled, the page is empty again.
    op_.AnswerMsgBox(ui::vbYes).Text("¿Realmente desea abandonar la carga de datos?");
    e_->Tecla(Qt::Key_Escape);
    EXPECT_EQ(platform::text::Trim(T("IdUnidad")), "");
}

}  // namespace
