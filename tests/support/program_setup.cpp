#include "support/program_setup.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "support/workers.h"

namespace testsupport {

int CorrePruebas(int argc, char** argv) {
    // The program's own folder, where ctest runs it too: the tree's folders
    // (QUENDARIL_SOURCE_DIR and the others) are named relative to it.
    std::error_code ec;
    const auto carpeta = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec) std::filesystem::current_path(carpeta, ec);
    // The station's own data and configuration folders (its cipher key, its
    // BASES.TXT, its error log) are never read or written by a test.
    QTemporaryDir carpetas;
    setenv("QUENDARIL_HOME", (carpetas.path() + "/home/").toStdString().c_str(), 1);
    setenv("QUENDARIL_INI", (carpetas.path() + "/ini/").toStdString().c_str(), 1);
    unsetenv("QUENDARIL_CLAVE_CIFRADO");
    unsetenv("QUENDARIL_LOGS");
    std::setlocale(LC_ALL, "C");
    // Started by a test as one of its workers (support/workers.h).
    if (const auto codigo = CorreTrabajadorPedido(argc, argv)) return *codigo;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace testsupport
