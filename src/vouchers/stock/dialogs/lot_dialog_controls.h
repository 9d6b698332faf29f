// The controls the lot dialogs share, at their design places on a 6675 x 4005
// twips dialog: the toolbar with its fill and blank buttons, the article label,
// the grid, the borderless cell editor and the Aceptar and Cancelar buttons;
// and the routing of their events to the dialog's handlers of the same names.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "items/forms/control_utility.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"

class QDialog;
class QLabel;
class QToolBar;

namespace vouchers::lotes {

struct ControlesDeLotes {
    QToolBar* Toolbar1 = nullptr;
    QAction* BotonLlenar = nullptr;
    QAction* BotonBlanquear = nullptr;
    QLabel* lblArticulo = nullptr;
    platform::ui::FlexGrid* MSFlexGrid1 = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
};

// The controls made on `dialogo`: Aceptar captioned `aceptar`, the label on
// the background colour `fondoEtiqueta` (a style-sheet colour). Tab goes from
// the grid to Aceptar and Cancelar; neither button is a default button.
ControlesDeLotes ArmaControles(QDialog& dialogo, const QString& aceptar, const QString& fondoEtiqueta);

// The grid's keys go to the dialog's Form_KeyDown and its typing, cell leaving
// and focus to its grid handlers; a navigation key in the editor, after
// Form_KeyDown, to txtEdit_KeyDown (and is swallowed); the editor's typing to
// txtEdit_KeyPress; the buttons to CmdAceptar_Click and CmdCancelar_Click;
// the fill and blank buttons to Toolbar1_ButtonClick(1) and (2).
template <class D>
void ConectaEventos(D& d) {
    namespace ui = platform::ui;
    ui::MarcaVistaPrevia(d.MSFlexGrid1);
    ui::MarcaVistaPrevia(d.txtEdit);
    QObject::connect(d.MSFlexGrid1, &ui::FlexGrid::KeyDown, &d,
                     [&d](int& KeyCode, int Shift) { d.Form_KeyDown(KeyCode, Shift); });
    QObject::connect(d.MSFlexGrid1, &ui::FlexGrid::KeyPress, &d,
                     [&d](int& KeyAscii) { d.MSFlexGrid1_KeyPress(KeyAscii); });
    QObject::connect(d.MSFlexGrid1, &ui::FlexGrid::LeaveCell, &d, [&d] { d.MSFlexGrid1_LeaveCell(); });
    QObject::connect(d.MSFlexGrid1, &ui::FlexGrid::GotFocus, &d, [&d] { d.MSFlexGrid1_GotFocus(); });
    ui::EventosEditor* editor = ui::EventosDe(d.txtEdit);
    QObject::connect(editor, &ui::EventosEditor::KeyDown, &d, [&d](int& KeyCode, int Shift) {
        d.Form_KeyDown(KeyCode, Shift);
        if (KeyCode == 0 || !items::EsTeclaNavegacion(KeyCode, true)) return;
        d.txtEdit_KeyDown(KeyCode, Shift);
        KeyCode = 0;
    });
    QObject::connect(editor, &ui::EventosEditor::KeyPress, &d,
                     [&d](int& KeyAscii) { KeyAscii = d.txtEdit_KeyPress(KeyAscii); });
    QObject::connect(d.BotonLlenar, &QAction::triggered, &d, [&d] { d.Toolbar1_ButtonClick(1); });
    QObject::connect(d.BotonBlanquear, &QAction::triggered, &d, [&d] { d.Toolbar1_ButtonClick(2); });
    QObject::connect(d.CmdAceptar, &QPushButton::clicked, &d, [&d] { d.CmdAceptar_Click(); });
    QObject::connect(d.CmdCancelar, &QPushButton::clicked, &d, [&d] { d.CmdCancelar_Click(); });
}

}  // namespace vouchers::lotes
