// The point of the start-up sequence where the lookup engine is set up. The
// engine lives in a library above this one, so start-up calls whatever the
// program installed here (main installs the lookup library's set-up) once the
// main connection is open; nothing is called while none is installed.
#pragma once

#include <functional>
#include <string>

namespace session {

// Arguments: the main connection's string and the program folder with its
// trailing separator. Errors thrown by it reach the start-up step's handling.
using PreparacionConsultas = std::function<void(const std::string& connString, const std::string& carpetaPrograma)>;

// The installed set-up; empty until someone installs one.
PreparacionConsultas& PreparaConsultas();

}  // namespace session
