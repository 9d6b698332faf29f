// Folders the program reads and writes on this platform.
#pragma once

#include <string>

namespace platform {

// The data folder ($QUENDARIL_HOME, default ~/.local/share/quendaril/), always
// with a trailing '/'. Created when missing.
std::string DataFolder();
// The configuration folder of the family INI file ($QUENDARIL_INI, default
// ~/.config/quendaril/), with a trailing '/'.
std::string ConfigFolder();
// The temporary folder (TEMP, TMP, TMPDIR, else /tmp/), with a trailing '/'.
std::string TempFolder();

}  // namespace platform
