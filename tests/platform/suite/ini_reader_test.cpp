/*
 * Checks LectorIni against real files in a temporary folder that QUENDARIL_INI points to. The
 * reading tests fix how names, blanks, quotes, repeated sections and code pages are taken. The
 * writing tests compare the whole file byte for byte after EscribeValor and read the values back,
 * so the two directions must agree. Writing also has to leave the file owner-only and refuse text
 * that would break its line structure.
 */
#include "platform/suite/ini_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/test_db.h"

namespace {

using platform::suite::LectorIni;

// The variable belongs to the whole process, so the fixture saves it and puts it back for the
// tests that follow.
class LectorIniTest : public testing::Test {
protected:
    void SetUp() override {
        // Copied into a string at once, since the setenv below may invalidate the pointer from
        // getenv.
        if (const char* v = std::getenv("QUENDARIL_INI")) anterior_ = v;
        setenv("QUENDARIL_INI", carpeta_.path().c_str(), 1);
    }
    void TearDown() override {
        // A variable that was not set is removed again and not left empty.
        if (anterior_) setenv("QUENDARIL_INI", anterior_->c_str(), 1);
        else unsetenv("QUENDARIL_INI");
    }
    // Binary mode writes the line ends and bytes just as the test spells them.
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
    // The file name is matched without regard to case too, even where the file system tells cases
    // apart.
    EXPECT_EQ(ini.LeeValor("zt471ko.ini", "Puesto1", "SERVIDOR", "x"), "(embedded)");
    EXPECT_EQ(ini.LeeValor("ZT471KO.INI", "PUESTO1", "dbname"), "zt471ko");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Vacia", "def"), "");  // present but empty
    // The outer quotes are dropped and keep the blanks inside them; unquoted values are trimmed,
    // as with "(embedded)" above.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Comillas"), "  con blancos  ");
    // Only the first "=" separates key and value, and a ";" inside a value does not start a
    // comment.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Cadena"), "Provider=SQLite;Data Source=/tmp/x.db;");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Comentada", "no"), "no");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", " tema ana ", "fuente"), "Tahoma");
    // The key stands in the second section of that name, so the search does not stop at the first.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "Puesto1", "Otra"), "segunda seccion con el mismo nombre");
    // Missing key, section or file: the default.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "NoEsta", "def"), "def");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO9", "Servidor", "def"), "def");
    EXPECT_EQ(ini.LeeValor("otro.ini", "PUESTO1", "Servidor", "def"), "def");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "Tema ANA", "Servidor", "def"), "def");  // key of another section
}

TEST_F(LectorIniTest, ReadsWindowsAnsiFiles) {
    Escribe("viejo.ini", "[Empresa]\r\nNombre=Ca\xF1" "ada S.A.\r\n");
    // Byte F1 followed by "a" is not valid UTF-8, so the file is read as Windows-1252 and the
    // value comes back in UTF-8.
    EXPECT_EQ(LectorIni().LeeValor("VIEJO.INI", "empresa", "nombre"), "Cañada S.A.");
    // The UTF-8 byte order mark stands right before the first bracket; it must be skipped for the
    // section to be found. This file also has plain LF line ends.
    Escribe("nuevo.ini", "\xEF\xBB\xBF[Empresa]\nNombre=Cañada S.A.\n");
    EXPECT_EQ(LectorIni().LeeValor("nuevo.ini", "Empresa", "Nombre"), "Cañada S.A.");
}

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The mask keeps the permission bits together with the set-id and sticky bits, so 0600 means that
// none of those is set either.
mode_t Permisos(const std::string& ruta) {
    struct stat st {};
    EXPECT_EQ(::stat(ruta.c_str(), &st), 0) << ruta;
    return st.st_mode & 07777;
}

