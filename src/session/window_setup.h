// The common set-up of a window while it loads: the suite's icon and toolbar
// style (ConfiguraIconoFormulario) and the standard status bar with the
// connection, the user, the cash register and the program version
// (ConfiguraBarraEstado).
#pragma once

#include <string>
#include <vector>

#include <QStatusBar>
#include <QString>

class QLabel;
class QWidget;

namespace session {

// A status bar of panels, each addressed by its position (1 …) or its key. A
// panel shows a text with a tooltip; its width is a number of pixels.
class BarraEstado : public QStatusBar {
    Q_OBJECT

public:
    explicit BarraEstado(QWidget* parent = nullptr);

    // Adds a panel at the end; an empty key gives a panel reached by position
    // only. A date panel shows the station's date (dd/mm/yyyy) by itself.
    QLabel* AgregarPanel(const QString& clave, bool esFecha = false);
    int CantidadPaneles() const { return static_cast<int>(paneles_.size()); }
    // Nullptr for a position or key that names no panel (keys ignore case).
    QLabel* Panel(int posicion) const;
    QLabel* Panel(const QString& clave) const;
    QString ClavePanel(int posicion) const;

    // The standard bar of the suite's windows: VERSION, SERVER, BASEDEDATOS,
    // USUARIO, CAJA, a date panel and MENSAJE.
    static BarraEstado* Estandar(QWidget* parent = nullptr);

private:
    struct Panel_ {
        QString clave;
        QLabel* etiqueta = nullptr;
    };
    std::vector<Panel_> paneles_;
};

// The window's icon from the program's resource "ICONBRIVOLA" (":/ICONBRIVOLA"),
// else, when the window has none, from "brivola.ico" in the current folder; then
// the station's toolbar style gEstiloBarras given to the controls UtilBriv1,
// TBarRep1 and Util0011 that have a "StyleBar" property; then pending window
// events run. Every failing step is skipped; reports nothing.
void ConfiguraIconoFormulario(QWidget& Formulario);

// Fills the standard status bar: MENSAJE gets the message; a bar whose SERVER
// panel already has a text keeps everything else. Otherwise the widths (shares
// of the bar's width), the server, user, database, cash register (an empty
// gCaja becomes "1"; a register missing from V_TA_Cajas is inserted as
// "CAJA " + number) and version panels, with their tooltips. Every failing step
// is skipped; reports nothing.
void ConfiguraBarraEstado(BarraEstado& Barra, const std::string& Mensaje);

// "V." + major + "." + minor + "." + revision of the program's version (the
// application's version text, missing parts 0).
std::string TextoVersionPrograma();

}  // namespace session
