/*
 * Checks how a reported error becomes a message box, a return value and a line in BVERR.LOG, and
 * where that log is placed. The fixture points the data folder at a test folder and the temporary
 * variables at a path that is not meant to be used, then scripts the operator's answers. Tests
 * call RegistraError, compare the number returned with the button chosen, and read the log back as
 * raw bytes, so line ends and code page are checked as well. Environment variables belong to the
 * whole process, so guards restore them after each test.
 */
#include "session/error_reporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/scripted_operator.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using namespace platform::ui;
using testing::IsEmpty;

// Saves the temporary-folder variables and puts them back afterwards.
class EntornoTemporal {
public:
    // Copies each value before unsetting it, since the pointer from getenv need not stay valid
    // afterwards. The test then starts with none of these variables set.
    EntornoTemporal() {
        for (const char* n : kNombres) {
            if (const char* v = std::getenv(n)) guardado_[n] = v;
            unsetenv(n);
        }
    }
    ~EntornoTemporal() {
        for (const char* n : kNombres) {
            // Unset first, so a variable that did not exist before the test does not survive with
            // the value Pon gave it.
            unsetenv(n);
            if (auto it = guardado_.find(n); it != guardado_.end()) setenv(n, it->second.c_str(), 1);
        }
    }
    // Only names listed in kNombres are put back by the destructor; any other name set here would
    // stay changed.
    void Pon(const char* nombre, const std::string& valor) { setenv(nombre, valor.c_str(), 1); }

private:
    // Upper and lower case are listed separately because environment names are case-sensitive
    // here.
    static constexpr const char* kNombres[] = {"temp", "tmp", "TEMP", "TMP", "TMPDIR"};
    std::map<std::string, std::string> guardado_;
};

