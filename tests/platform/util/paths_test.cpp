// The program's folders: the data and configuration folders, the user's
// private temporary folder, and the folders shipped with the program (the
// places looked at and their order).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/util/paths.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The folder of the running test binary, read from Linux's /proc, so it does not depend on the
// working directory.
fs::path ExeDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Works on the text alone, without touching the disk: it can tidy the ".." of a place that does
// not exist, and it follows no links.
std::string Normal(const fs::path& p) { return p.lexically_normal().string(); }

TEST(DataFolders, GivenWithOrWithoutTheSeparatorEndInOne) {
    testsupport::TestFolder raiz;
    const std::string sinBarra = raiz.path() + "datos";
    // Both spellings, "datos" and "datos/", must give exactly one separator at the end, since
    // callers append file names directly.
    for (const std::string& valor : {sinBarra, sinBarra + "/"}) {
        SCOPED_TRACE(valor);
        testsupport::EnvGuard home{"QUENDARIL_HOME", valor};
        testsupport::EnvGuard ini{"QUENDARIL_INI", valor};
        EXPECT_EQ(DataFolder(), sinBarra + "/");
        EXPECT_EQ(ConfigFolder(), sinBarra + "/");
        EXPECT_TRUE(fs::is_directory(sinBarra));  // created when missing
    }
}

// Mode bits and owner of a path, not following a link.
struct Estado {
    bool existe = false, carpeta = false;
    unsigned modo = 0;
    uid_t duenio = 0;
};
// A path that is not there gives the default Estado, with existe false. Because links are not
// followed, a link to a folder has carpeta false.
Estado EstadoDe(const std::string& ruta) {
    struct stat st {};
    Estado e;
    if (::lstat(ruta.c_str(), &st) != 0) return e;
    e.existe = true;
    e.carpeta = S_ISDIR(st.st_mode);
    // The mask keeps the setuid, setgid and sticky bits as well, so comparing with 0700 also fails
    // when one of those is set.
    e.modo = st.st_mode & 07777;
    e.duenio = st.st_uid;
    return e;
}

TEST(PrivateTempFolder, OursOnlyAndNarrowedWhenWider) {
    testsupport::TestFolder raiz;
    testsupport::EnvGuard temp{"TEMP", raiz.path()};
    // The user's number is part of the name, so users who share one temporary folder do not meet
    // in the same place.
    const std::string esperada = raiz.path() + "quendaril-" + std::to_string(::getuid()) + "/";
    EXPECT_EQ(PrivateTempFolder(), esperada);
    Estado e = EstadoDe(esperada);
    EXPECT_TRUE(e.carpeta);
    EXPECT_EQ(e.modo, 0700u);
    EXPECT_EQ(e.duenio, ::getuid());
    // Left open to everyone since: narrowed again, the files in it kept.
    std::ofstream(esperada + "x.pdf") << "x";
    ASSERT_EQ(::chmod(esperada.c_str(), 0777), 0);
    EXPECT_EQ(PrivateTempFolder(), esperada);
    EXPECT_EQ(EstadoDe(esperada).modo, 0700u);
    EXPECT_TRUE(fs::exists(esperada + "x.pdf"));
}

