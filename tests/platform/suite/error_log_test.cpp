/*
 * Checks the error log from the text of a line to the file on disk. LineaLogErrores builds a line
 * from a moment, a routine, a message and an answer code, hiding passwords on the way;
 * AppendErrorLogLine writes such a line in Windows-1252 with CR LF. The file tests also cover
 * owner-only permissions, symbolic links and the choice of folder from the environment. The last
 * test covers the conversions between UTF-8 and Windows-1252.
 */
#include "platform/suite/error_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/suite/ansi_text.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using namespace platform::suite;

// lstat describes a link itself and not its target. If it fails, the zeroed struct yields 0 after
// the failure is recorded, so a comparison with 0600 fails as well.
mode_t Permisos(const std::string& ruta) {
    struct stat st {};
    EXPECT_EQ(::lstat(ruta.c_str(), &st), 0) << ruta;
    return st.st_mode & 07777;
}

// Opened in binary so that the CR LF line ends and the single-byte characters are compared exactly
// as stored.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Parts of one digit show the zero padding, and a day unlike the month shows the order: 7 March is
// written 03-07-2026.
const ado::DateTime kMomento = ado::DateTime::FromParts(2026, 3, 7, 9, 5, 3);

TEST(ErrorLog, LineHasTheSuiteForm) {
    // The blanks around the routine and the message are trimmed, so " - CierraRecordset " leaves
    // one blank on either side in the line. Answer 4 becomes Reintentar.
    EXPECT_EQ(LineaLogErrores(kMomento, " - CierraRecordset ", " Ha ocurrido el Siguiente Error (3219) No permitido ", 4),
              "03-07-2026 09:05:03 Rutina: - CierraRecordset Mensaje Ha ocurrido el Siguiente Error (3219) No "
              "permitido Respondio : Reintentar");
    // No routine: two blanks between "Rutina:" and "Mensaje"; an OK answer has no name.
    EXPECT_EQ(LineaLogErrores(kMomento, "", "x", 1), "03-07-2026 09:05:03 Rutina:  Mensaje x Respondio : ");
}

TEST(ErrorLog, AnswerNames) {
    // The codes are the results of the Visual Basic MsgBox. OK (1) and the unused 0 both give an
    // empty name.
    const std::vector<std::pair<int, std::string>> casos = {
        {4, "Reintentar"}, {5, "Ignorar"}, {3, "Abortar"}, {2, "Cancelar"}, {6, "Si"}, {7, "No"}, {1, ""}, {0, ""}};
    for (const auto& [respuesta, nombre] : casos) EXPECT_EQ(NombreRespuesta(respuesta), nombre) << respuesta;
}

TEST(ErrorLog, SecretsAreHidden) {
    // The hidden value runs up to the next semicolon or the end of the text; the key's spelling
    // and the blanks around "=" stay as they were.
    EXPECT_EQ(OcultaSecretos("PROVIDER=SQLOLEDB;Server=s;Database =b;UId=b;Pwd=b;Connect Timeout=5;"),
              "PROVIDER=SQLOLEDB;Server=s;Database =b;UId=b;Pwd=***;Connect Timeout=5;");
    EXPECT_EQ(OcultaSecretos("Provider=OraOLEDB.Oracle.1;Data Source=x;User Id=u;Password=clave"),
              "Provider=OraOLEDB.Oracle.1;Data Source=x;User Id=u;Password=***");
    EXPECT_EQ(OcultaSecretos("@usuario= ana; @Password = secreta; @Caja=1;"),
              "@usuario= ana; @Password = ***; @Caja=1;");
    // Neither counts as a password key: the first goes on after the word, the second only ends in
    // Pwd. UserPassword, in the next case, does count.
    EXPECT_EQ(OcultaSecretos("PasswordPolicy=1; CampoPwd=2"), "PasswordPolicy=1; CampoPwd=2");
    // A failed statement quoted in a message loses its password too.
    EXPECT_EQ(LineaLogErrores(kMomento, "Guardar", "Error (2627) en INSERT INTO TA_USUARIOS (NOMBRE,Password) "
                                                   "VALUES ('ana',N'cl4ve') Server=s;UserPassword = x1;", 5),
              "03-07-2026 09:05:03 Rutina: Guardar Mensaje Error (2627) en INSERT INTO TA_USUARIOS (NOMBRE,Password) "
              "VALUES ('ana','***') Server=s;UserPassword = ***; Respondio : Ignorar");
}

// The inputs are about a million characters long, so a search whose cost grew with the square of
// the length would show as a test that hardly ends.
TEST(ErrorLog, HidingAMegabyteOfTextTakesOnePass) {
    // Texts that would make a backtracking search go back over them again and again.
    const std::string mega(1 << 20, 'x');
    EXPECT_EQ(OcultaSecretos("Pwd=" + mega + ";Server=s"), "Pwd=***;Server=s");
    const std::string corchetes(1 << 20, '[');
    EXPECT_EQ(OcultaSecretos(corchetes + " Password = 'x'"), corchetes + " Password = '***'");
    // Each 19-character piece opens a brace and a quote that are never closed, so a search for the
    // closing mark could run to the end from every key.
    std::string claves;
    while (claves.size() < (1u << 20)) claves += "Pwd={a Password=\"b ";
    const std::string oculto = OcultaSecretos(claves);
    // Neither the braced nor the quoted values may survive, wherever the hiding decides that a
    // value ends.
    EXPECT_EQ(oculto.find("{a"), std::string::npos);
    EXPECT_EQ(oculto.find("\"b"), std::string::npos);
}

