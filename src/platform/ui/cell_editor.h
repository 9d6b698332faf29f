// The events of a text box as the suite's handlers receive them: KeyDown with
// the key code and shift state, KeyPress with the key character, GotFocus and
// LostFocus. Used for the in-place editors that open over a grid's cell, whose
// common steps follow: what the windows with editable grids share, each grid
// keeping only its own rules (which cell opens, where Enter goes).
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QLineEdit;

namespace platform::ui {

class EventosEditor : public QObject {
    Q_OBJECT
public:
    explicit EventosEditor(QLineEdit* editor);

signals:
    // A handler that sets the code to 0 swallows the key.
    void KeyDown(int& KeyCode, int Shift);
    // 0 swallows the key; another character is typed in place of the one pressed.
    void KeyPress(int& KeyAscii);
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QLineEdit* editor_;
};

// The editor's events (made on first use, owned by the editor).
EventosEditor* EventosDe(QLineEdit* editor);

class FlexGrid;

// Opens the editor over the grid's current cell. A typed character above 32
// (or below 0) becomes its whole text with the caret after it; a double click
// (32), a space, Enter or another control character opens it with the cell's
// text, caret at the end. The editor is laid over the cell and shown, then
// `propiedades` binds it to the column; when the cell's bottom lies below the
// grid's height the grid scrolls one row; last the editor takes the focus.
void AbreEditorEnCelda(FlexGrid& grilla, QLineEdit& editor, int keyAscii,
                       const std::function<void()>& propiedades = {});
// When the current cell's bottom lies below the grid's height, one row down.
void DesplazaSiCortada(FlexGrid& grilla);
// A visible editor's text into the grid's current cell, and the editor hidden
// (the grid's GotFocus and LeaveCell). False when the editor was hidden.
bool GuardaEditorEnCelda(FlexGrid& grilla, QLineEdit& editor);
// The grid takes the focus and pending events run: its focus handler stores
// the editor's text before the current cell moves.
void DevuelveFocoAGrilla(FlexGrid& grilla);
// Escape: the editor hidden first, so the grid's focus handler stores nothing.
void CancelaEditor(FlexGrid& grilla, QLineEdit& editor);
// The next row, added at the end when the current one is the last, at column `col`.
void PasaAFilaSiguiente(FlexGrid& grilla, int col);
// Up or Down in an open editor: the grid takes the focus (storing the text)
// and the current row moves one up, or one down to column `colAbajo`; nothing
// moves past the first or last row. False, and nothing done, for another key.
bool MueveFilaConFlecha(FlexGrid& grilla, int keyCode, int colAbajo);
// The separator rule of a number being typed: "," and "." become the decimal
// separator `sep`, or 0 (dropped) when the trimmed text holds it already;
// every other character passes.
int TeclaSeparadorDecimal(int keyAscii, const std::string& texto, char sep);

}  // namespace platform::ui
