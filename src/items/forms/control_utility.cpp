/*
 * Finds, reads, writes, clears and fills the controls of an item window, and moves the focus
 * between them. A control is recognised by an object name such as "txtFields(3)" or by the column
 * in its DataField property, so renaming one in a window breaks these lookups. Clearing and
 * filling both write through PonTextoControl, which holds the rules for length limits and
 * unchanged texts. Nothing is remembered between calls.
 */
#include "items/forms/control_utility.h"

#include <QTabWidget>
#include <algorithm>
#include "platform/util/regional.h"
#include "platform/util/text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>


namespace items {

// The prefix includes the parenthesis, so that "txtFields" does not also match an array whose name
// merely begins the same. Only QLineEdit members are searched, and the first match is returned.
QLineEdit* CampoPorColumna(const QWidget& ventana, const std::string& arreglo, const std::string& columna) {
    const QString prefijo = QString::fromStdString(arreglo) + "(";
    for (QLineEdit* campo : ventana.findChildren<QLineEdit*>()) {
        if (!campo->objectName().startsWith(prefijo)) continue;
        const std::string enlazada = campo->property("DataField").toString().toStdString();
        if (platform::text::IEquals(enlazada, columna)) return campo;
    }
    return nullptr;
}

int IndiceDeControl(const QWidget& control) {
    const QString nombre = control.objectName();
    const int abre = nombre.indexOf('(');
    if (abre < 0 || !nombre.endsWith(')')) return -1;
    bool ok = false;
    // For "txtFields(3)" the parenthesis is at 9 and the length is 12, so one character is taken
    // from position 10. "txtFields()" leaves an empty text, which fails to convert and gives -1.
    const int n = nombre.mid(abre + 1, nombre.size() - abre - 2).toInt(&ok);
    return ok ? n : -1;
}

// A null pointer or another kind of control gives an empty text, as the casts then yield null.
std::string TextoControl(const QWidget* control) {
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text().toStdString();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText().toStdString();
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text().toStdString();
    return {};
}

void PonTextoControl(QWidget* control, const std::string& texto) {
    const QString t = QString::fromStdString(texto);
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        // A text written by code is kept whole, as the field's limit only
        // holds what is typed: a stored value longer than the design limit
        // would otherwise come back cut, and be saved so.
        if (e->maxLength() < t.size()) e->setMaxLength(static_cast<int>(t.size()));
        // Writing an equal text again would move the cursor and drop the undo history, so it is
        // skipped.
        if (e->text() != t) e->setText(t);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
        if (p->toPlainText() != t) p->setPlainText(t);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setText(t);
    }
}



void LimpiarVentana(QWidget& ventana, int opcion) {
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        const QString nombre = w->objectName();
        if (nombre.startsWith("txtFields(")) {
            if (opcion == 1 && nombre == "txtFields(0)") continue;
            PonTextoControl(w, "");
        } else if (nombre.startsWith("lblDesc(")) {
            PonTextoControl(w, "");
        }
    }
}

// The start index skips the place of element 0, whatever its name, whereas LimpiarVentana goes by
// the name txtFields(0).
void LimpiarCampos(const std::vector<QWidget*>& txtFields, const std::vector<QLabel*>& lblDesc, int opcion) {
    for (size_t i = opcion == 1 ? 1 : 0; i < txtFields.size(); ++i)
        if (txtFields[i]) PonTextoControl(txtFields[i], "");
    for (QLabel* l : lblDesc)
        if (l) PonTextoControl(l, "");
}

void LlenarCampos(const std::vector<QWidget*>& campos, const ado::Recordset& rs,
                  const std::function<std::string(const QWidget*)>& columnaDe) {
    // Without a current row the fields keep their texts; a caller that wants them empty has to
    // clear them first.
    if (rs.State() != ado::adStateOpen || rs.Eof() || rs.Bof()) return;
    const ado::Fields f = rs.GetFields();
    for (QWidget* campo : campos) {
        if (!campo) continue;
        const auto i = f.IndexOf(columnaDe(campo));
        // A field bound to a column that the row lacks also keeps what it shows.
        if (!i) continue;
        const ado::Value v = f[*i].GetValue();
        std::string texto = platform::text::Trim(v.AsText());
        // A number with the station's decimal sign.
        if (v.type() == ado::Value::Type::Double || v.type() == ado::Value::Type::Currency)
            std::replace(texto.begin(), texto.end(), '.', platform::RegionalEstacion().separadorDecimal);
        PonTextoControl(campo, texto);
    }
}

// The numbers are virtual key codes, not Qt::Key values: 13 Enter, 27 Escape, 38 Up, 40 Down.
bool EsTeclaNavegacion(int keyCode, bool enEditor) {
    return keyCode == 13 || (enEditor && (keyCode == 27 || keyCode == 38 || keyCode == 40));
}

void MuestraPaginasDe(QWidget& control) {
    for (QWidget* w = &control; w && !w->isWindow(); w = w->parentWidget()) {
        // QTabWidget keeps its pages in an inner stack, so the tab widget is the page's
        // grandparent. The walk goes on up to the window, which also brings the outer pages of
        // nested tabs forward; a disabled page is not selected.
        QWidget* pila = w->parentWidget();
        auto* tabs = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0 && tabs->isTabEnabled(tabs->indexOf(w))) tabs->setCurrentWidget(w);
    }
}

void AvanzarFoco(QWidget& desde) {
    QWidget* siguiente = desde.nextInFocusChain();
    // The focus chain is a ring: coming back to desde means that no other control can take the
    // focus, and it then stays where it is.
    while (siguiente && siguiente != &desde &&
           (!(siguiente->focusPolicy() & Qt::TabFocus) || !siguiente->isEnabled() || !siguiente->isVisible()))
        siguiente = siguiente->nextInFocusChain();
    if (siguiente && siguiente != &desde) siguiente->setFocus(Qt::TabFocusReason);
}

void FiltroGeneralTeclas(const QWidget&, int&) {}

std::string SeparadorDecimal() {
    return std::string(1, platform::RegionalEstacion().separadorDecimal);
}

}  // namespace items
