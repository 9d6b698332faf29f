// Server names mapped to folders of SQLite files, with and without a port.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ado/ado.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

TEST(MapaServidores, HostWithPortMatchesOnlyTheSamePort) {
    testsupport::TestFolder conPuerto, sinPuerto;
    std::filesystem::copy_file(testsupport::TemplateDatabasePath(), conPuerto.file("B1.db"));
    testsupport::EnvGuard mapa("QUENDARIL_SQLITE_SERVERS",
                               "10.1.1.9,1500=" + conPuerto.path() + "; srv=" + sinPuerto.path());
    auto abre = [](const std::string& servidor) {
        ado::Connection c;
        c.SetConnectionTimeout(3);
        try {
            c.Open("Provider=SQLOLEDB;Server=" + servidor + ";Database=B1;UId=B1;Pwd=B1;");
        } catch (...) {
            return false;
        }
        c.Close();
        return true;
    };
    EXPECT_TRUE(abre("10.1.1.9,1500"));
    EXPECT_TRUE(abre("10.1.1.9 , 1500"));
    EXPECT_FALSE(abre("10.1.1.9,1501"));  // another port is another server (and not mapped)
    EXPECT_FALSE(abre("srv"));            // mapped, but B1.db is not in its folder
}

}  // namespace
