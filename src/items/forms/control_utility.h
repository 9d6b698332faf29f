// Finding a window's controls as the suite's control library does: a member of
// a control array ("txtFields(3)") by the column it is bound to (its dynamic
// property "DataField"), letter case ignored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "items/services/data_field.h"
#include "platform/ado/ado.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace items {

// The member of the array `arreglo` of `ventana` bound to `columna`; null when none.
QLineEdit* CampoPorColumna(const QWidget& ventana, const std::string& arreglo, const std::string& columna);

// The index of a member of a control array ("txtFields(3)" gives 3); -1 when the
// name is not of that form.
int IndiceDeControl(const QWidget& control);

// ---- The control library of the item windows ----
// A text field is a QLineEdit or a QPlainTextEdit: one way to read and write it.
// A text written is never cut by the field's length limit (the limit is raised
// to hold it), as the limit only holds what is typed.
std::string TextoControl(const QWidget* control);
void PonTextoControl(QWidget* control, const std::string& texto);
// DataFieldDe, DataFieldIgual and IndiceDeCampo: items/services/data_field.h.

// Window clearing: every text field of the window (members of "txtFields")
// and every description label ("lblDesc") ends empty; with `opcion` 1 the
// code field txtFields(0) keeps its text.
void LimpiarVentana(QWidget& ventana, int opcion = 0);
// The same over a window's own arrays, found without walking its children:
// every field of `txtFields` (but element 0 with `opcion` 1) and every label
// of `lblDesc` (null elements skipped).
void LimpiarCampos(const std::vector<QWidget*>& txtFields, const std::vector<QLabel*>& lblDesc, int opcion = 0);

// Record fill: every element whose DataField names a column of the current
// row gets the column's value as text (Null gives ""; texts trimmed; numbers
// with the station's decimal sign). `columnaDe` reads an element's DataField
// (a window that knows its fields' columns answers without reading them).
void LlenarCampos(const std::vector<QWidget*>& campos, const ado::Recordset& rs,
                  const std::function<std::string(const QWidget*)>& columnaDe = DataFieldDe);

// Navigation-key test: Enter confirms a field; in an in-place grid editor
// (`enEditor`) Escape, Up and Down leave it as well.
bool EsTeclaNavegacion(int keyCode, bool enEditor = false);
// The tab pages that hold a control brought to the front, so that it can take the focus.
void MuestraPaginasDe(QWidget& control);
// Focus advance: the focus moves to the next control in tab order.
void AvanzarFoco(QWidget& desde);
// General key filter: ordinary text keys pass as typed.
void FiltroGeneralTeclas(const QWidget& campo, int& keyAscii);
// The station's decimal separator (the locale's).
std::string SeparadorDecimal();

}  // namespace items
