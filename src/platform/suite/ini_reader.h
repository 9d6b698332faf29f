// LectorIni: reads and writes keys of INI files in the configuration folder.
#pragma once

#include <string>

namespace platform::suite {

// The suite's family INI file (found without regard to case).
inline constexpr const char* kIniFamilia = "ZT471ko.INI";

class LectorIni {
public:
    // The key's text, or `porDefecto` when the file, section or key is missing.
    // The file is looked up in the configuration folder without regard to case
    // (a name with a folder is taken as it is). Sections and keys are matched
    // without regard to case, the first one found counts; values are trimmed and
    // lose one pair of surrounding double quotes; lines that begin with ";" are
    // comments. The file may be UTF-8 or Windows-1252.
    std::string LeeValor(const std::string& archivo, const std::string& seccion, const std::string& clave,
                         const std::string& porDefecto = {}) const;

    // Sets the key of the section to `valor`. The file is found as LeeValor finds
    // it; a missing one is created in the configuration folder (made when
    // missing). The key that LeeValor would read gets the value; a missing key
    // goes after the last line of the first such section, a missing section at
    // the end of the file. Other lines stay as they are, as do the file's line
    // ends (CR LF unless it uses LF alone) and its code page (UTF-8, else
    // Windows-1252). A value with blanks at either end or a pair of surrounding
    // double quotes is written in double quotes, so that LeeValor reads it back.
    // The file may hold enciphered passwords and the cipher key: it is written
    // owner-only (0600), an existing file with wider permissions narrowed.
    // False, with the file unchanged, when it cannot be written or a name or the
    // value holds a line break.
    bool EscribeValor(const std::string& archivo, const std::string& seccion, const std::string& clave,
                      const std::string& valor) const;

    // The full path of an INI file of the configuration folder, matched without
    // regard to case; empty when there is none.
    static std::string RutaArchivo(const std::string& archivo);
};

LectorIni& gLectorIni();
void LiberaLectorIni();

}  // namespace platform::suite
