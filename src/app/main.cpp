// quendaril: the item master. The start-up connection sequence connects and
// logs the user in (from the launch parameter string, or through the login
// dialog); until the item windows exist a placeholder window shows what it
// connected to, and closing it ends the session.
#include <QApplication>

#include <string>

#include "app/launch.h"
#include "app/placeholder_window.h"
#include "database/db_dll.h"
#include "lookup/lookup_startup.h"
#include "platform/util/launch_keys.h"
#include "session/startup.h"
#include "session/theme.h"
#include "session/user_check.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quendaril"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    QApplication::setQuitOnLastWindowClosed(false);

    session::InstalaTema();  // windows shown from here on (reconnection, notices) take the theme
    session::LineaComando() = platform::CommandLineText(argc, argv);
    lookup::InstalaPreparacionConsultas();  // start-up sets up the lookup engine through it
    std::string connString;
    // Ends the program itself when the connection or the login fails.
    session::VerificaConexion(false, "", connString, 3);

    int code = 0;
    {
        quendaril::PlaceholderWindow window(quendaril::CurrentLaunchSettings(), database::gDBPrincipal().gCnn);
        QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
        window.show();
        code = app.exec();
    }
    session::FinalizaAplicacion();
    return code;
}
