// Text in the station's ANSI code page (Windows-1252), as the suite's own files
// (error log, INI files, connection lists) hold it. Strings in memory are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform::suite {

// UTF-8 to Windows-1252; a character the code page lacks, or a byte that is not
// valid UTF-8, becomes "?".
std::string Utf8AAnsi(std::string_view utf8);

// Windows-1252 to UTF-8 (the five bytes the code page leaves undefined map to
// the C1 controls of the same number).
std::string AnsiAUtf8(std::string_view ansi);

// True when the bytes are valid UTF-8 (plain ASCII included).
bool EsUtf8Valido(std::string_view bytes);

// The bytes as valid UTF-8: each byte that does not begin a valid sequence (a
// stray continuation byte, a cut sequence, an overlong form, an encoded
// surrogate, a code point past U+10FFFF) becomes U+FFFD; valid text comes
// back unchanged.
std::string Utf8Reparado(std::string_view bytes);

}  // namespace platform::suite
