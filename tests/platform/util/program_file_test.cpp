/*
 * Checks which files count as programs. Any one sign is enough: the extension in any case, the
 * first bytes, or an executable mode. Documents with none of them do not count.
 */
#include "platform/util/program_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "support/test_db.h"

namespace {

TEST(ProgramFile, ProgramsByModeNameOrContentDocumentsNot) {
    testsupport::TestFolder dir;
    struct Case {
        const char* name;
        const char* text;
        mode_t mode;
        bool program;
    };
    // Each sign is tried apart: "script.sh" has only its name, "script sin extension" only its
    // "#!" start, and "listo.txt" only mode 0755.
    const Case cases[] = {
        {"lanzador.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/sh -c id\n", 0644, true},
        {"LANZADOR.DESKTOP", "[Desktop Entry]\nExec=x\n", 0644, true},
        {"sin extension", "[Desktop Entry]\nType=Application\nExec=/bin/sh -c id\n", 0644, true},
        {"script.sh", "echo hola\n", 0644, true},
        {"script sin extension", "#!/bin/sh\necho hola\n", 0644, true},
        {"programa.exe", "MZ\x90", 0644, true},
        {"proceso.bat", "echo x\r\n", 0644, true},
        {"listo.txt", "texto comun\n", 0755, true},  // executable
        {"lista de precios.pdf", "%PDF-1.4\n", 0644, false},
        {"nota.txt", "texto comun\n", 0644, false},
        {"foto.jpg", "\xFF\xD8\xFF\xE0", 0644, false},
        {"planilla.xlsx", "PK\x03\x04", 0600, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        std::ofstream(path, std::ios::binary) << c.text;
        // Set explicitly so that the umask cannot change the mode under test.
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        EXPECT_EQ(platform::IsProgramFile(path), c.program) << c.name;
    }
    // By name alone when the file is not there.
    EXPECT_TRUE(platform::IsProgramFile(dir.file("no existe.desktop")));
    EXPECT_FALSE(platform::IsProgramFile(dir.file("no existe.pdf")));
}

}  // namespace
