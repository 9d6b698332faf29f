// quendaril: the item master. The start-up connection sequence connects and
// logs the user in (from the launch parameter string, or through the login
// dialog); then the standard item window opens, and closing it ends the run.
#include <QApplication>

#include <string>

#include "app/launch.h"
#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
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

    // The window's unload ends the run (FinalizaAplicacion, then the program's end).
    auto* ventana = new items::ventana::FrmMA_Articulos;
    ventana->Form_Load();
    ventana->show();
    return app.exec();
}
