// LectorIni: reads keys of INI files in the configuration folder.
#pragma once

#include <string>

namespace platform::suite {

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

    // The full path of an INI file of the configuration folder, matched without
    // regard to case; empty when there is none.
    static std::string RutaArchivo(const std::string& archivo);
};

LectorIni& gLectorIni();
void LiberaLectorIni();

}  // namespace platform::suite
