// Both item windows on a real X display, at the program's font, with the
// articles whose values are the longest of their station's demo database
// (the longest family, type, rubro and supplier descriptions, abbreviation
// and family code, a family's base mark-up, a variant parent): every page
// visited, the price history and the stock card filled, every caption and
// value whole by the one rule of itemstest::TextosCortados (buttons, check
// boxes and tabs by testsupport::CaptionsCortados). The windows
// keep their size, and ask the window manager for no maximize button.
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "items/window/clerk_harness.h"
#include "items/window/display_fixture.h"
#include "items/window/display_layout.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"

namespace {

using itemstest::InteriorBase;

// Every page of the window, each photographed as `<prefijo><codigo>_<n>.png`:
// the texts cut, "<codigo> page <n>: <what>". `enDatos` runs on the page that
// holds the price history (it fills it, and the stock card where there is one).
template <class Ventana>
std::vector<std::string> Paginas(Ventana& w, itemstest::clerk::Empleado& e, const std::string& prefijo,
                                 const std::string& codigo) {
    std::vector<std::string> cortados;
    int n = 0;
    auto mide = [&] {
        testsupport::Espera(150);
        const QImage foto = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(w));
        foto.save(testsupport::CarpetaDeFotos() + QString::fromStdString(prefijo + codigo + "_" + std::to_string(n) + ".png"));
        for (const std::string& c : testsupport::CaptionsCortados(w))
            cortados.push_back(codigo + " page " + std::to_string(n) + ": " + c);
        for (const std::string& c : itemstest::TextosCortados(w))
            cortados.push_back(codigo + " page " + std::to_string(n) + ": " + c);
        ++n;
    };
    for (int i = 0; i < w.SSTab2->count(); ++i) {
        e.Pestana(w.SSTab1, 0);
        e.Pestana(w.SSTab2, i);
        mide();
    }
    for (int i = 1; i < w.SSTab1->count(); ++i) {
        e.Pestana(w.SSTab1, i);
        QPushButton* historial = InteriorBase::CmdPreciosHis(w);
        if (historial && historial->isVisible()) {
            e.Clic(historial);
            if constexpr (std::is_same_v<Ventana, items::ventana::FrmMA_ArticulosSuper>)
                e.Clic(itemstest::InteriorRetail::CmdFicha(w));
        }
        mide();
    }
    return cortados;
}

// The window at its fixed size: nothing it asks of the window manager lets it
// grow (no maximize button, the least and greatest sizes its own).
template <class Ventana>
void NoCrece(Ventana& w) {
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowFullscreenButtonHint);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.size(), w.maximumSize());
}

// Leaving the bar-code box of an article without picture asks for a code to
// download one; the clerk cancels it.
template <class Base>
class Textos : public itemstest::EnPantallaDe<Base> {
protected:
    void AntesDeAbrir() override { this->op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt); }
    // Each article typed into a window of its own, every page measured; the
    // texts cut, each reported.
    void Recorre(const std::vector<std::string>& codigos, const std::string& prefijo) {
        for (const std::string& codigo : codigos) {
            SCOPED_TRACE(codigo);
            if (InteriorBase::ArticuloCargado(*this->w_)) {
                this->w_->hide();
                this->w_.reset();
                this->Abre();
                this->e_ = std::make_unique<itemstest::clerk::Empleado>(*this->w_);
                this->e_->Muestra();
            }
            this->TecleaCodigo(codigo);
            ASSERT_TRUE(InteriorBase::ArticuloCargado(*this->w_));
            for (const std::string& c : Paginas(*this->w_, *this->e_, prefijo, codigo)) ADD_FAILURE() << c;
        }
        NoCrece(*this->w_);
    }
};

class TextosEstandar : public Textos<itemstest::VentanaArticulos> {};

TEST_F(TextosEstandar, CaptionsYValoresEnterosEnCadaPagina) {
    Recorre({"101", "14", "141", "REM01", "MIX-GRATINAR"}, "textos_estandar_");
}

class TextosRetail : public Textos<itemstest::EstacionRetail> {};

TEST_F(TextosRetail, CaptionsYValoresEnterosEnCadaPagina) {
    Recorre({"101", "14", "141", "REM01", "4", "MIX-GRATINAR"}, "textos_retail_");
}

}  // namespace
