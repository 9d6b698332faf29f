// The text of a PDF file as pdftotext lays it out ("" when it cannot be read).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace testsupport {

inline std::string TextoDelPdf(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
}

}  // namespace testsupport
