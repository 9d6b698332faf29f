// The voucher windows' small dialogs: loaded on their first showing, shown
// modally through the operator seam under their own name, and ended by their
// buttons with the window hidden first.
#pragma once

#include "items/forms/form_base.h"

class QPushButton;

namespace vouchers {

class DialogoModal : public items::ventana::FormularioBase {
public:
    // Load (once), then shown modally through the operator seam.
    int Mostrar();
    virtual void Form_Load() = 0;

protected:
    DialogoModal(const char* nombre, QWidget* parent);
    // The window hidden and its modal run ended with the answer.
    void Termina(int resultado);
    // A push button of the dialog, named, at its place (twips); focus does
    // not make it the default button.
    QPushButton* Boton(const char* nombre, const char* texto, double x, double y, double ancho, double alto);

    bool cargado_ = false;  // Form_Load has run

private:
    const char* nombre_;
};

}  // namespace vouchers
