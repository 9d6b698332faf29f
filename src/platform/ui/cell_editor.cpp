/*
 * Turns a line edit into an in-place editor for a grid cell. A filter object on the line edit
 * reports keys and focus changes as signals whose handlers may rewrite the key, while free
 * functions open the editor over the current cell, store its text back and move the row. The text
 * goes to whichever cell is current at that moment, so it has to be stored before Row or Col
 * changes.
 */
#include "platform/ui/cell_editor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/pending_events.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"

namespace platform::ui {

EventosEditor::EventosEditor(QLineEdit* editor) : QObject(editor), editor_(editor) {
    setObjectName("EventosEditor");
    editor->installEventFilter(this);
}

bool EventosEditor::eventFilter(QObject* obj, QEvent* e) {
    if (obj != editor_) return false;
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            int codigo = KeyCodeOf(*k);
            if (codigo != 0) {
                // codigo is passed by reference: when a directly connected handler writes 0, the
                // key reaches neither KeyPress nor the line edit.
                emit KeyDown(codigo, ShiftOf(*k));
                if (codigo == 0) return true;
            }
            int ascii = KeyAsciiOf(*k);
            if (ascii == 0) return false;
            const int tecleado = ascii;
            emit KeyPress(ascii);
            if (ascii == 0) return true;
            // The handler changed the character: the new one is inserted here and the original
            // event stopped, or both would appear. A replacement below 32 types nothing.
            if (ascii != tecleado) {
                if (ascii >= 32) editor_->insert(QString(QChar(ascii)));
                return true;
            }
            return false;
        }
        case QEvent::FocusIn: emit GotFocus(); return false;
        case QEvent::FocusOut: emit LostFocus(); return false;
        default: return false;
    }
}

EventosEditor* EventosDe(QLineEdit* editor) {
    // The search uses the name set in the constructor, so repeated calls share one filter and a
    // key is not signalled twice.
    if (auto* e = editor->findChild<EventosEditor*>("EventosEditor", Qt::FindDirectChildrenOnly)) return e;
    return new EventosEditor(editor);
}

void AbreEditorEnCelda(FlexGrid& grilla, QLineEdit& editor, int keyAscii, const std::function<void()>& propiedades) {
    if (keyAscii >= 0 && keyAscii <= 32)
        editor.setText(QString::fromStdString(grilla.Text()));
    else
        editor.setText(QString(QChar(keyAscii)));
    editor.end(false);
    const double x = PixelsToTwips(grilla.x()), y = PixelsToTwips(grilla.y());
    editor.setGeometry(RectTwips(x + static_cast<double>(grilla.CellLeft()), y + static_cast<double>(grilla.CellTop()),
                                 static_cast<double>(grilla.CellWidth()), static_cast<double>(grilla.CellHeight())));
    editor.raise();
    editor.show();
    if (propiedades) propiedades();
    DesplazaSiCortada(grilla);
    editor.setFocus();
}

void DesplazaSiCortada(FlexGrid& grilla) {
    if (grilla.CellTop() + grilla.CellHeight() > grilla.Height())
        grilla.SetTopRow(std::min(grilla.TopRow() + 1, grilla.Rows() - 1));
}

bool GuardaEditorEnCelda(FlexGrid& grilla, QLineEdit& editor) {
    if (editor.isHidden()) return false;
    grilla.SetText(editor.text().toStdString());
    editor.hide();
    return true;
}

void DevuelveFocoAGrilla(FlexGrid& grilla) {
    grilla.setFocus();
    platform::ui::DejaCorrerEventos();
}

void CancelaEditor(FlexGrid& grilla, QLineEdit& editor) {
    editor.hide();
    grilla.setFocus();
}

void PasaAFilaSiguiente(FlexGrid& grilla, int col) {
    if (grilla.Row() < grilla.Rows() - 1) {
        grilla.SetRow(grilla.Row() + 1);
    } else {
        grilla.AddItem("");
        // Rows() already counts the added row: a grid of 5 rows now has 6, and row 5 becomes
        // current.
        grilla.SetRow(grilla.Rows() - 1);
    }
    grilla.SetCol(col);
}

bool MueveFilaConFlecha(FlexGrid& grilla, int keyCode, int colAbajo) {
    if (keyCode != vbKey::Up && keyCode != vbKey::Down) return false;
    DevuelveFocoAGrilla(grilla);
    if (keyCode == vbKey::Up) {
        if (grilla.Row() > grilla.FixedRows()) grilla.SetRow(grilla.Row() - 1);
    } else if (grilla.Row() < grilla.Rows() - 1) {
        grilla.SetRow(grilla.Row() + 1);
        grilla.SetCol(colAbajo);
    }
    return true;
}

int TeclaSeparadorDecimal(int keyAscii, const std::string& texto, char sep) {
    if (keyAscii != ',' && keyAscii != '.') return keyAscii;
    // With `sep` as ',', a '.' typed after "12" becomes ',', but after "12,5" it gives 0.
    if (platform::text::Trim(texto).find(sep) != std::string::npos) return 0;
    return static_cast<unsigned char>(sep);
}

}  // namespace platform::ui
