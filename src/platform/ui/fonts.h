// The program's font. The windows were drawn for the Windows fonts ("Segoe
// UI", "MS Sans Serif", "Tahoma", "Arial"); here the metric-compatible fonts
// that Debian ships stand in for them (Liberation Sans has Arial's widths,
// Carlito Calibri's), so that captions fit the controls the layout sizes.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::ui {

// The families tried for the program's text, best first.
QStringList FamiliasDelPrograma();
// The first of them that is installed ("" when none is).
QString FamiliaDelPrograma();
// The application font (the family above at `puntos`), with the Windows
// families the program names mapped to it.
void InstalaFuentePrograma(double puntos = 8.25);

}  // namespace platform::ui
