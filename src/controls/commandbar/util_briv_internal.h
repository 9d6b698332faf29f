// Small helpers shared by the side bar's source files.
#pragma once

#include <QString>

#include <string>

#include "platform/ado/value.h"

namespace controls::briv {

// The suite's Trim: blanks only.
inline QString Trim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

inline QString UKey(const QString& s) { return Trim(s).toUpper(); }

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// A Single as the stored form and the properties keep it.
inline double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

// Variant conversions as the suite's CInt / CLng / CSng do (vb::Error 13 when
// the value is not a number, 6 when it does not fit).
int ToInteger(const ado::Value& v);
long ToLong(const ado::Value& v);
double ToSingle(const ado::Value& v);

inline const QChar kNoBreakSpace(0x00A0);
inline const QString kBullet = QString(QChar(0x2022));

}  // namespace controls::briv
