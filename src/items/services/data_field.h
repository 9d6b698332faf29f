// The column a control is bound to: its dynamic property "DataField", and the
// member of a control array bound to a column, letter case ignored.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace items {

// The control's "DataField" property.
std::string DataFieldDe(const QWidget* control);

// Field lookup: the index in `arreglo` of the element whose DataField equals
// `columna`, letter case ignored; -1 when none (null elements are skipped).
bool DataFieldIgual(const QWidget* control, const std::string& columna);
template <class T>
int IndiceDeCampo(const std::vector<T*>& arreglo, const std::string& columna) {
    for (size_t i = 0; i < arreglo.size(); ++i)
        if (arreglo[i] && DataFieldIgual(arreglo[i], columna)) return static_cast<int>(i);
    return -1;
}

}  // namespace items