TEST(ErrorLog, AppendsWindows1252LinesWithCrLf) {
    testsupport::TestFolder carpeta;
    const std::string ruta = carpeta.file("BVERR.LOG");
    ASSERT_TRUE(AppendErrorLogLine(ruta, " - Año", "Descripción €", 5));
    ASSERT_TRUE(AppendErrorLogLine(ruta, "", "漢", 7));
    const std::string log = Lee(ruta);
    // The pattern must match the whole file, so there are exactly two lines. The date and time are
    // those of the run and only their shape is checked. The euro sign is byte 80 in Windows-1252,
    // and the Chinese character, which has no byte there, becomes "?".
    EXPECT_THAT(log, testing::MatchesRegex("[0-9-]{10} [0-9:]{8} Rutina: - A\xF1o Mensaje Descripci\xF3n \x80 "
                                           "Respondio : Ignorar\r\n[0-9-]{10} [0-9:]{8} Rutina:  Mensaje \\? "
                                           "Respondio : No\r\n"));
    EXPECT_FALSE(AppendErrorLogLine(carpeta.file("no/existe/BVERR.LOG"), "", "x", 4));
}

// The log quotes what operators typed: owner-only, wherever it lives.
TEST(ErrorLog, LogIsOwnerOnlyAndNeverFollowsALink) {
    testsupport::TestFolder carpeta;
    const std::string nuevo = carpeta.file("BVERR.LOG");
    // With no umask, the 0600 below can come only from the mode the log is created with. The old
    // mask is put back before the ASSERT, which would otherwise leave the test with the mask still
    // changed.
    const mode_t antes = ::umask(0);
    const bool escrito = AppendErrorLogLine(nuevo, "", "x", 4);
    ::umask(antes);
    ASSERT_TRUE(escrito);
    EXPECT_EQ(Permisos(nuevo), 0600u);

    const std::string viejo = carpeta.file("viejo.log");
    std::ofstream(viejo, std::ios::binary) << "linea vieja\r\n";
    // A log that others can read is narrowed to its owner by the next line appended to it.
    ASSERT_EQ(::chmod(viejo.c_str(), 0644), 0);
    ASSERT_TRUE(AppendErrorLogLine(viejo, "", "x", 4));
    EXPECT_EQ(Permisos(viejo), 0600u);
    // rfind from position 0 tests the start of the text: the old line is still there, ahead of the
    // new one.
    EXPECT_EQ(Lee(viejo).rfind("linea vieja\r\n", 0), 0u);

    const std::string creado = carpeta.file("creado.log");
    ASSERT_TRUE(CreaLogErrores(creado));
    EXPECT_EQ(Permisos(creado), 0600u);
    EXPECT_EQ(Lee(creado), "");

    // A link planted in place of the log is not written through.
    const std::string destino = carpeta.file("destino");
    std::ofstream(destino, std::ios::binary) << "ajeno";
    const std::string enlace = carpeta.file("enlace.log");
    ASSERT_EQ(::symlink(destino.c_str(), enlace.c_str()), 0);
    // Appending and creating both report failure on a link, and the target keeps its content.
    EXPECT_FALSE(AppendErrorLogLine(enlace, "", "x", 4));
    EXPECT_FALSE(CreaLogErrores(enlace));
    EXPECT_EQ(Lee(destino), "ajeno");
}

TEST(ErrorLog, FolderIsTheSettingElseTheDataFolder) {
    testsupport::TestFolder datos, otra;
    testsupport::EnvGuard home("QUENDARIL_HOME", datos.path());
    {
        testsupport::EnvGuard sin("QUENDARIL_LOGS", nullptr);
        EXPECT_EQ(CarpetaLogErrores(), datos.path());
    }
    {
        // A setting made only of blanks counts as not set.
        testsupport::EnvGuard blancos("QUENDARIL_LOGS", "   ");
        EXPECT_EQ(CarpetaLogErrores(), datos.path());
    }
    // TestFolder paths end in a slash. It is cut off here to build a setting with blanks around it
    // and no final slash, which must come back trimmed and with the slash added.
    const std::string sinBarra = otra.path().substr(0, otra.path().size() - 1);
    testsupport::EnvGuard logs("QUENDARIL_LOGS", " " + sinBarra + "/nueva ");
    EXPECT_EQ(CarpetaLogErrores(), otra.path() + "nueva/");
    EXPECT_TRUE(AppendErrorLogLine(CarpetaLogErrores() + "BVERR.LOG", "", "x", 4)) << "the folder is made";
}

TEST(TextoAnsi, ConvertsBothWays) {
    // The literals are split because a hexadecimal escape takes in every hex digit after it:
    // "\xD1and" would read the "a" as part of the number. Bytes 80, 82 and 9E lie in the range
    // where Windows-1252 differs from Latin-1.
    EXPECT_EQ(Utf8AAnsi("Ñandú €‚ž"), "\xD1" "and\xFA \x80\x82\x9E");
    EXPECT_EQ(Utf8AAnsi("a\xFF" "b"), "a?b");  // broken UTF-8
    EXPECT_EQ(AnsiAUtf8("\xD1" "and\xFA \x80\x82\x9E"), "Ñandú €‚ž");
    EXPECT_TRUE(EsUtf8Valido("Ñandú"));
    // Byte D1 opens a two-byte UTF-8 sequence, but the "a" after it is not a continuation byte.
    EXPECT_FALSE(EsUtf8Valido("\xD1" "and\xFA"));
}

}  // namespace
