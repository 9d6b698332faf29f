// The FTP window's kept settings and the attribute text of its list.
#include <QDir>
#include <QFile>
#include <QSettings>

#include "items/pictures/ftp/frm_main_ftp.h"
#include "platform/suite/util_general.h"
#include "platform/util/paths.h"
#include "platform/util/private_file.h"
#include "platform/vb/error.h"

namespace items::ftp {

// Gives each of nine flags a three-character slot in fixed order, so the text is always 27
// characters long. A set flag shows its letter and a clear one a dash: Archive and ReadOnly alone
// give " A  -  -  -  -  -  R  -  - ".
std::string TextoAtributos(const cDirItem& e) {
    const std::pair<bool, const char*> marcas[] = {
        {e.Archive, " A "}, {e.Compressed, " C "}, {e.Directory, " D "}, {e.Hidden, " H "}, {e.Normal, " N "},
        {e.Offline, " O "}, {e.ReadOnly, " R "},   {e.System, " S "},    {e.Temporary, " T "},
    };
    std::string texto;
    for (const auto& [puesto, marca] : marcas) texto += puesto ? marca : " - ";
    return texto;
}

std::string ArchivoAjustesFtp() { return platform::ConfigFolder() + "SWFTPCliente.conf"; }

// A missing file or key reads as an empty text, so server and user are then simply empty.
AjustesFtp LeeAjustesFtp() {
    QSettings s(QString::fromStdString(ArchivoAjustesFtp()), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Settings"));
    AjustesFtp a;
    a.Server = s.value(QStringLiteral("Server")).toString().toStdString();
    a.User = s.value(QStringLiteral("User")).toString().toStdString();
    // A vb::Error here costs the password alone: server and user are already read and are still
    // returned.
    try {
        a.Password = platform::suite::gUtilGeneral().Desencripta(s.value(QStringLiteral("Password")).toString().toStdString());
    } catch (const vb::Error&) {
        a.Password.clear();  // not enciphered: typed again
    }
    return a;
}

void GrabaAjustesFtp(const AjustesFtp& a) {
    const std::string ruta = ArchivoAjustesFtp();
    // The folder has to exist before the file can be created in it; mkpath also succeeds when it
    // is already there.
    QDir().mkpath(QString::fromStdString(platform::ConfigFolder()));
    // Owner-only from its first byte; later writes keep the permissions.
    platform::TouchPrivateFile(ruta);
    {
        // The object lives in its own block so that it has written and is destroyed before the
        // permissions are set below.
        QSettings s(QString::fromStdString(ruta), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Settings"));
        s.setValue(QStringLiteral("Server"), QString::fromStdString(a.Server));
        s.setValue(QStringLiteral("User"), QString::fromStdString(a.User));
        s.setValue(QStringLiteral("Password"),
                   QString::fromStdString(platform::suite::gUtilGeneral().Encripta(a.Password)));
        s.endGroup();
        s.sync();
    }
    QFile::setPermissions(QString::fromStdString(ruta), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace items::ftp
