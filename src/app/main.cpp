// quendaril: the item master. For now it connects as the launch parameter
// string says (or through the login dialog) and shows what it connected to.
#include <QApplication>

#include <string>

#include "app/launch.h"
#include "app/placeholder_window.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/ui/operator.h"
#include "platform/ui/qt_operator.h"
#include "platform/util/launch_keys.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quendaril"));

    const std::string commandLine = platform::CommandLineText(argc, argv);
    const quendaril::LaunchSettings launch = quendaril::ReadLaunchSettings(commandLine);

    // The database login is named like the database and has its name as password;
    // the launch user belongs to the application.
    database::DB_Dll& db = database::gDBPrincipal();
    db.gServidor = launch.server;
    db.gDBName = launch.dbName;
    db.gUsuario = launch.dbName;
    db.gUserPassWord = launch.dbName;
    database::gUsuarioSistema() = launch.usuario;
    database::gClaveSistema() = launch.password;
    const bool askLogin = launch.server.empty() || launch.usuario.empty();
    db.OpenServerADODB(askLogin, ado::adUseClient);
    if (!db.gOpenFlag) {
        database::LiberaInstancias();
        return 1;
    }

    quendaril::PlaceholderWindow window(launch, db.gCnn);
    window.show();
    const int code = app.exec();
    database::LiberaInstancias();
    return code;
}
