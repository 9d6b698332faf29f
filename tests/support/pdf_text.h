// The text of a PDF file as pdftotext lays it out ("" when it cannot be read),
// and the texts of the report engine's previews, read while each is open (the
// engine removes a preview's PDF when its window closes).
#pragma once

#include <QDialog>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>
#include <string>

#include "platform/report/report_preview.h"

namespace testsupport {

inline std::string TextoDelPdf(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
}

// The previews' texts seen so far, by their PDF file.
inline std::map<std::string, std::string>& TextosDeVistas() {
    static std::map<std::string, std::string> textos;
    return textos;
}

// For a modal hook of "frmVistaPrevia": keeps the text of the preview's PDF.
inline void GuardaTextoDeVista(QDialog& d) {
    if (const auto* vista = qobject_cast<platform::report::VistaPrevia*>(&d))
        TextosDeVistas()[vista->Archivo()] = TextoDelPdf(vista->Archivo());
}

// The text of the preview whose PDF was `archivo` ("" when none was kept).
inline std::string TextoDeVista(const std::string& archivo) {
    const auto t = TextosDeVistas().find(archivo);
    return t == TextosDeVistas().end() ? std::string() : t->second;
}

}  // namespace testsupport
