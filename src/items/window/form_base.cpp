/*
 * Passes each shared window step on to the session functions, handing over the window itself where
 * the step works on its controls, and keeps no state of its own.
 */
#include "items/window/form_base.h"

#include "platform/util/program_end.h"
#include "session/saved_values.h"
#include "session/theme.h"
#include "session/user_check.h"
#include "session/window_setup.h"

namespace items::ventana {

FormularioBase::FormularioBase(QWidget* parent) : QDialog(parent) {}

void FormularioBase::ConfiguraIcono() { session::ConfiguraIconoFormulario(*this); }

void FormularioBase::ConfiguraBarra(session::BarraEstado& barra, const std::string& mensaje) {
    session::ConfiguraBarraEstado(barra, mensaje);
}

void FormularioBase::AplicaTema(bool plano) { session::AplicarSkin(*this, plano); }

void FormularioBase::RecuperaValores(const std::string& otrosParametros) {
    session::RecuperaUltimosValoresDB(*this, otrosParametros, {});
}

void FormularioBase::GrabaValores(const std::string& otrosParametros) {
    session::GrabaUltimosValoresDB(*this, otrosParametros, {});
}

void FormularioBase::TerminaPrograma() {
    // Must come first, because EndProgram does not return and nothing placed after it would run.
    session::FinalizaAplicacion();
    platform::EndProgram(0);
}

}  // namespace items::ventana
