// quendaril: the item master. The start-up routine Main connects and logs the
// user in and opens the item window: on an ordinary start the program then
// lives while the window is open (its unload ends the run); started by another
// program, the window was shown modally and the run ends when Main returns.
#include <QApplication>

#include "app/articulos.h"
#include "lookup/lookup_startup.h"
#include "platform/ui/fonts.h"
#include "platform/util/launch_keys.h"
#include "session/startup.h"
#include "session/theme.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quendaril"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ui::InstalaFuentePrograma();

    session::InstalaTema();  // windows shown from here on (reconnection, notices) take the theme
    session::LineaComando() = platform::CommandLineText(argc, argv);
    lookup::InstalaPreparacionConsultas();  // start-up sets up the lookup engine through it

    if (!quendaril::Main()) return 0;
    return app.exec();
}
