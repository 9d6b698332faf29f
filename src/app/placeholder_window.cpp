/*
 * Builds a window of selectable text lines from the launch settings and one live row count. The
 * count runs synchronously inside the constructor, which is the only place the connection is used;
 * it is not kept. A database error is shown as text in its line, so the window still opens.
 */
#include "app/placeholder_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quendaril {
namespace {

// Rows of the configuration table, or why they could not be counted.
QString ConfigurationRows(const ado::Connection& connection) {
    // Catches vb::Error alone; an exception of another type would leave through the constructor.
    try {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS CANTIDAD FROM TA_CONFIGURACION", connection);
        const std::string count = rs("CANTIDAD").GetValue().AsText();
        rs.Close();
        return QString::fromStdString(count);
    } catch (const vb::Error& e) {
        return QStringLiteral("no se pudo leer (%1)").arg(QString::fromStdString(e.Description()));
    }
}

}  // namespace

PlaceholderWindow::PlaceholderWindow(const LaunchSettings& launch, const ado::Connection& connection) {
    setWindowTitle(QStringLiteral("Artículos"));
    auto* layout = new QVBoxLayout(this);
    // The window is the labels' parent, so Qt deletes them with it.
    auto line = [&](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    };
    line(QStringLiteral("Las ventanas de artículos todavía no están construidas."));
    line(QStringLiteral("Servidor: %1").arg(QString::fromStdString(launch.server)));
    line(QStringLiteral("Base de datos: %1").arg(QString::fromStdString(launch.dbName)));
    line(QStringLiteral("Usuario: %1").arg(QString::fromStdString(launch.usuario)));
    line(QStringLiteral("Filas de TA_CONFIGURACION: %1").arg(ConfigurationRows(connection)));
    layout->addStretch();
    resize(480, 200);
}

}  // namespace quendaril
