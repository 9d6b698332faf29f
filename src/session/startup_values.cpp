/*
 * Defines four session globals, empty or zero until start-up assigns them.
 */
#include "session/startup_values.h"

namespace session {

std::string gParametroAdicional;
std::string gCadenaODBC;
std::string gCaja;
int16_t gEstiloBarras = 0;

}  // namespace session
