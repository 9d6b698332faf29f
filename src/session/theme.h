// The window theme: font, colour palette and flat look that the family INI
// file chooses for the user and the database, applied by every window when it
// loads, and the colour style of its side command bars.
//
// Colours are the suite's 32-bit values: red + 256 × green + 65536 × blue.
// They reach the widgets through their palettes (and, where a widget has no
// palette role for them, through properties), so what a window got can be
// read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QColor>

class QWidget;
class QPushButton;

namespace session {

// The control kinds of the suite's windows that the theme knows.
enum class TipoControl {
    Otro,
    CommandButton,
    Label,
    TextBox,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    SSTab,
    ListView,
    MSFlexGrid,
    Frame,
    UtilBriv,
};

// The kind of a widget. A widget may name its kind itself in the property
// "TipoControl" (the kind's name, any case: "ListView", "MSFlexGrid"…); else
// one table of Qt classes decides:
//   QPushButton, QToolButton → CommandButton    QLabel → Label
//   QLineEdit, QTextEdit, QPlainTextEdit → TextBox
//   QCheckBox → CheckBox        QRadioButton → OptionButton
//   QComboBox → ComboBox        QListView/QListWidget → ListBox
//   QTabWidget → SSTab          QTreeView/QTreeWidget → ListView
//   QTableView/QTableWidget → MSFlexGrid   QGroupBox → Frame
//   controls::UtilBriv → UtilBriv          anything else → Otro
TipoControl TipoDeControl(const QWidget& control);
// The kind's name as the suite writes it ("CommandButton", … "Otro").
std::string NombreTipoControl(TipoControl tipo);

// The nine colours of a theme.
struct PaletaTema {
    int32_t ColorFondoFormulario = 0;
    int32_t ColorFondoEncabezadoGrilla = 0;
    int32_t ColorFondoEdicion = 0;
    int32_t ColorTexto = 0;
    int32_t ColorTextoMarco = 0;
    int32_t ColorFondoBoton = 0;
    int32_t ColorTextoBoton = 0;
    int32_t ColorLineasGrilla = 0;
    int32_t ColorLineasEncabezadoGrilla = 0;
};

// The palette of a theme number; theme 1 has one for the main window and one
// for every other window. A number other than 0 to 4 takes the last palette.
PaletaTema PaletaDeTema(int16_t tema, bool ventanaPrincipal);

// The theme number the last AplicarSkin used (0 at program start).
int16_t& TemaActual();

// Themes the window: the INI settings of the user and database (sections
// <USER>_<DATABASE>Font, …FontSize, …Styles of "zt471ko.ini"), the palette by
// control kind, the flat look when `plano`, the side bars' colour style.
// `tema` 0 or more replaces the INI theme; -1 takes the INI's. Never raises:
// a step that fails is skipped.
void AplicarSkin(QWidget& ventana, bool plano = true, int16_t tema = -1);

// Whether the control lies, directly or through nested containers (at most 15
// walked outwards, stopping at the window), inside a tabbed dialog.
bool EstaEnSSTab(const QWidget& control);

// 2 for a cancel or destructive button, 1 for a primary one, 0 for another.
// Cancel: the button's property "Cancel" is true, or it has the reject role in
// a button box. Default: isDefault(). Then the caption's words.
int16_t RolBoton(const QPushButton& boton);

// Each channel first + fraction × (second − first), rounded half to even.
int32_t MezclaColor(int32_t primero, int32_t segundo, float fraccion);

// True when the colour's luma (0.299 R + 0.587 G + 0.114 B) is below 140.
bool EsColorOscuro(int32_t color);

// Side-bar style of a theme: 0→1, 2→3, 3→4, 4→5, any other→2.
int16_t EstiloBarraSegunTema(int16_t tema);

// Colour conversions between the suite's value and Qt.
QColor ColorQt(int32_t color);
int32_t ColorSuite(const QColor& color);
// The platform's button face (the current system colour).
int32_t ColorCaraBoton();

// Installs AplicarSkin (flat, INI theme) as the theme routine of the windows of
// the data layer (database::GanchoAplicarSkin).
void InstalaTema();

}  // namespace session
