// The Tag of a control (the table a code field refers to, "FECHA" for a date
// field), kept as the widget's dynamic property "Tag".
#pragma once

#include <QWidget>

#include <string>

namespace controls::codesearch {

inline std::string TagDe(const QObject& w) { return w.property("Tag").toString().toStdString(); }
inline void PonTag(QObject& w, const std::string& tag) { w.setProperty("Tag", QString::fromStdString(tag)); }

}  // namespace controls::codesearch
