/*
 * Mostrar runs the dialog modally, and a button's handler ends that run through Termina with the
 * answer.
 */
#include "vouchers/dialogs/modal_dialog.h"

#include <QPushButton>

#include "platform/ui/operator.h"
#include "platform/ui/twips.h"

namespace vouchers {

// Only the pointer is kept, so the name must outlive the dialog, as a literal does.
DialogoModal::DialogoModal(const char* nombre, QWidget* parent) : FormularioBase(parent), nombre_(nombre) {}

int DialogoModal::Mostrar() {
    // Form_Load has to set cargado_ itself; otherwise each showing would load again.
    if (!cargado_) Form_Load();
    return platform::ui::ShowModal(*this, nombre_);
}

void DialogoModal::Termina(int resultado) {
    hide();
    done(resultado);
}

QPushButton* DialogoModal::Boton(const char* nombre, const char* texto, double x, double y, double ancho,
                                 double alto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(platform::ui::RectTwips(x, y, ancho, alto));
    b->setAutoDefault(false);
    return b;
}

}  // namespace vouchers
