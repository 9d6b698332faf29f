// The repair of the size and colour catalogues and of the variant codes of
// the whole item view, without a window.
#pragma once

#include <functional>
#include <string>

namespace items::variantes {

// In one transaction of the main connection: catalogue entries without a code
// get the code of the first entry of that name, else the next free one;
// variant codes that still carry size and colour names get the catalogue
// codes (a name without code removes the variant, and either way its unit
// equivalences and draft price rows); the other variants get their default
// size and their description rebuilt from their own parent's (none when the
// parent is gone; `descripcionMostrada` is only told as progress then).
// `Avance` is told each step. Answers "" when done, else the text of the first
// error; a failure rolls everything back. No box shows while it runs.
std::string RenumeraVariantes(const std::string& descripcionMostrada,
                              const std::function<void(const std::string&)>& Avance = {});

}  // namespace items::variantes
