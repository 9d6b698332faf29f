#include "session/startup_values.h"

namespace session {

std::string gParametroAdicional;

}  // namespace session
