#include "platform/suite/briv_print.h"

#include <memory>

#include "platform/ui/operator.h"

namespace platform::suite {
namespace {

std::unique_ptr<MotorReportes>& Instancia() {
    static std::unique_ptr<MotorReportes> m;
    return m;
}

}  // namespace

void DialogoArchivos::MostrarAbrir() {
    const auto elegido = platform::ui::OpenFileDialog(TituloDialogo, FiltroArchivos);
    UsuarioCancelo = !elegido.has_value();
    NombreArchivo = elegido.value_or(std::string());
}

MotorReportes& gMotorReportes() {
    auto& m = Instancia();
    if (!m) m = std::make_unique<MotorReportes>();
    return *m;
}

void LiberaMotorReportes() { Instancia().reset(); }

}  // namespace platform::suite
