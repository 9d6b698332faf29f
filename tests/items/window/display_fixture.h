// An item window shown on a real X display for a test: the program's font,
// boxes and dialogs photographed from the screen as they are answered, a
// clerk at the keyboard.
#pragma once

#include <memory>
#include <string>

#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"

namespace itemstest {

template <class Base>
class EnPantallaDe : public Base {
protected:
    void SetUp() override {
        platform::ui::InstalaFuentePrograma();
        Base::SetUp();
        AntesDeAbrir();
        pantalla_ = std::make_unique<testsupport::DisplayOperator>(this->op_);
        guardia_ = std::make_unique<platform::ui::OperatorGuard>(*pantalla_);
        this->Abre();
        e_ = std::make_unique<clerk::Empleado>(*this->w_);
        e_->Muestra();
    }
    void TearDown() override {
        guardia_.reset();
        Base::TearDown();
    }
    // Settings of the test, before the window opens.
    virtual void AntesDeAbrir() {}
    // The code typed into the code field by keys, then Enter.
    void TecleaCodigo(const std::string& codigo) {
        e_->Entra(this->w_->txtFields[0]);
        e_->Escribe(QString::fromStdString(codigo));
        e_->Tecla(Qt::Key_Return);
    }
    // Every picture taken of a box or dialog is shown and of more than one
    // colour; the last one kept as `archivo` when named.
    void FotosLegibles(const std::string& archivo = {}) {
        ASSERT_FALSE(pantalla_->Fotos().empty());
        for (const auto& f : pantalla_->Fotos()) {
            SCOPED_TRACE(f.que);
            EXPECT_TRUE(f.visible);
            EXPECT_GT(testsupport::Colores(f.imagen), 2) << "drawn in one colour";
        }
        if (!archivo.empty())
            pantalla_->Fotos().back().imagen.save(testsupport::CarpetaDeFotos() + QString::fromStdString(archivo));
    }
    std::unique_ptr<testsupport::DisplayOperator> pantalla_;
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
    std::unique_ptr<clerk::Empleado> e_;
};

}  // namespace itemstest
