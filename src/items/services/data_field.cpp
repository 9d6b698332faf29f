/*
 * Reads a control's dynamic property as UTF-8 text and compares it with a column name; a null
 * control counts as an empty name.
 */
#include "items/services/data_field.h"

#include <QVariant>
#include <QWidget>

#include "platform/util/text.h"

namespace items {

std::string DataFieldDe(const QWidget* control) {
    return control ? control->property("DataField").toString().toStdString() : std::string();
}

bool DataFieldIgual(const QWidget* control, const std::string& columna) {
    return platform::text::IEquals(DataFieldDe(control), columna);
}

}  // namespace items
