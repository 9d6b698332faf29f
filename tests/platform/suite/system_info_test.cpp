/*
 * Checks how InfoSistema names the station, splits command lines, starts programs and passes
 * documents or addresses to an opener. The launch tests write a small shell script that records
 * its arguments in a file, start it through EjecutaShell, then poll for that file and compare its
 * contents. The opener is one setting for the whole process, so a scope object replaces it and
 * puts it back. An output file must be removed before a second launch, because its existence is
 * the signal that the program has finished.
 */
#include "platform/suite/system_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/vb/error.h"
#include "support/test_db.h"

namespace {

using platform::suite::InfoSistema;
using testing::ElementsAre;

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A small program that writes its arguments, one a line, into `salida`.
std::string ProgramaFalso(const testsupport::TestFolder& carpeta, const std::string& nombre,
                          const std::string& salida) {
    const std::string ruta = carpeta.file(nombre);
    {
        // The inner block closes the stream before the script is made executable and run; a file
        // still open for writing cannot be executed on Linux.
        std::ofstream f(ruta);
        // The first command creates the temporary file even when there are no arguments, so such a
        // run leaves an empty output. The final rename makes the result appear complete.
        f << "#!/bin/sh\n: > '" << salida << ".tmp'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << salida
          << ".tmp'; done\nmv '" << salida << ".tmp' '" << salida << "'\n";
    }
    ::chmod(ruta.c_str(), 0755);
    return ruta;
}

// Waits (at most a few seconds) for the detached program to leave its output.
std::string Espera(const std::string& salida) {
    // At most 500 waits of 10 ms; after that Lee finds no file and returns an empty text, which
    // fails the comparison.
    for (int i = 0; i < 500 && !std::filesystem::exists(salida); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Lee(salida);
}

class AbridorDePrueba {
public:
    // The initialiser copies the current opener before the body overwrites it.
    explicit AbridorDePrueba(std::string programa) : anterior_(InfoSistema::AbridorDocumentos()) {
        InfoSistema::AbridorDocumentos() = std::move(programa);
    }
    // Runs however the test ends, a failed ASSERT or an exception included.
    ~AbridorDePrueba() { InfoSistema::AbridorDocumentos() = anterior_; }

private:
    std::string anterior_;
};

TEST(InfoSistema, StationNames) {
    InfoSistema info;
    EXPECT_FALSE(info.NombreEquipo().empty());
    EXPECT_FALSE(info.UsuarioWindows().empty());
    const std::string tmp = info.DirectorioTemporal();
    ASSERT_FALSE(tmp.empty());
    // With the closing slash a file name can be appended directly.
    EXPECT_EQ(tmp.back(), '/');
}

TEST(InfoSistema, SplitsCommandLines) {
    // Quotes may open inside a word, so d"e f"g becomes the one argument "de fg", and an empty
    // pair yields an empty argument.
    EXPECT_THAT(InfoSistema::PartesLineaComando("prog a  \"b c\" d\"e f\"g \"\""),
                ElementsAre("prog", "a", "b c", "de fg", ""));
    EXPECT_THAT(InfoSistema::PartesLineaComando("   "), ElementsAre());
}

TEST(InfoSistema, StartsProgramsWithoutAShell) {
    testsupport::TestFolder carpeta;
    const std::string salida = carpeta.file("args.txt");
    const std::string prog = ProgramaFalso(carpeta, "fake prog", salida);
    const std::string testigo = carpeta.file("testigo");
    // Quotes are needed around the program because its name has a blank. A shell would run touch
    // and expand $(id); here both must arrive as plain arguments, and the absent witness file
    // proves that nothing ran them.
    InfoSistema().EjecutaShell("\"" + prog + "\" uno \"dos tres\" ;touch " + testigo + " $(id)");
    EXPECT_EQ(Espera(salida), "uno\ndos tres\n;touch\n" + testigo + "\n$(id)\n");
    EXPECT_FALSE(std::filesystem::exists(testigo));
}

TEST(InfoSistema, OpensDocumentsAndAddressesWithTheOpener) {
    testsupport::TestFolder carpeta;
    const std::string salida = carpeta.file("abierto.txt");
    // Declared after the folder, so the former opener is back before the folder holding the script
    // goes away.
    AbridorDePrueba abridor(ProgramaFalso(carpeta, "abridor", salida));

    const std::string documento = carpeta.file("Lista de precios.pdf");
    std::ofstream(documento) << "%PDF";
    InfoSistema().EjecutaShell(documento);
    EXPECT_EQ(Espera(salida), documento + "\n");

    std::filesystem::remove(salida);
    InfoSistema().EjecutaShell("  https://example.com/a?b=1&c=2  ");
    EXPECT_EQ(Espera(salida), "https://example.com/a?b=1&c=2\n");
}

TEST(InfoSistema, NothingToStartRaisesFileNotFound) {
    testsupport::TestFolder carpeta;
    // A missing document, an unknown program and a file: address all end in error 53, file not
    // found. The address is refused for its kind, although the file it names normally exists.
    for (const std::string& linea : {carpeta.file("no-existe.pdf"), std::string("programa-que-no-existe-xyz arg"),
                                     std::string("file:///etc/passwd")}) {
        try {
            InfoSistema().EjecutaShell(linea);
            ADD_FAILURE() << linea;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 53) << linea;
        }
    }
    EXPECT_THROW(InfoSistema().EjecutaShell("   "), vb::Error);
}

}  // namespace
