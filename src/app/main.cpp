// quendaril: the item master. For now it connects as the launch parameter
// string says and shows what it connected to.
#include <QApplication>

#include <iostream>
#include <string>

#include "app/launch.h"
#include "app/placeholder_window.h"
#include "platform/ado/ado.h"
#include "platform/ui/operator.h"
#include "platform/ui/qt_operator.h"
#include "platform/util/launch_keys.h"

namespace {

// The connection failure as the operator sees it, from the first provider error.
std::string ConnectionFailureText(const ado::Connection& connection, const vb::Error& error,
                                  const quendaril::LaunchSettings& launch) {
    const std::string cr = "\r", crlf = "\r\n";
    std::string sqlState, description = error.Description();
    long number = error.Number(), native = 0;
    if (const ado::Errors& errors = connection.GetErrors(); errors.Count() > 0) {
        sqlState = errors[0].sqlState;
        number = errors[0].number;
        description = errors[0].description;
        native = errors[0].nativeError;
    }
    return " Estado de Sql: " + sqlState + cr + "Numero de Error: " + std::to_string(number) + cr +
           "Descripcion: " + description + cr + "Codigo Nativo: " + std::to_string(native) + cr + crlf +
           "Nombre de Proceso: " + QCoreApplication::applicationName().toStdString() + cr + crlf + crlf +
           "1. Verifique el Usuario, contrasena y base de datos" + crlf +
           "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, por ejemplo : " +
           launch.server + "\\KEMARED" + crlf + "3. Verifique si el inicio de sesion para el usuario " +
           launch.dbName + " existe";
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quendaril"));

    const std::string commandLine = platform::CommandLineText(argc, argv);
    const quendaril::LaunchSettings launch = quendaril::ReadLaunchSettings(commandLine);

    ado::Connection connection;
    connection.SetConnectionTimeout(3);
    connection.SetCursorLocation(ado::adUseClient);
    try {
        connection.Open(quendaril::MainConnectionString(launch));
    } catch (const vb::Error& e) {
        const std::string text = ConnectionFailureText(connection, e, launch);
        try {
            platform::ui::MsgBox(text, platform::ui::vbCritical, " Error de Conexion a Base de Datos");
        } catch (const platform::ui::NoOperatorError&) {
            std::cerr << platform::ui::BoxText(text).toStdString() << std::endl;  // no screen to show it on
        }
        return 1;
    }

    quendaril::PlaceholderWindow window(launch, connection);
    window.show();
    return app.exec();
}
