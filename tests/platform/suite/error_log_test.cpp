#include "platform/suite/error_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/suite/texto_ansi.h"
#include "support/test_db.h"

namespace {

using namespace platform::suite;

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

const ado::DateTime kMomento = ado::DateTime::FromParts(2026, 3, 7, 9, 5, 3);

TEST(ErrorLog, LineHasTheSuiteForm) {
    EXPECT_EQ(LineaLogErrores(kMomento, " - CierraRecordset ", " Ha ocurrido el Siguiente Error (3219) No permitido ", 4),
              "03-07-2026 09:05:03 Rutina: - CierraRecordset Mensaje Ha ocurrido el Siguiente Error (3219) No "
              "permitido Respondio : Reintentar");
    // No routine: two blanks between "Rutina:" and "Mensaje"; an OK answer has no name.
    EXPECT_EQ(LineaLogErrores(kMomento, "", "x", 1), "03-07-2026 09:05:03 Rutina:  Mensaje x Respondio : ");
}

TEST(ErrorLog, AnswerNames) {
    const std::vector<std::pair<int, std::string>> casos = {
        {4, "Reintentar"}, {5, "Ignorar"}, {3, "Abortar"}, {2, "Cancelar"}, {6, "Si"}, {7, "No"}, {1, ""}, {0, ""}};
    for (const auto& [respuesta, nombre] : casos) EXPECT_EQ(NombreRespuesta(respuesta), nombre) << respuesta;
}

TEST(ErrorLog, SecretsAreHidden) {
    EXPECT_EQ(OcultaSecretos("PROVIDER=SQLOLEDB;Server=s;Database =b;UId=b;Pwd=b;Connect Timeout=5;"),
              "PROVIDER=SQLOLEDB;Server=s;Database =b;UId=b;Pwd=***;Connect Timeout=5;");
    EXPECT_EQ(OcultaSecretos("Provider=OraOLEDB.Oracle.1;Data Source=x;User Id=u;Password=clave"),
              "Provider=OraOLEDB.Oracle.1;Data Source=x;User Id=u;Password=***");
    EXPECT_EQ(OcultaSecretos("@usuario= ana; @Password = secreta; @Caja=1;"),
              "@usuario= ana; @Password =***; @Caja=1;");
    EXPECT_EQ(OcultaSecretos("PasswordPolicy=1; CampoPwd=2"), "PasswordPolicy=1; CampoPwd=2");
}

TEST(ErrorLog, AppendsWindows1252LinesWithCrLf) {
    testsupport::TestFolder carpeta;
    const std::string ruta = carpeta.file("BVERR.LOG");
    ASSERT_TRUE(AppendErrorLogLine(ruta, " - Año", "Descripción €", 5));
    ASSERT_TRUE(AppendErrorLogLine(ruta, "", "漢", 7));
    const std::string log = Lee(ruta);
    EXPECT_THAT(log, testing::MatchesRegex("[0-9-]{10} [0-9:]{8} Rutina: - A\xF1o Mensaje Descripci\xF3n \x80 "
                                           "Respondio : Ignorar\r\n[0-9-]{10} [0-9:]{8} Rutina:  Mensaje \\? "
                                           "Respondio : No\r\n"));
    EXPECT_FALSE(AppendErrorLogLine(carpeta.file("no/existe/BVERR.LOG"), "", "x", 4));
}

TEST(TextoAnsi, ConvertsBothWays) {
    EXPECT_EQ(Utf8AAnsi("Ñandú €‚ž"), "\xD1" "and\xFA \x80\x82\x9E");
    EXPECT_EQ(Utf8AAnsi("a\xFF" "b"), "a?b");  // broken UTF-8
    EXPECT_EQ(AnsiAUtf8("\xD1" "and\xFA \x80\x82\x9E"), "Ñandú €‚ž");
    EXPECT_TRUE(EsUtf8Valido("Ñandú"));
    EXPECT_FALSE(EsUtf8Valido("\xD1" "and\xFA"));
}

}  // namespace