// One file goes through five writes in turn, and the final text shows their joint result; the
// order matters because each write starts from what the last one left.
TEST_F(LectorIniTest, WritesKeysKeepingTheRestOfTheFile) {
    Escribe("zt471ko.ini",
            "; family settings\r\n"
            "[PUESTO1]\r\n"
            "Servidor = viejo \r\n"
            "\r\n"
            "[Otra]\r\n"
            "Servidor=no se toca\r\n"
            "[puesto1]\r\n"
            "DbName=segunda\r\n");
    // Made readable by others first, so that the 0600 checked at the end must come from the
    // writing.
    ASSERT_EQ(::chmod(carpeta_.file("zt471ko.ini").c_str(), 0644), 0);
    LectorIni ini;
    // The key LeeValor reads gets the value, written as the file's name is found.
    ASSERT_TRUE(ini.EscribeValor("ZT471ko.INI", "puesto1", "SERVIDOR", "nuevo"));
    // A key of a repeated section: the one LeeValor reads (the second section).
    ASSERT_TRUE(ini.EscribeValor("ZT471ko.INI", "Puesto1", "dbname", "cambiada"));
    // A missing key goes to the end of the first such section; a missing section at the end.
    ASSERT_TRUE(ini.EscribeValor("ZT471ko.INI", "PUESTO1", "Caja", "  3  "));
    ASSERT_TRUE(ini.EscribeValor("ZT471ko.INI", "Cifrado", "ClaveCifrado", "abc=def;\"x\""));
    // A value that already has quotes gets a second pair, because reading strips one pair and
    // would otherwise lose its own.
    ASSERT_TRUE(ini.EscribeValor("ZT471ko.INI", "Cifrado", "Comillas", "\"entre comillas\""));
    // Existing keys keep their spelling: SERVIDOR updates "Servidor", and the line loses the
    // blanks around "=". Caja goes in before the blank line that closes its section, quoted
    // because of its outer blanks. Untouched lines stay as they were, and the new section uses the
    // file's CR LF.
    EXPECT_EQ(Lee(carpeta_.file("zt471ko.ini")),
              "; family settings\r\n"
              "[PUESTO1]\r\n"
              "Servidor=nuevo\r\n"
              "Caja=\"  3  \"\r\n"
              "\r\n"
              "[Otra]\r\n"
              "Servidor=no se toca\r\n"
              "[puesto1]\r\n"
              "DbName=cambiada\r\n"
              "[Cifrado]\r\n"
              "ClaveCifrado=abc=def;\"x\"\r\n"
              "Comillas=\"\"entre comillas\"\"\r\n");
    // Each value comes back just as it was handed to EscribeValor.
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "PUESTO1", "Caja"), "  3  ");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "Cifrado", "ClaveCifrado"), "abc=def;\"x\"");
    EXPECT_EQ(ini.LeeValor("ZT471ko.INI", "Cifrado", "Comillas"), "\"entre comillas\"");
    EXPECT_EQ(Permisos(carpeta_.file("zt471ko.ini")), 0600u) << "narrowed when written";

    // A line break would add lines of its own: refused, the file unchanged.
    const std::string antes = Lee(carpeta_.file("zt471ko.ini"));
    // Written as it is, this value would end its line and open a section [Otra] of its own. The
    // next call tries the same through the section name.
    EXPECT_FALSE(ini.EscribeValor("ZT471ko.INI", "Cifrado", "ClaveCifrado", "a\r\n[Otra]"));
    EXPECT_FALSE(ini.EscribeValor("ZT471ko.INI", "Cifrado\n", "x", "a"));
    EXPECT_EQ(Lee(carpeta_.file("zt471ko.ini")), antes);
}

TEST_F(LectorIniTest, WritingCreatesTheFileOwnerOnlyAndKeepsItsCodePage) {
    // A missing file (and folder) is created in the configuration folder, owner-only.
    const std::string carpeta = carpeta_.file("config/");
    setenv("QUENDARIL_INI", carpeta.c_str(), 1);
    // With the mask cleared, the 0600 below is the mode the writer asks for; the mask is restored
    // before the ASSERT can leave the test.
    const mode_t antes = ::umask(0);
    const bool escrito = LectorIni().EscribeValor("ZT471ko.INI", "Cifrado", "ClaveCifrado", "k");
    ::umask(antes);
    ASSERT_TRUE(escrito);
    // With no file to match, the name is used as given, and a new file gets CR LF line ends.
    EXPECT_EQ(Lee(carpeta + "ZT471ko.INI"), "[Cifrado]\r\nClaveCifrado=k\r\n");
    EXPECT_EQ(Permisos(carpeta + "ZT471ko.INI"), 0600u);
    // Back to the fixture's folder, where Escribe puts the next file.
    setenv("QUENDARIL_INI", carpeta_.path().c_str(), 1);

    // A Windows-1252 file with LF line ends stays so.
    Escribe("viejo.ini", "[Empresa]\nNombre=Ca\xF1" "ada\n");
    ASSERT_TRUE(LectorIni().EscribeValor("viejo.ini", "Empresa", "Ciudad", "Córdoba"));
    // The new value arrives in UTF-8 and is stored with the file's own encoding, "ó" as the single
    // byte F3, and with its LF line end.
    EXPECT_EQ(Lee(carpeta_.file("viejo.ini")), "[Empresa]\nNombre=Ca\xF1" "ada\nCiudad=C\xF3rdoba\n");
    EXPECT_EQ(LectorIni().LeeValor("viejo.ini", "Empresa", "Ciudad"), "Córdoba");
}

}  // namespace
