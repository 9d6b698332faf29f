/*
 * Both lookups rely on object names of the form "array(index)": one filters the window's line
 * edits by the array part before comparing columns, the other parses the index.
 */
#include "items/window/util_controles.h"
#include "platform/util/text.h"

#include <QLineEdit>
#include <QVariant>


namespace items {

QLineEdit* CampoPorColumna(const QWidget& ventana, const std::string& arreglo, const std::string& columna) {
    // The parenthesis closes the array name, so a longer name with the same beginning does not
    // match.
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
    // In "txtFields(12)" abre is 9 and the size 13, so two characters are taken from position 10.
    const int n = nombre.mid(abre + 1, nombre.size() - abre - 2).toInt(&ok);
    return ok ? n : -1;
}

}  // namespace items
