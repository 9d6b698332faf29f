// The launch parameter string: entries "@Key=value;" on the program's command
// line, in any order and letter case.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The suite's five-character marker that its writers put into every launch
// parameter string as an entry of its own; readers do not look at it.
inline constexpr const char* kMarcaLanzamiento = "QDR71";

// The command line as the suite sees it: the arguments after the program name
// joined by one blank.
std::string CommandLineText(int argc, const char* const* argv);

// What becomes of "=" inside a value: the start-up keys of the item windows
// drop every one; the connection keys keep those after the separating "=" (a
// password may hold one).
enum class EqualsInValue { Removed, Kept };

// Value of a key of the launch parameter string, or nullopt when the key is
// absent. The key matches whole and without regard to letter case ("@Usuario"
// does not match "@UsuarioLogeado"); its first such occurrence counts. The value
// runs from the end of the key to the next ";" and is trimmed. Removed: every
// "=" of it is dropped. Kept: blanks and one "=" right after the key are the
// separator, every later "=" belongs to the value. A key that no ";" follows
// has an empty value.
std::optional<std::string> FindLaunchKey(const std::string& commandLine, const std::string& key,
                                         EqualsInValue equals = EqualsInValue::Removed);

// The same, with an absent key giving the empty text.
std::string LaunchKey(const std::string& commandLine, const std::string& key,
                      EqualsInValue equals = EqualsInValue::Removed);

// The keys that the suite's programs read from a launch parameter string
// ("@Server", "@Caja", "@LlamadaInterna", …), as they are written.
const std::vector<std::string>& SuiteLaunchKeys();

// True when the value, written into a launch parameter string, could add or
// change a key there: it holds ";", an "@name=" (blanks allowed before the
// "="), or "@" and one of SuiteLaunchKeys in any letter case followed by
// anything but a letter (a blank, "=", a digit, the end of the text: "@Caja 9"
// and "@CAJA" count, "@Cajas" and "ventas@empresa.com" do not).
bool AddsLaunchKeys(const std::string& value);

}  // namespace platform
