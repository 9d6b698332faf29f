// Saved control values: a window's control values, column layouts and its own
// position and size, kept per user in TA_CONFIG_FORM and put back the next time
// the window is used.
//
// How a Qt window is read:
// - The window's name is its objectName(); a control's name is its objectName(),
//   and a member of a control array is named "Name(index)" (all members share
//   "Name"). Widgets without a name, and Qt's own inner widgets ("qt_…"), are
//   not controls.
// - A control's kind is the class name it is reported under (ClaseControl): the
//   dynamic property "ClaseVB" when set, else by its Qt class (QLineEdit,
//   QTextEdit, QPlainTextEdit "TextBox"; QCheckBox "CheckBox"; QRadioButton
//   "OptionButton"; QComboBox "ComboBox"; QListWidget "ListBox"; QTreeWidget
//   "ListView"; a GrillaPaginada "BvDbGrid").
// - A control's data field is its dynamic property "DataField".
// - Positions, sizes and widths are in twips, 15 to a pixel.
// - A window has a fixed border (its saved width and height are not restored)
//   when its dynamic property "BorderStyle" is 1, 3 or 4, or, without that
//   property, when its minimum and maximum sizes are equal.
#pragma once

#include <string>
#include "platform/ui/twips.h"

class QObject;
class QWidget;

namespace session {

// What the paged database grid offers to the saved values: its page size, its
// column choice and the column widths (twips) of its inner flex grid. The grid
// implements it; its own "CamposSel" rows are its business.
class GrillaPaginada {
public:
    virtual ~GrillaPaginada() = default;
    virtual std::string PageSize() const = 0;
    virtual void SetPageSize(const std::string& valor) = 0;
    virtual std::string CamposSel() const = 0;
    virtual void SetCamposSel(const std::string& valor) = 0;
    virtual int Cols() const = 0;
    virtual long ColWidth(int columna) const = 0;
    virtual void SetColWidth(int columna, long twips) = 0;
};

// The class name a control is reported under (see the top of this file); the
// Qt class name for kinds the saved values do not know.
std::string ClaseControl(const QObject& control);

// Twips per pixel of the windows' geometry.

// Replaces the rows of the window and the user (OtrosParametros appended to the
// window's name; a "@" in it makes the rows shared by all users and leaves the
// window's own position out) by the values the controls hold now. With
// OnlyObjectName, only the rows of that control name (or kind) are written and
// only that name's rows deleted. The delete and the inserts run in one
// transaction: a failure leaves the earlier rows as they were. Reports nothing.
void GrabaUltimosValoresDB(QWidget& frm, const std::string& OtrosParametros, const std::string& OnlyObjectName,
                           bool GuardarListas = false);

// Puts back what GrabaUltimosValoresDB stored for the window and user; with
// OnlyObjectName, only the controls of that name. Unless OtrosParametros is
// given, the window's position and size come back too, kept on the screen and
// at least 3500 by 3500 twips. Shows nothing; problems go to the timing log.
void RecuperaUltimosValoresDB(QWidget& frm, const std::string& OtrosParametros, const std::string& OnlyObjectName);

// The FORMULARIO key of a window: its name followed by OtrosParametros with the
// value of a launch key "@Password=…;" left out.
std::string ClaveFormulario(const std::string& NombreFormulario, const std::string& OtrosParametros);

}  // namespace session