// Binary mode keeps CR LF and single-byte characters as they are on disk. A file that cannot be
// opened gives an empty string.
std::string Contenido(const std::string& archivo) {
    std::ifstream f(archivo, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The lines of the log, each of which must end in CR LF.
std::vector<std::string> Lineas(const std::string& archivo) {
    std::vector<std::string> lineas;
    const std::string c = Contenido(archivo);
    std::size_t i = 0;
    while (i < c.size()) {
        const std::size_t fin = c.find("\r\n", i);
        EXPECT_NE(fin, std::string::npos) << "line without CR LF: " << c.substr(i);
        // EXPECT_NE does not stop the function, so the break is needed: npos + 2 wraps round to 1
        // and the loop would never end.
        if (fin == std::string::npos) break;
        lineas.push_back(c.substr(i, fin - i));
        i = fin + 2;
    }
    return lineas;
}

// Checks the shape of the time stamp only, not that it is the current time.
const std::string kFechaHora = R"(\d{2}-\d{2}-\d{4} \d{2}:\d{2}:\d{2})";

class RegistraErrorTest : public testing::Test {
protected:
    RegistraErrorTest() {
        entorno_.Pon("temp", "/no/se/usa");
        entorno_.Pon("tmp", "/no/se/usa");
    }
    std::string Log() const { return carpeta_.file("BVERR.LOG"); }

    EntornoTemporal entorno_;
    testsupport::TestFolder carpeta_;
    testsupport::EnvGuard logs_{"QUENDARIL_LOGS", nullptr};
    // Takes its value from carpeta_, so it must be declared after it.
    testsupport::EnvGuard home_{"QUENDARIL_HOME", carpeta_.path()};
    ScriptedOperator op_;
    OperatorGuard guard_{op_};
};

// The returned number is the button's own value: retry 4, ignore 5, abort 3. Style 18 is
// abort/retry/ignore (2) plus the critical icon (16). The source shows in the title but not in the
// log line, and the blanks around the description are trimmed in both box and log.
TEST_F(RegistraErrorTest, AnswersRetryIgnoreAbortAndLogsOneLineEach) {
    op_.AnswerMsgBox(vbRetry)
        .Text("Ha ocurrido el Siguiente Error (13) Type mismatch")
        .Title("Articulos - Cfg Aviso al operador!!! - 2 ")
        .Style(18);
    op_.AnswerMsgBox(vbIgnore).Text("Ha ocurrido el Siguiente Error (-2147217873) Violation of PRIMARY KEY");
    op_.AnswerMsgBox(vbAbort).Style(18);

    EXPECT_EQ(session::RegistraError({13, "  Type mismatch  ", "Articulos"}, 18, "Cfg"), 4);
    EXPECT_EQ(session::RegistraError({-2147217873, "Violation of PRIMARY KEY", "Proveedor"}, 18, "GrabarRegistro"), 5);
    EXPECT_EQ(session::RegistraError({94, "Invalid use of Null", "quendaril"}, 18, "CargarRegistro"), 3);
    EXPECT_THAT(op_.Unexpected(), IsEmpty());
    EXPECT_THAT(op_.Leftover(), IsEmpty());

    const auto lineas = Lineas(Log());
    // Must be an ASSERT, because the checks below index lineas directly.
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_TRUE(std::regex_match(
        lineas[0], std::regex(kFechaHora + R"( Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error \(13\) Type mismatch Respondio : Reintentar)")))
        << lineas[0];
    EXPECT_TRUE(std::regex_match(
        lineas[1], std::regex(kFechaHora + R"( Rutina: - GrabarRegistro Mensaje Ha ocurrido el Siguiente Error \(-2147217873\) Violation of PRIMARY KEY Respondio : Ignorar)")))
        << lineas[1];
    EXPECT_TRUE(std::regex_match(
        lineas[2], std::regex(kFechaHora + R"( Rutina: - CargarRegistro Mensaje Ha ocurrido el Siguiente Error \(94\) Invalid use of Null Respondio : Abortar)")))
        << lineas[2];
}

// The box a test did not script is no failed box: it reaches the test instead
// of an answer 0 that would read as "leave the routine".
TEST_F(RegistraErrorTest, AnUnscriptedBoxReachesTheCaller) {
    EXPECT_THROW(session::RegistraError({13, "Type mismatch", "Articulos"}, 18, "Cfg"), UnscriptedPrompt);
    // The box is recorded even though the exception left RegistraError.
    EXPECT_EQ(op_.Unexpected().size(), 1u);
}

// Number 0 means no error: no box, answer 0, and a log file that is created but stays empty.
TEST_F(RegistraErrorTest, ErrorZeroShowsAndWritesNothingButTheLogExists) {
    EXPECT_EQ(session::RegistraError({0, "nada", "x"}, 18, "Cfg"), 0);
    EXPECT_THAT(op_.Asked(), IsEmpty());
    ASSERT_TRUE(std::filesystem::exists(Log()));
    EXPECT_EQ(std::filesystem::file_size(Log()), 0u);
}

// Without a routine the title loses its dash and the log keeps two blanks after "Rutina:". The
// title ends in "- 2 " with buttons 0 just as with 18, so that figure does not follow the style.
// In the second call the routine's three blanks plus the separator make four before "Aviso".
TEST_F(RegistraErrorTest, OkOnlyNoRoutineAndTrailingBlanks) {
    // Botones 0: only OK, answer 1, whose name is empty.
    op_.AnswerMsgBox(vbOK).Style(0).Title("Src Aviso al operador!!! - 2 ");
    EXPECT_EQ(session::RegistraError({5, "Invalid procedure call", "Src"}, 0), 1);
    // Trailing blanks of the routine stay in the title only.
    op_.AnswerMsgBox(vbCancel).Title("Src - Rutina    Aviso al operador!!! - 2 ");
    EXPECT_EQ(session::RegistraError({5, "x", "Src"}, vbRetryCancel, "Rutina   "), 2);
    EXPECT_THAT(op_.Unexpected(), IsEmpty());

    const auto lineas = Lineas(Log());
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_TRUE(std::regex_match(
        lineas[0], std::regex(kFechaHora + R"( Rutina:  Mensaje Ha ocurrido el Siguiente Error \(5\) Invalid procedure call Respondio : )")))
        << lineas[0];
    EXPECT_TRUE(std::regex_match(lineas[1], std::regex(kFechaHora + R"( Rutina: - Rutina Mensaje .* Respondio : Cancelar)")))
        << lineas[1];
}

TEST_F(RegistraErrorTest, TextOutsideTheCodePageAndSecretsInTheLog) {
    // The password is masked in the message as in the log.
    op_.AnswerMsgBox(vbIgnore).Text("Ha ocurrido el Siguiente Error (3146) Conexión fallida Pwd=***;Server=x");
    // Only the password's value is masked, up to the semicolon; the server part after it stays
    // readable.
    session::RegistraError({3146, "Conexión fallida Pwd=secreta;Server=x", "ODBC"}, 18, "Año");
    const std::string c = Contenido(Log());
    // One byte per accented letter proves the conversion, since UTF-8 would write two. The hex
    // escape ends where it should because the next letter, o here and n below, is not a hex digit.
    EXPECT_NE(c.find("Rutina: - A\xF1o Mensaje"), std::string::npos) << c;  // Windows-1252
    EXPECT_NE(c.find("Conexi\xF3n fallida"), std::string::npos) << c;
    EXPECT_EQ(c.find("secreta"), std::string::npos) << c;
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_EQ(op_.Asked()[0].text.find("secreta"), std::string::npos) << op_.Asked()[0].text;
    EXPECT_THAT(op_.Unexpected(), IsEmpty());
}

// Not the temporary folder, which other users of the station can read: the
// data folder, or the folder of the setting QUENDARIL_LOGS.
TEST(CarpetaLogErrores, DataFolderUnlessTheSettingNamesAnother) {
    EntornoTemporal entorno;
    // Three separate folders, so the path returned shows which setting was used.
    testsupport::TestFolder datos, temporal, otra;
    entorno.Pon("temp", temporal.path());
    entorno.Pon("tmp", temporal.path());
    entorno.Pon("TMPDIR", temporal.path());
    testsupport::EnvGuard home("QUENDARIL_HOME", datos.path());
    {
        // Lives only in this block, so the guard below it starts from the restored variable.
        testsupport::EnvGuard logs("QUENDARIL_LOGS", nullptr);
        EXPECT_EQ(session::CarpetaLogErrores(), datos.path());
    }
    testsupport::EnvGuard logs("QUENDARIL_LOGS", otra.path());
    EXPECT_EQ(session::CarpetaLogErrores(), otra.path());
}

TEST_F(RegistraErrorTest, TheLogIsOwnerOnly) {
    op_.AnswerMsgBox(vbIgnore);
    session::RegistraError({5, "x", "Src"}, 18, "Rutina");
    ASSERT_TRUE(std::filesystem::exists(Log()));
    // Compares the whole mode, so any extra bit for group or others fails the test, as would a
    // missing owner bit.
    EXPECT_EQ(std::filesystem::status(Log()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(TieneApostrofo, FindsAnApostropheAnywhere) {
    // Covers an apostrophe at the start, middle and end; double quotes do not count.
    const std::vector<std::pair<std::string, bool>> casos = {
        {"", false}, {"'", true}, {"5 o'clock", true}, {"fin'", true}, {"sin comilla", false}, {"\"doble\"", false}};
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(session::TieneApostrofo(texto), esperado) << texto;
}

}  // namespace
