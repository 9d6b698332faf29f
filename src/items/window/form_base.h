// The load and unload sequence the program's windows share: the theme, the
// icon and toolbar style, the standard status bar, the saved control values
// and the program's end through the access log. A window calls these steps
// from its own Form_Load and Form_Unload in the order its routine gives.
#pragma once

#include <QDialog>

#include <string>

namespace session {
class BarraEstado;
}

namespace items::ventana {

class FormularioBase : public QDialog {
public:
    explicit FormularioBase(QWidget* parent = nullptr);

    // The window's icon and the style of its bars (ConfiguraIconoFormulario).
    void ConfiguraIcono();
    // The standard status bar, filled with `mensaje` (ConfiguraBarraEstado).
    void ConfiguraBarra(session::BarraEstado& barra, const std::string& mensaje = {});
    // The configured theme on every control (AplicarSkin).
    void AplicaTema(bool plano = true);
    // The control values saved for the user, and saving them again.
    void RecuperaValores(const std::string& otrosParametros = {});
    void GrabaValores(const std::string& otrosParametros = {});
    // The end of the run: the exit time into the access log, the shared
    // objects released (FinalizaAplicacion), then the controlled exit.
    [[noreturn]] void TerminaPrograma();
};

}  // namespace items::ventana
