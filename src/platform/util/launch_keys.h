// The launch parameter string: entries "@Key=value;" on the program's command
// line, in any order and letter case.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The command line as the suite sees it: the arguments after the program name
// joined by one blank.
std::string CommandLineText(int argc, const char* const* argv);

// Value of a key of the launch parameter string, or nullopt when the key is
// absent. The key matches whole and without regard to letter case ("@Usuario"
// does not match "@UsuarioLogeado"); its first such occurrence counts. The value
// runs from the end of the key to the next ";", loses every "=" and is trimmed.
// A key that no ";" follows has an empty value.
std::optional<std::string> FindLaunchKey(const std::string& commandLine, const std::string& key);

// The same, with an absent key giving the empty text.
std::string LaunchKey(const std::string& commandLine, const std::string& key);

}  // namespace platform
