/*
 * Judges whether a file is a program by tests in rising order of cost: the executable permission,
 * the ending of the name, then the type database. The first test that says yes settles it.
 */
#include "platform/util/program_file.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QString>

namespace platform {
namespace {

constexpr const char* kProgramTypes[] = {
    "application/x-desktop",         "application/x-executable",         "application/x-sharedlib",
    "application/x-pie-executable",  "application/x-shellscript",        "application/x-ms-dos-executable",
    "application/x-msdownload",      "application/x-msi",                "application/x-ms-shortcut",
    "application/x-bat",             "application/x-java-archive",       "application/x-appimage",
    "application/vnd.microsoft.portable-executable",
};

// Endings the opener may run even where the type database does not know them.
constexpr const char* kProgramEndings[] = {"desktop", "exe", "com", "bat", "cmd", "msi", "scr", "pif", "lnk",
                                           "vbs",     "jar", "sh",  "run", "bin", "appimage", "kdesktop"};

// inherits also accepts types derived from a listed one, so the list need not name each variant.
bool IsProgramType(const QMimeType& type) {
    if (!type.isValid()) return false;
    for (const char* name : kProgramTypes)
        if (type.inherits(QLatin1String(name))) return true;
    return false;
}

}  // namespace

bool IsProgramFile(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    if (file.isExecutable()) return true;
    // suffix is the part after the last dot: "informe.pdf.sh" gives "sh".
    const QString ending = file.suffix();
    for (const char* e : kProgramEndings)
        if (ending.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
    const QMimeDatabase types;
    // The name is tried first and needs no file on disk. Reading the content requires an existing
    // regular file, and catches a script named like a document.
    return IsProgramType(types.mimeTypeForFile(file, QMimeDatabase::MatchExtension)) ||
           (file.isFile() && IsProgramType(types.mimeTypeForFile(file, QMimeDatabase::MatchContent)));
}

}  // namespace platform
