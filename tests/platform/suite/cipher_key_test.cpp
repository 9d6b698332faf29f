/*
 * Checks where the cipher's key comes from: the environment variable, the family INI file, or the
 * built-in key when neither gives one. CreaClaveCifradoSiFalta writes a key only when none is
 * configured, and UtilGeneral then enciphers with it. The environment is the state shared by these
 * calls, so guards set it per scope and a fresh folder stands for each station.
 */
#include "platform/suite/cipher_key.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

#include "platform/suite/ini_reader.h"
#include "platform/suite/util_general.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

using namespace platform::suite;

// Reads the INI entry itself, whereas ClaveCifradoConfigurada also takes a key from the
// environment.
std::string ClaveDelIni() { return gLectorIni().LeeValor(kIniFamilia, kSeccionCifrado, kClaveCifradoIni); }

TEST(ClaveCifrado, ANewRandomKeyIsWrittenOnceAndUsedByTheCipher) {
    testsupport::TestFolder a, b;
    // Holds for the whole test: a key set on the machine running it would count as configured, and
    // no key would be written.
    testsupport::EnvGuard sinEntorno("QUENDARIL_CLAVE_CIFRADO", nullptr);
    UtilGeneral u;
    std::string conDefecto, claveA;
    {
        testsupport::EnvGuard ini("QUENDARIL_INI", a.path());
        EXPECT_EQ(ClaveCifradoConfigurada(), "");
        // Enciphered before a key exists; kept to show below that the new key gives another text
        // and cannot read this one.
        conDefecto = u.Encripta("pandero");

        ASSERT_TRUE(CreaClaveCifradoSiFalta());
        claveA = ClaveDelIni();
        // Lower-case hexadecimal, 64 digits, which is 32 bytes.
        EXPECT_TRUE(std::regex_match(claveA, std::regex("[0-9a-f]{64}"))) << claveA;
        EXPECT_EQ(ClaveCifradoConfigurada(), claveA);
        struct stat st {};
        ASSERT_EQ(::stat(LectorIni::RutaArchivo(kIniFamilia).c_str(), &st), 0);
        // The mask drops the file-type bits of st_mode; only the owner may read or write the key.
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        // The cipher now uses it; what the built-in key enciphered no longer reads.
        const std::string conClave = u.Encripta("pandero");
        EXPECT_NE(conClave, conDefecto);
        EXPECT_EQ(u.Desencripta(conClave), "pandero");
        EXPECT_THROW(u.Desencripta(conDefecto), vb::Error);

        // An existing key is left alone.
        EXPECT_FALSE(CreaClaveCifradoSiFalta());
        EXPECT_EQ(ClaveDelIni(), claveA);
    }
    {
        // Another station gets another key.
        testsupport::EnvGuard ini("QUENDARIL_INI", b.path());
        ASSERT_TRUE(CreaClaveCifradoSiFalta());
        EXPECT_NE(ClaveDelIni(), claveA);
    }
    {
        // A key in the environment counts as configured: nothing is written.
        testsupport::TestFolder c;
        testsupport::EnvGuard ini("QUENDARIL_INI", c.path());
        testsupport::EnvGuard entorno("QUENDARIL_CLAVE_CIFRADO", "clave de la instalacion");
        EXPECT_EQ(ClaveCifradoConfigurada(), "clave de la instalacion");
        EXPECT_FALSE(CreaClaveCifradoSiFalta());
        // The folder started empty, so an empty path shows that no INI file was created.
        EXPECT_EQ(LectorIni::RutaArchivo(kIniFamilia), "");
    }
}

}  // namespace
