// Finding a window's controls as the suite's control library does: a member of
// a control array ("txtFields(3)") by the column it is bound to (its dynamic
// property "DataField"), letter case ignored.
#pragma once

#include <string>

class QLineEdit;
class QWidget;

namespace items {

// The member of the array `arreglo` of `ventana` bound to `columna`; null when none.
QLineEdit* CampoPorColumna(const QWidget& ventana, const std::string& arreglo, const std::string& columna);

// The index of a member of a control array ("txtFields(3)" gives 3); -1 when the
// name is not of that form.
int IndiceDeControl(const QWidget& control);

}  // namespace items
