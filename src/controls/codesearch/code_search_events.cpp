// BusquedaCodigo: keyboard and mouse.
#include <QKeyEvent>
#include <QListWidget>

#include "controls/codesearch/catalogue.h"
#include "controls/codesearch/code_search.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

namespace controls::codesearch {

using platform::text::Trim;
namespace vbKey = platform::ui::vbKey;

// Turns keys and clicks into searches or into a result. Keys for the text and the list pass
// through eventFilter, where PreviaTecla sees them first: it acts on Escape but returns false, so
// the key still goes on. Edits reach TxtBusqueda_Change, which stores Buscar and calls Busqueda.
// Every way out ends in ObtieneCodigo, with true for the typed text and false for the chosen line,
// or in AltaDirecta when the user agrees to add a row.
bool BusquedaCodigo::PreviaTecla(int keyCode) {
    if (keyCode != vbKey::Escape) return false;
    TxtBusqueda->clear();
    Buscar.clear();
    ObtieneCodigo(true);
    return false;  // the key goes on to the control that has the focus
}

void BusquedaCodigo::keyPressEvent(QKeyEvent* e) {
    if (PreviaTecla(platform::ui::KeyCodeOf(*e))) return;
    QWidget::keyPressEvent(e);
}

bool BusquedaCodigo::eventFilter(QObject* obj, QEvent* e) {
    if (obj == TxtBusqueda && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = platform::ui::KeyCodeOf(*k);
        PreviaTecla(code);  // key preview
        // Moves to the list and makes its first line current, so Enter has a line to take. With
        // the calendar open the key stays with the text.
        if (code == vbKey::Down && !Calendar->isVisible()) {  // key down
            LstBusqueda->setFocus();
            if (LstBusqueda->count() > 0) LstBusqueda->setCurrentRow(0);
            return true;
        }
        const int ascii = platform::ui::KeyAsciiOf(*k);
        if (ascii == 0) return false;  // no key character: editing keys go to the box
        return TxtBusqueda_KeyPress(ascii);
    }
    if (obj == LstBusqueda && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (PreviaTecla(platform::ui::KeyCodeOf(*k))) return true;
        if (platform::ui::KeyAsciiOf(*k) == 13) {
            ObtieneCodigo(false);
            return true;
        }
    }
    // Backspace in the list shortens the search text while the focus stays on the list: "YERBA"
    // becomes "YERB". Empty text is left alone.
    if (obj == LstBusqueda && e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (platform::ui::KeyCodeOf(*k) == vbKey::Back) {
            const std::string t = Trim(TxtBusqueda->text().toStdString());
            if (!t.empty()) TxtBusqueda->setText(QString::fromStdString(t.substr(0, t.size() - 1)));
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

bool BusquedaCodigo::TxtBusqueda_KeyPress(int keyAscii) {
    if (keyAscii == 13) {
        EnterEnTexto();
        return true;
    }
    if (keyAscii == 27) {
        TxtBusqueda->clear();
        ObtieneCodigo(true);
        return true;
    }
    // ClsDatosOk takes the key by reference and can set it to 0 to refuse it; 0 is then reported
    // as consumed, and the character never reaches the text.
    int k = keyAscii;
    ClsDatosOk(*TxtBusqueda, k);
    return k == 0;
}

void BusquedaCodigo::EnterEnTexto() {
    // A new row is offered only when the plus image is on, the list is empty and the text is
    // longer than four characters: "YERBA" qualifies, "YERB" does not. isHidden looks at the
    // image's own state, whether or not its parents are on screen.
    if (imgMas->isHidden() || LstBusqueda->count() > 0 || Trim(TxtBusqueda->text().toStdString()).size() <= 4) {
        ObtieneCodigo(true);
        return;
    }
    const int r = platform::ui::MsgBox(NombreCorto(tabla_) + "\r\nDesea dar de alta un registro nuevo?",
                                       platform::ui::vbYesNo, "Aviso al operador");
    if (r == platform::ui::vbYes) AltaDirecta();
    else ObtieneCodigo(true);
}

void BusquedaCodigo::TxtBusqueda_Change() {
    // Buscar has to be set first, as Busqueda works from it.
    Buscar = TxtBusqueda->text().toStdString();
    CodigoNoConfirmado = Buscar;
    Busqueda();
}

void BusquedaCodigo::TxtBusqueda_GotFocus() {
    const int largo = TxtBusqueda->text().size();
    if (!Calendar->isVisible()) TxtBusqueda->setCursorPosition(largo);
    else TxtBusqueda->setCursorPosition(selStartInicial_ <= largo ? static_cast<int>(selStartInicial_) : largo);
}

void BusquedaCodigo::LstBusqueda_Click() {
    const int fila = LstBusqueda->currentRow();
    if (fila < 0) return;
    // Writing the description into the text would count as an edit and start a search over the
    // list just clicked. The flag has to be raised before setText, and an unchanged text raises no
    // signal, so a flag left up would swallow the next real search.
    omitirBusqueda_ = true;
    const QString nuevo = QString::fromStdString(DescripcionDeLinea(fila));
    if (TxtBusqueda->text() == nuevo) omitirBusqueda_ = false;  // no change, no search to skip
    TxtBusqueda->setText(nuevo);
}

void BusquedaCodigo::IMGOK_Click() {
    const int fila = LstBusqueda->currentRow();
    const auto* item = fila >= 0 ? LstBusqueda->item(fila) : nullptr;
    // A row can be current without being selected; such a row is not taken, and the typed text is
    // handled as if Enter had been pressed.
    if (item && item->isSelected() && !Trim(item->text().toStdString()).empty()) ObtieneCodigo(false);
    else EnterEnTexto();
}

void BusquedaCodigo::ImgX_Click() {
    TxtBusqueda->clear();
    ObtieneCodigo(true);
}

}  // namespace controls::codesearch

