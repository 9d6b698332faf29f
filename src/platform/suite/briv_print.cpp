/*
 * Shows the open-file dialog for its caller and gives access to the one MotorReportes kept by
 * InstanciaCompartida.
 */
#include "platform/suite/briv_print.h"

#include <memory>

#include "platform/ui/operator.h"
#include "platform/util/shared_instance.h"

namespace platform::suite {

void DialogoArchivos::MostrarAbrir() {
    const auto elegido = platform::ui::OpenFileDialog(TituloDialogo, FiltroArchivos);
    // Set on both outcomes, so a cancelled dialog also clears the name of an earlier choice.
    UsuarioCancelo = !elegido.has_value();
    NombreArchivo = elegido.value_or(std::string());
}

MotorReportes& gMotorReportes() { return platform::InstanciaCompartida<MotorReportes>::Obtiene(); }

void LiberaMotorReportes() { platform::InstanciaCompartida<MotorReportes>::Libera(); }

}  // namespace platform::suite
