// The database logins read from the family INI file: defaults, blank keys and
// the enciphered passwords.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "database/db_logins.h"
#include "platform/suite/ini_reader.h"
#include "platform/suite/util_general.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace database {
namespace {

// Each case sets up the INI file afresh in a temporary folder and reads the four settings again,
// so a value kept from the previous case would fail. A missing or blank setting falls back to its
// default: a LoginBaseDeDatos of three spaces gives back the "Empresa" passed by the caller, while
// the statistics settings fall back to a fixed name.
TEST(DbLogins, SettingsOfTheFamilyIniOrTheirDefaults) {
    testsupport::TestFolder ini;
    testsupport::EnvGuard iniEnv{"QUENDARIL_INI", ini.path()};
    const std::string cifrada = platform::suite::gUtilGeneral().Encripta("s3creta");
    struct Caso {
        const char* nombre;
        const char* texto;  // the [BaseDeDatos] section's keys; null: no file
        std::string login, clave, loginEst, claveEst;
    };
    const Caso casos[] = {
        {"sin archivo", nullptr, "Empresa", "Empresa", "QR_MOVIMIENTOSX", "QR_MOVIMIENTOSX"},
        {"claves cifradas", "LoginBaseDeDatos=sa_empresa\r\nClaveBaseDeDatos=@\r\nLoginEstadisticas=est\r\n"
                            "ClaveEstadisticas=@\r\n",
         "sa_empresa", "s3creta", "est", "s3creta"},
        // A password that is not a cipher text is taken as written.
        {"clave sin cifrar", "ClaveBaseDeDatos=plana\r\n", "Empresa", "plana", "QR_MOVIMIENTOSX", "QR_MOVIMIENTOSX"},
        {"en blanco", "LoginBaseDeDatos=   \r\nClaveBaseDeDatos=\r\nLoginEstadisticas= \r\n", "Empresa", "Empresa",
         "QR_MOVIMIENTOSX", "QR_MOVIMIENTOSX"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Makes sure no earlier file is there for a case whose texto is null.
        std::remove(ini.file(platform::suite::kIniFamilia).c_str());
        if (c.texto) {
            std::string texto = std::string("[") + kSeccionLogins + "]\r\n" + c.texto;
            // Puts the cipher text in place of each "@". The loop ends when none is left, so
            // cifrada itself must not contain one.
            for (size_t at; (at = texto.find('@')) != std::string::npos;) texto.replace(at, 1, cifrada);
            // The unnamed stream closes at the end of the statement, so the file is complete
            // before the settings are read.
            std::ofstream(ini.file(platform::suite::kIniFamilia), std::ios::binary) << texto;
        }
        EXPECT_EQ(LoginBaseDeDatos("Empresa"), c.login);
        EXPECT_EQ(ClaveBaseDeDatos("Empresa"), c.clave);
        EXPECT_EQ(LoginEstadisticas(), c.loginEst);
        EXPECT_EQ(ClaveEstadisticas(), c.claveEst);
    }
}

}  // namespace
}  // namespace database
