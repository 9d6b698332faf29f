// The general error reporter: routines that trap an error hand it here with
// their own name; the operator is asked (retry, ignore, abort) and one line
// goes to BVERR.LOG of the data folder (platform::suite::CarpetaLogErrores).
#pragma once

#include <optional>
#include <string>

#include "platform/vb/error.h"

namespace session {

// Shows the error to the operator and appends its line to the error log.
// Returns the answer (4 retry, 5 ignore, 3 abort, or the code of another
// button set); 0, with nothing shown or written, when the error number is 0.
// Botones is the message-box style (default 18: abort/retry/ignore, stop icon).
// Rutina: the calling routine's name; nullopt when none is given.
int RegistraError(const vb::ErrObject& Err, int Botones = 18, const std::optional<std::string>& Rutina = std::nullopt);

// The folder RegistraError writes its log into: QUENDARIL_LOGS when set, else
// the data folder (never the station's temporary folder, which other users can
// read); always with a trailing separator.
std::string CarpetaLogErrores();

// True when the text holds an apostrophe anywhere.
bool TieneApostrofo(const std::string& Texto);

}  // namespace session