// Each case takes the expected name first; the folder returned must then be a new one, with the
// same name plus a suffix, owned by this user and closed to the rest.
TEST(PrivateTempFolder, ANameTakenByOthersIsNotUsed) {
    testsupport::TestFolder raiz;
    const std::string nombre = "quendaril-" + std::to_string(::getuid());
    struct Caso {
        const char* que;
        std::function<void(const std::string&)> ocupa;
    };
    const std::vector<Caso> casos = {
        {"a file", [](const std::string& r) { std::ofstream(r) << "x"; }},
        {"a link to a folder anyone can write",
         [&](const std::string& r) {
             fs::create_directory(r + "-destino");
             fs::permissions(r + "-destino", fs::perms::all);
             fs::create_directory_symlink(r + "-destino", r);
         }},
        {"another user's folder",
         [](const std::string& r) {
             fs::create_directory(r);
             // Giving a folder away needs privileges. When it fails the folder is removed, and its
             // absence tells the loop below to skip the case.
             if (::chown(r.c_str(), 65534, 65534) != 0) fs::remove(r);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case gets its own base folder, so the name is free until the case takes it and a
        // folder returned for an earlier case does not fit.
        const std::string base = raiz.file(c.que) + "/";
        fs::create_directories(base);
        testsupport::EnvGuard temp{"TEMP", base};
        c.ocupa(base + nombre);
        // symlink_status looks at the link itself, so a link counts as present wherever it leads.
        if (!fs::exists(fs::symlink_status(base + nombre))) {
            // Only root can give a folder to another user.
            EXPECT_NE(::geteuid(), 0u);
            continue;
        }
        const std::string carpeta = PrivateTempFolder();
        EXPECT_THAT(carpeta, testing::StartsWith(base + nombre + "-"));
        // Only the length is compared: the six X stand for six characters that are not known
        // beforehand.
        EXPECT_EQ(carpeta.size(), (base + nombre + "-XXXXXX/").size());
        const Estado e = EstadoDe(carpeta);
        EXPECT_TRUE(e.carpeta);
        EXPECT_EQ(e.modo, 0700u);
        EXPECT_EQ(e.duenio, ::getuid());
        EXPECT_EQ(PrivateTempFolder(), carpeta) << "the same one for the rest of the run";
    }
}

TEST(ShippedFolders, PlacesInOrder) {
    const auto lugares = ShippedFolderPlaces("data/icons");
    ASSERT_EQ(lugares.size(), 4u);
    EXPECT_EQ(lugares[0], Normal(ExeDir() / "data/icons"));
    // The installed place drops the leading "data/": with the binary in /opt/q/bin it is
    // /opt/q/share/quendaril/icons.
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
        // equivalent asks the file system whether both are the same folder, so a different
        // spelling of the path does not matter.
        EXPECT_TRUE(fs::equivalent(hallada, fs::path(QUENDARIL_SOURCE_DIR) / relativa));
    }
    // The second argument names an entry the folder must hold to be accepted.
    EXPECT_TRUE(fs::equivalent(ShippedFolder("db", "schema"), fs::path(QUENDARIL_SOURCE_DIR) / "db"));

    std::vector<std::string> buscadas;
    // A failed search returns "" and hands back the places it tried, in order, for use in a
    // message.
    EXPECT_EQ(ShippedFolder("db", "no-such-entry", &buscadas), "");
    EXPECT_EQ(buscadas, ShippedFolderPlaces("db"));
    EXPECT_EQ(ShippedFolder("data/no-such-folder"), "");
}

TEST(ShippedFolders, AnInstalledCopyComesBeforeTheSourceTree) {
    // The layout of an installation: <prefix>/share/quendaril next to the
    // executable's folder. tests/install exists in the source tree as well.
    const fs::path copia = ExeDir() / ".." / "share" / "quendaril" / "install";
    // The test later deletes this folder whole, so it stops here if something is already there.
    ASSERT_FALSE(fs::exists(copia)) << copia;
    fs::create_directories(copia);
    std::ofstream(copia / "marca") << "x";
    const std::string instalada = ShippedFolder("tests/install");
    const std::string conMarca = ShippedFolder("tests/install", "marca");
    // A copy without the entry asked for is passed over.
    const std::string fuente = ShippedFolder("tests/install", "installed_program_finds_its_folders.cmake");
    // The results are taken first and the copy removed before they are compared. A copy left
    // behind would stop the next run at the assertion above.
    fs::remove_all(copia);
    std::error_code ec;
    fs::remove(copia.parent_path(), ec);  // only when empty
    // With an error code given, remove does not throw on a folder that still has contents; it
    // stays in place.
    fs::remove(copia.parent_path().parent_path(), ec);

    EXPECT_EQ(instalada, Normal(copia) + "/");
    EXPECT_EQ(conMarca, Normal(copia) + "/");
    EXPECT_EQ(fuente, Normal(fs::path(QUENDARIL_SOURCE_DIR) / "tests/install") + "/");
}

}  // namespace
}  // namespace platform
