#include "platform/ui/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <utility>

namespace platform::ui {

QStringList FamiliasDelPrograma() {
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Carlito"),
            QStringLiteral("DejaVu Sans")};
}

QString FamiliaDelPrograma() {
    const QStringList instaladas = QFontDatabase::families();
    // List order decides: with only Arimo and DejaVu Sans installed, Arimo wins, returned in the
    // list's spelling.
    for (const QString& f : FamiliasDelPrograma())
        if (instaladas.contains(f, Qt::CaseInsensitive)) return f;
    return {};
}

void InstalaFuentePrograma(double puntos) {
    const QString familia = FamiliaDelPrograma();
    // With no candidate installed, the font, its size and the substitutions all stay as they were.
    if (familia.isEmpty()) return;
    // Segoe UI, the theme's font, is narrower than Arial: Carlito's widths come
    // closest; the older sans-serif faces take Arial's.
    const QStringList angostas = {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    const std::pair<const char*, QStringList> sustitutos[] = {
        {"Segoe UI", angostas},          {"Calibri", angostas},
        {"MS Sans Serif", FamiliasDelPrograma()}, {"Microsoft Sans Serif", FamiliasDelPrograma()},
        {"Tahoma", FamiliasDelPrograma()}, {"Arial", FamiliasDelPrograma()}, {"Verdana", FamiliasDelPrograma()},
    };
    // A family that is really installed keeps its own face.
    for (const auto& [windows, familias] : sustitutos)
        if (!QFontDatabase::families().contains(QString::fromLatin1(windows), Qt::CaseInsensitive))
            QFont::insertSubstitutions(QString::fromLatin1(windows), familias);
    QFont f(familia);
    f.setPointSizeF(puntos);
    QApplication::setFont(f);
}

}  // namespace platform::ui
