// What the sale dialogs share: their field arrays (text boxes bound to a
// column by "DataField", named "txtFields(i)"), the colours of the field that
// has the focus, and the box by column.
#pragma once

#include <QRect>

#include <string>
#include <vector>

class QLineEdit;
class QWidget;

namespace vouchers::dialogos {

// A member of the field array: named "txtFields(indice)", bound to `columna`,
// waiting for its check on leaving.
QLineEdit* NuevaCaja(QWidget* padre, int indice, const char* columna, const QRect& lugar);

// The station's field colours while the field has the focus; white with black
// text once it lost it.
void ColoresConFoco(QWidget& campo);
void ColoresSinFoco(QWidget& campo);

// The array's member bound to `columna` (letter case ignored); null when none.
QWidget* Caja(const std::vector<QWidget*>& campos, const std::string& columna);

}  // namespace vouchers::dialogos
