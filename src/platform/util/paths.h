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
// This user's own folder inside the temporary folder, for files others must
// not read or foresee (report previews): <temp>quendaril-<uid>/, mode 0700,
// with a trailing '/'. Created when missing; one of this user's with wider
// permissions is narrowed. When the name is taken by anything else (a file, a
// link, another user's folder) a folder with an unguessable name is made in
// its place, once per temporary folder and run. Throws std::runtime_error
// when no private folder can be had.
std::string PrivateTempFolder();

// A folder the program ships with ("data/icons", "data/reports", "db"). The
// places looked at, in order: <exe folder>/<relativa>; the installed copy
// <exe folder>/../share/quendaril/<last part>; <source tree>/<relativa> (the
// tree the program was built from); <install prefix>/share/quendaril/<last part>.
std::vector<std::string> ShippedFolderPlaces(const std::string& relativa);
// The first of those places that is a folder and holds `marca` (empty: any
// folder), with a trailing '/'; "" when none does. `buscadas` receives the places
// looked at.
std::string ShippedFolder(const std::string& relativa, const std::string& marca = {},
                          std::vector<std::string>* buscadas = nullptr);

}  // namespace platform
