// Files that run something when the desktop's opener is handed them.
#pragma once

#include <string>

namespace platform {

// True when the file is a program rather than a document: it is executable, or
// its name or its content gives a type the desktop's opener runs (a ".desktop"
// launcher, a shell script, an ELF or Windows program, a Windows batch file or
// shortcut, a Java archive). Such a file is never opened as a document.
bool IsProgramFile(const std::string& path);

}  // namespace platform
