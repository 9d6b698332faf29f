/*
 * Checks how the LectorIni of this header reads INI files, without writing any through it. Each
 * test puts a file in a temporary folder, which the fixture names in QUENDARIL_INI, and asks
 * LeeValor for values by file, section and key. The cases cover the default, the trimming of
 * blanks, repeated sections and both text encodings.
 */
#include "platform/suite/lector_ini.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "support/test_db.h"

namespace {

using platform::suite::LectorIni;

// Setting and restoring the process-wide variable around each test keeps the tests independent of
// the machine and of one another.
class LectorIniTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("QUENDARIL_INI")) anterior_ = v;
        setenv("QUENDARIL_INI", carpeta_.path().c_str(), 1);
    }
    void TearDown() override {
        // An empty optional means that the variable did not exist, so it is removed.
        if (anterior_) setenv("QUENDARIL_INI", anterior_->c_str(), 1);
        else unsetenv("QUENDARIL_INI");
    }
    void Escribe(const std::string& nombre, const std::string& contenido) {
        std::ofstream f(carpeta_.file(nombre), std::ios::binary);
        f << contenido;
    }

    testsupport::TestFolder carpeta_;
    std::optional<std::string> anterior_;
};

TEST_F(LectorIniTest, ReadsKeysWithoutRegardToCase) {
    Escribe("ZT471ko.INI",
            "; family settings\r\n"
            "[PUESTO1]\r\n"
            "Servidor = (embedded) \r\n"
            "DbName=zt471ko\r\n"
            "Vacia=\r\n"
            "Comillas=\"  con blancos  \"\r\n"
            "Cadena=Provider=SQLite;Data Source=/tmp/x.db;\r\n"
            ";Comentada=si\r\n"
            "[Tema ANA]\r\n"
            "Fuente=Tahoma\r\n"
            "[puesto1]\r\n"
            "Otra=segunda seccion con el mismo nombre\r\n");
    LectorIni ini;
    EXPECT_EQ(ini.LeeValor("zt471ko.ini", "Puesto1", "SERVIDOR", "x"), "(embedded)");
    EXPECT_EQ(ini.LeeValor("ZT471KO.INI", "PUESTO1", "dbname"), "zt471ko");
    // The default stands in only for a key that is absent; an empty value is an answer.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Vacia", "def"), "");  // present but empty
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Comillas"), "  con blancos  ");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Cadena"), "Provider=SQLite;Data Source=/tmp/x.db;");
    // The line starts with ";", so the key does not exist and the default "no" comes back.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Comentada", "no"), "no");
    // Blanks around the section name asked for are ignored, while the one inside it counts.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", " tema ana ", "fuente"), "Tahoma");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "Puesto1", "Otra"), "segunda seccion con el mismo nombre");
    // Missing key, section or file: the default.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "NoEsta", "def"), "def");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO9", "Servidor", "def"), "def");
    EXPECT_EQ(ini.LeeValor("otro.ini", "PUESTO1", "Servidor", "def"), "def");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "Tema ANA", "Servidor", "def"), "def");  // key of another section
}

TEST_F(LectorIniTest, ReadsWindowsAnsiFiles) {
    // The literal is split after F1 because the "a" that follows is a hex digit and would join the
    // escape.
    Escribe("viejo.ini", "[Empresa]\r\nNombre=Ca\xF1" "ada S.A.\r\n");
    EXPECT_EQ(LectorIni().LeeValor("VIEJO.INI", "empresa", "nombre"), "Cañada S.A.");
    // The same name, now in UTF-8 behind a byte order mark, must give the same text as the
    // single-byte file.
    Escribe("nuevo.ini", "\xEF\xBB\xBF[Empresa]\nNombre=Cañada S.A.\n");
    EXPECT_EQ(LectorIni().LeeValor("nuevo.ini", "Empresa", "Nombre"), "Cañada S.A.");
}

}  // namespace
