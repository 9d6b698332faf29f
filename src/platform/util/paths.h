// Folders the program reads and writes on this platform.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The data folder ($QUENDARIL_HOME, default ~/.local/share/quendaril/), always
// with a trailing '/'. Created when missing.
std::string DataFolder();
// The configuration folder of the family INI file ($QUENDARIL_INI, default
// ~/.config/quendaril/), with a trailing '/'.
std::string ConfigFolder();
// The temporary folder (TEMP, TMP, TMPDIR, else /tmp/), with a trailing '/'.
std::string TempFolder();

// A folder the program ships with its sources ("data/icons", "data/reports",
// "db"): found walking up from the executable's folder (a build tree), else in
// <prefix>/share/quendaril/<last part> and /usr/share/quendaril/<last part>.
// `marca` names an entry the folder must hold (empty: the folder itself).
// Returns the folder with a trailing '/', or "" when none exists; `buscadas`
// receives the places looked at.
std::string ShippedFolder(const std::string& relativa, const std::string& marca = {},
                          std::vector<std::string>* buscadas = nullptr);

}  // namespace platform
