// The text of a PDF file as `pdftotext -layout` reads it (empty when it reads
// nothing), for tests of printed reports.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace testsupport {

inline std::string TextoDePdf(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return p.readAllStandardOutput().toStdString();
}

}  // namespace testsupport
