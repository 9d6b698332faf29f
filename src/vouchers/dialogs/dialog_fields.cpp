/*
 * Creates text boxes tagged with their index and column, finds a field again by its column, and
 * recolours a field as the focus arrives or leaves.
 */
#include "vouchers/dialogs/dialog_fields.h"

#include <QLineEdit>
#include <QPalette>

#include "items/forms/control_utility.h"
#include "session/session_config.h"
#include "session/theme.h"

namespace vouchers::dialogos {

QLineEdit* NuevaCaja(QWidget* padre, int indice, const char* columna, const QRect& lugar) {
    // The parent widget owns the box and deletes it with itself.
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QString("txtFields(%1)").arg(indice));
    caja->setProperty("DataField", QString::fromLatin1(columna));
    caja->setProperty("CausesValidation", true);
    caja->setGeometry(lugar);
    return caja;
}

namespace {
void Colores(QWidget& campo, const QColor& fondo, const QColor& letra) {
    // Working on a copy of the field's palette keeps its other colour roles as they were.
    QPalette pal = campo.palette();
    pal.setColor(QPalette::Base, fondo);
    pal.setColor(QPalette::Text, letra);
    campo.setPalette(pal);
}
}  // namespace

void ColoresConFoco(QWidget& campo) {
    Colores(campo, session::ColorQt(session::gColorFondo), session::ColorQt(session::gColorLetra));
}

void ColoresSinFoco(QWidget& campo) { Colores(campo, Qt::white, Qt::black); }

QWidget* Caja(const std::vector<QWidget*>& campos, const std::string& columna) {
    // A negative index means no match, so callers must be ready for null.
    const int i = items::IndiceDeCampo(campos, columna);
    return i < 0 ? nullptr : campos[static_cast<size_t>(i)];
}

}  // namespace vouchers::dialogos
