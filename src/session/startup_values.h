// Session values of the start-up sequence that other routines read.
#pragma once

#include <cstdint>
#include <string>

namespace session {

// The "@ParametroAdicional" value of the launch parameter string; empty when
// the program was started without one.
extern std::string gParametroAdicional;

// The data-source connection text of the main connection ("DSN=" + data source
// + "; UID=" + user + "; PWD=" + password), set at start-up; the report engine
// opens its own connection with it.
extern std::string gCadenaODBC;

// The cash register of the launch parameter string ("@Caja"); the status bar
// set-up makes an empty one "1".
extern std::string gCaja;

// The station's toolbar style: "FlatToolbars" of the station's section of the
// family INI file (default "1"), read as a number at start-up.
extern int16_t gEstiloBarras;

}  // namespace session
