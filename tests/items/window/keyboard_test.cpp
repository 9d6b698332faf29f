// Both item windows as a clerk starts them and moves through them with the
// keyboard only: the code typed at once after start, Tab out of every price
// field, a field left with Tab checked whatever field comes next, and the
// lookup command within reach of the field that Enter moves to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <set>
#include <string>

#include "controls/commandbar/util_briv.h"
#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/util/text.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using platform::text::Trim;

template <class Ventana>
class Teclado : public itemstest::VentanaDeArticulos<Ventana> {
protected:
    // The window as start-up leaves it, shown on the desk; nothing clicked.
    Ventana& Arranca() {
        auto& w = this->Abre();
        e_ = std::make_unique<itemstest::clerk::Empleado>(w);
        e_->Muestra();
        return w;
    }
    // The code typed and Enter, nothing clicked first: the article loads.
    void CodigoApenasAbre(const char* codigo) {
        auto& w = Arranca();
        EXPECT_EQ(QApplication::focusWidget(), w.txtFields[0]);
        e_->Escribe(codigo);
        e_->Tecla(Qt::Key_Return);
        EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
        EXPECT_EQ(Trim(this->T("IdArticulo")), codigo);
    }
    static std::string Nombre(const QWidget* f) { return f ? f->objectName().toStdString() : "<nada>"; }
    std::unique_ptr<itemstest::clerk::Empleado> e_;
};

class TecladoEstandar : public Teclado<items::ventana::FrmMA_Articulos> {};
class TecladoRetail : public Teclado<items::ventana::FrmMA_ArticulosSuper> {};

// ---- At start ----

TEST_F(TecladoEstandar, ElCodigoSeTecleaApenasAbre) { CodigoApenasAbre("101"); }

TEST_F(TecladoRetail, ElCodigoSeTecleaApenasAbre) { CodigoApenasAbre("19"); }

// ---- Tab out of the price fields ----

TEST_F(TecladoEstandar, TabSaleDeCadaPrecio) {
    auto& w = Arranca();
    e_->Escribe("101");
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    e_->Tecla(Qt::Key_F12);
    for (int n = 1; n <= 8; ++n) {
        QWidget* precio = w.Campo("precio" + std::to_string(n));
        SCOPED_TRACE(n);
        e_->Entra(precio);
        ASSERT_EQ(e_->Foco(), precio);
        e_->Tecla(Qt::Key_Tab);
        EXPECT_NE(e_->Foco(), precio);
        e_->Entra(precio);
        e_->Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(e_->Foco(), precio);
    }
}

// Tab from the sub-tab's first box walks its boxes one after the other and
// stays in none of them.
TEST_F(TecladoRetail, TabRecorreLaSubpestanaDePrecios) {
    auto& w = Arranca();
    e_->Escribe("19");
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    e_->Pestana(w.SSTab2, 1);
    // From the panel's first box, the supplier's list price.
    e_->Entra(w.Campo("precio1"));
    QWidget* pagina = w.SSTab2->widget(1);
    std::set<QWidget*> vistos;
    for (int i = 0; i < 40; ++i) {
        QWidget* antes = e_->Foco();
        if (!antes || !pagina->isAncestorOf(antes)) break;
        vistos.insert(antes);
        e_->Tecla(Qt::Key_Tab);
        EXPECT_NE(e_->Foco(), antes) << "Tab stays in " << Nombre(antes);
    }
    // Every enabled box of the cost panel was reached.
    for (QLineEdit* caja : InteriorRetail::FrmCosto(w)->findChildren<QLineEdit*>())
        if (caja->isVisible() && caja->isEnabled() && caja->focusPolicy() & Qt::TabFocus)
            EXPECT_TRUE(vistos.count(caja)) << Nombre(caja) << " in " << Nombre(caja->parentWidget());
}

// ---- A field left with Tab is checked ----

// The cost left with Tab gives the prices Enter gives, also when the field
// after it was checked before (its own mark then says "done").
TEST_F(TecladoEstandar, CostoDejadoConTabSeControla) {
    Articulo("UTILIDAD = 40, Utl_P1 = 40, COSTO = 3150, PRECIO1 = 4410");
    std::string conEnter;
    for (bool tab : {false, true}) {
        SCOPED_TRACE(tab ? "Tab" : "Enter");
        auto& w = Arranca();
        e_->Escribe("101");
        e_->Tecla(Qt::Key_Return);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
        e_->Tecla(Qt::Key_F12);
        // Cost, taxes and back: both checked once, the taxes field marked done.
        e_->Entra(w.Campo("Costo"));
        e_->Tecla(Qt::Key_Tab);
        ASSERT_EQ(e_->Foco(), w.Campo("Impuestos"));
        e_->Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(e_->Foco(), w.Campo("Costo"));
        e_->Reemplaza("Costo", "3300");
        e_->Tecla(tab ? Qt::Key_Tab : Qt::Key_Return);
        EXPECT_FALSE(InteriorBase::HayError(w));
        if (!tab) {
            conEnter = T("precio1");
            ASSERT_NE(Trim(conEnter), "4410");
        } else {
            EXPECT_EQ(T("precio1"), conEnter);
        }
        w_->hide();
        w_.reset();
    }
}

// ---- The lookup command ----

// Enter and Shift+Enter in a field without a lookup move to the rubro, whose
// lookup F5 (CONSULTAR) then opens.
TEST_F(TecladoRetail, ConsultarHabilitadoEnElCampoAlQueLlegaElFoco) {
    auto& w = Arranca();
    e_->Escribe("104");
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(m == Qt::NoModifier ? "Enter" : "Shift+Enter");
        // Shift+Enter from the last data tab comes back to the general data.
        w.SSTab2->setCurrentIndex(m == Qt::NoModifier ? 0 : 2);
        e_->Entra(w.Campo("descripcion"));
        ASSERT_FALSE(InteriorBase::UtilBriv1(w)->ConsultaEnabled().ToBool());
        e_->Tecla(Qt::Key_Return, m);
        ASSERT_EQ(e_->Foco(), w.Campo("IdRubro")) << Nombre(e_->Foco());
        EXPECT_EQ(w.SSTab2->currentIndex(), 0);
        EXPECT_TRUE(InteriorBase::UtilBriv1(w)->ConsultaEnabled().ToBool());
    }
}

TEST_F(TecladoEstandar, ConsultarHabilitadoEnElCampoAlQueLlegaElFoco) {
    auto& w = Arranca();
    e_->Escribe("104");
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    e_->Entra(w.Campo("descripcion"));
    ASSERT_FALSE(InteriorBase::UtilBriv1(w)->ConsultaEnabled().ToBool());
    e_->Tecla(Qt::Key_Return);
    ASSERT_EQ(e_->Foco(), w.Campo("IdRubro"));
    EXPECT_TRUE(InteriorBase::UtilBriv1(w)->ConsultaEnabled().ToBool());
}

}  // namespace
