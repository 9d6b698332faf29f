// Fake programs for the tests of launches: a small script that records the
// arguments it was started with, and the desktop's opener pointed at one.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/suite/system_info.h"
#include "support/test_db.h"

namespace testsupport {

// A small program that writes its arguments, one a line, into the file named
// by its own folder + "args.txt".
class ProgramaFalso {
public:
    explicit ProgramaFalso(const std::string& nombre) : ruta_(carpeta_.file(nombre)) {
        std::ofstream f(ruta_);
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
             "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n";
        f.close();
        std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all);
    }
    const std::string& ruta() const { return ruta_; }
    // The arguments it was started with; nullopt when it did not run within 5 s.
    std::optional<std::vector<std::string>> Argumentos() const {
        const std::string archivo = carpeta_.file("args.txt");
        for (int i = 0; i < 500 && !std::filesystem::exists(archivo); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!std::filesystem::exists(archivo)) return std::nullopt;
        std::ifstream f(archivo);
        std::vector<std::string> args;
        for (std::string l; std::getline(f, l);) args.push_back(l);
        return args;
    }

private:
    testsupport::TestFolder carpeta_;
    std::string ruta_;
};

// Points the desktop's opener at a fake program for the scope.
class AbridorFalso {
public:
    AbridorFalso() : programa_("abridor.sh"), anterior_(platform::suite::InfoSistema::AbridorDocumentos()) {
        platform::suite::InfoSistema::AbridorDocumentos() = programa_.ruta();
    }
    ~AbridorFalso() { platform::suite::InfoSistema::AbridorDocumentos() = anterior_; }
    const ProgramaFalso& programa() const { return programa_; }

private:
    ProgramaFalso programa_;
    std::string anterior_;
};

}  // namespace testsupport
