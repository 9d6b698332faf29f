// A price field the article's policy works out, on a real X display with
// keys and clicks pressed on the X server: a click gives it the focus, the
// keys typed there are refused with one box that names the policy, and none
// of them reaches another field or the save that follows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <string>

#include "items/window/display_fixture.h"
#include "items/window/window_fixture.h"
#include "platform/ui/operator.h"
#include "support/x_input.h"

namespace {

using platform::ui::vbOK;
using testsupport::EntradaX;
namespace tecla = testsupport::tecla;

class BloqueoEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaArticulos> {
protected:
    void SetUp() override {
        EnPantallaDe::SetUp();
        qApp->installNativeEventFilter(&marcas_);
        ventanaMarca_ = static_cast<uint32_t>(marcador_.winId());
        x_.SinRepeticion();
        x_.EspaciaClics(QApplication::doubleClickInterval(), 10);
    }
    void TearDown() override {
        qApp->removeNativeEventFilter(&marcas_);
        EnPantallaDe::TearDown();
    }
    // Everything sent so far handled by the window (a box it opened answered).
    void Espera() {
        x_.Sincroniza(ventanaMarca_, ++marca_);
        QElapsedTimer t;
        t.start();
        while (marcas_.ultima.load() < marca_ && t.elapsed() < 30000) QTest::qWait(10);
        ASSERT_GE(marcas_.ultima.load(), marca_) << "the window did not take the input";
        QTest::qWait(100);
    }
    void Clic(QWidget* w, QPoint donde = {}) {
        x_.Clic(w->mapToGlobal(donde.isNull() ? w->rect().center() : donde));
        Espera();
    }
    void Pestana(QTabWidget* tabs, int i) { Clic(tabs->tabBar(), tabs->tabBar()->tabRect(i).center()); }
    void Tecla(uint32_t keysym) {
        x_.Tecla(keysym);
        Espera();
    }
    void Escribe(const QString& texto) {
        x_.Texto(texto);
        Espera();
    }
    // The stored cost and prices of an article.
    std::map<std::string, std::string> Precios(const std::string& codigo25) {
        std::map<std::string, std::string> r;
        ado::Recordset rs;
        rs.Open("SELECT * FROM Quendaril WHERE IDARTICULO = '" + codigo25 + "'", directa_);
        if (rs.Eof()) return r;
        for (const char* c : {"COSTO", "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7",
                              "PRECIO8", "UTL_P1", "UTL_P2", "UTL_P3", "UTL_P5"})
            r[c] = rs(c).GetValue().IsNull() ? "<null>" : rs(c).GetValue().ToString();
        return r;
    }

    EntradaX x_;
    testsupport::MarcasDeEntrada marcas_;
    QWidget marcador_;  // a window of the program the marks are sent to
    uint32_t ventanaMarca_ = 0;
    uint32_t marca_ = 0;
};

// Article 108 follows policy 1000: "3: Mayorista" clicked, 3200 typed, Enter,
// F2. The field had the focus and kept its price, one box named the policy,
// and the save stored the cost and the prices as they were (the cost's
// purchase row it ensures carries the stored cost).
TEST_F(BloqueoEnPantalla, UnClicEnUnPrecioDeLaPoliticaNoLlevaElTecleoAlCosto) {
    const std::string k108 = std::string(22, ' ') + "108";
    const auto antes = Precios(k108);
    ASSERT_EQ(antes.at("COSTO"), "2100");
    Clic(w_->txtFields[0]);
    Escribe("108");
    Tecla(tecla::Return);
    ASSERT_TRUE(itemstest::InteriorBase::ArticuloCargado(*w_));
    Pestana(w_->SSTab2, 1);
    auto* mayorista = qobject_cast<QLineEdit*>(w_->Campo("Precio3"));
    ASSERT_TRUE(mayorista && mayorista->isVisible());
    const std::string costo = w_->TextoCampo("Costo");
    const std::string precio = mayorista->text().toStdString();
    EXPECT_EQ(mayorista->palette().color(QPalette::Base).name().toStdString(),
              QApplication::palette().color(QPalette::Button).name().toStdString())
        << "drawn as an open field";

    Clic(mayorista);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), mayorista->objectName().toStdString())
        << "the click left the focus elsewhere";
    op_.AnswerMsgBox(vbOK).Text(
        "3: Mayorista lo calcula la política de precios 1000 (35/63.35/50/0/29/0/0/0); no se puede escribir.");
    Escribe("3200");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty()) << "no box named the policy";
    EXPECT_EQ(mayorista->text().toStdString(), precio);
    EXPECT_EQ(w_->TextoCampo("Costo"), costo);
    Tecla(tecla::Return);
    Tecla(tecla::F(2));
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());

    EXPECT_EQ(Precios(k108), antes);
    EXPECT_EQ(Contar("Tormiral", "IDARTICULO = '" + k108 + "' AND COSTO <> 2100 AND TIPOLISTA = 'C'"), 0);
    ASSERT_FALSE(pantalla_->Fotos().empty());
    pantalla_->Fotos().front().imagen.save(testsupport::CarpetaDeFotos() + "precio_de_politica.png");
}

}  // namespace
