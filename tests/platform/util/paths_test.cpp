// The program's folders: the data and configuration folders, and the folders
// shipped with the program (the places looked at and their order).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/util/paths.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path ExeDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string Normal(const fs::path& p) { return fs::absolute(p).lexically_normal().string(); }

TEST(DataFolders, GivenWithOrWithoutTheSeparatorEndInOne) {
    testsupport::TestFolder raiz;
    const std::string sinBarra = raiz.path() + "datos";
    for (const std::string& valor : {sinBarra, sinBarra + "/"}) {
        SCOPED_TRACE(valor);
        testsupport::EnvGuard home{"QUENDARIL_HOME", valor};
        testsupport::EnvGuard ini{"QUENDARIL_INI", valor};
        EXPECT_EQ(DataFolder(), sinBarra + "/");
        EXPECT_EQ(ConfigFolder(), sinBarra + "/");
        EXPECT_TRUE(fs::is_directory(sinBarra));  // created when missing
    }
}

TEST(ShippedFolders, PlacesInOrder) {
    const auto lugares = ShippedFolderPlaces("data/icons");
    ASSERT_EQ(lugares.size(), 4u);
    EXPECT_EQ(lugares[0], Normal(ExeDir() / "data/icons"));
    EXPECT_EQ(lugares[1], Normal(ExeDir() / "../share/quendaril/icons"));
    EXPECT_EQ(lugares[2], Normal(fs::path(QUENDARIL_SOURCE_DIR) / "data/icons"));
    EXPECT_THAT(lugares[3], testing::EndsWith("/share/quendaril/icons"));
}

TEST(ShippedFolders, FoundFromABuildTreeAnywhere) {
    // Nothing installed next to the build: the source tree's folders.
    for (const char* relativa : {"db", "data/icons", "data/reports"}) {
        SCOPED_TRACE(relativa);
        const std::string hallada = ShippedFolder(relativa);
        ASSERT_FALSE(hallada.empty());
        EXPECT_EQ(hallada.back(), '/');
        EXPECT_TRUE(fs::equivalent(hallada, fs::path(QUENDARIL_SOURCE_DIR) / relativa));
    }
    EXPECT_TRUE(fs::equivalent(ShippedFolder("db", "schema"), fs::path(QUENDARIL_SOURCE_DIR) / "db"));

    std::vector<std::string> buscadas;
    EXPECT_EQ(ShippedFolder("db", "no-such-entry", &buscadas), "");
    EXPECT_EQ(buscadas, ShippedFolderPlaces("db"));
    EXPECT_EQ(ShippedFolder("data/no-such-folder"), "");
}

TEST(ShippedFolders, AnInstalledCopyComesBeforeTheSourceTree) {
    // The layout of an installation: <prefix>/share/quendaril next to the
    // executable's folder. tests/install exists in the source tree as well.
    const fs::path copia = ExeDir() / ".." / "share" / "quendaril" / "install";
    ASSERT_FALSE(fs::exists(copia)) << copia;
    fs::create_directories(copia);
    std::ofstream(copia / "marca") << "x";
    const std::string instalada = ShippedFolder("tests/install");
    const std::string conMarca = ShippedFolder("tests/install", "marca");
    // A copy without the entry asked for is passed over.
    const std::string fuente = ShippedFolder("tests/install", "installed_program_finds_its_folders.cmake");
    fs::remove_all(copia);
    std::error_code ec;
    fs::remove(copia.parent_path(), ec);  // only when empty
    fs::remove(copia.parent_path().parent_path(), ec);

    EXPECT_EQ(instalada, Normal(copia) + "/");
    EXPECT_EQ(conMarca, Normal(copia) + "/");
    EXPECT_EQ(fuente, Normal(fs::path(QUENDARIL_SOURCE_DIR) / "tests/install") + "/");
}

}  // namespace
}  // namespace platform
