// Stored Windows paths mapped to this system's folders, found as Windows finds
// them: every folder and the file name without regard to letter case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/util/windows_path.h"
#include "support/test_db.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The parent folders come first because ofstream does not create them and would fail without
// raising anything.
void Escribe(const std::string& ruta) {
    fs::create_directories(fs::path(ruta).parent_path());
    std::ofstream(ruta) << "x";
}

TEST(RutasWindows, CarpetasYNombreSinMirarMayusculas) {
    testsupport::TestFolder raiz;
    const std::string d = raiz.path() + "d";
    Escribe(d + "/FORMULARIOS/Ventas/FC-A.rpt");
    // Two folders whose names differ only in case, which needs a case-sensitive file system. They
    // tell the exact match, which wins, from the fallback used when neither name is exact.
    Escribe(d + "/Exacta/x.rpt");
    Escribe(d + "/EXACTA/x.rpt");
    Escribe(d + "/Facturación/Año 2024/ñandú.rpt");
    fs::create_directories(d + "/dos/XY");
    fs::create_directories(d + "/dos/xY");
    // Entries are parted by semicolons, each a Windows prefix, an equals sign and the local
    // folder. The prefix may be a drive or a share, and it too matches in any case.
    const std::string mapeo = "D:\\=" + d + ";\\\\srv\\Formularios=" + d + "/FORMULARIOS";
    const struct {
        const char* caso;
        std::string guardada;
        std::string hallada;
    } casos[] = {
        {"carpeta en otro caso", "D:\\Formularios\\Ventas\\FC-A.rpt", d + "/FORMULARIOS/Ventas/FC-A.rpt"},
        {"todo en otro caso", "d:\\formularios\\VENTAS\\fc-a.RPT", d + "/FORMULARIOS/Ventas/FC-A.rpt"},
        {"por un recurso compartido", "\\\\SRV\\formularios\\ventas\\Fc-A.rpt", d + "/FORMULARIOS/Ventas/FC-A.rpt"},
        {"carpeta con barra final", "D:\\formularios\\ventas\\", d + "/FORMULARIOS/Ventas/"},
        {"la que existe tal cual gana", "D:\\Exacta\\X.RPT", d + "/Exacta/x.rpt"},
        {"varias en otro caso: la primera por nombre", "D:\\DOS\\xy\\z.rpt", d + "/dos/XY/z.rpt"},
        {"varias en otro caso sin la exacta", "D:\\exacta\\x.rpt", d + "/EXACTA/x.rpt"},
        {"letras acentuadas", "D:\\FACTURACIÓN\\AÑO 2024\\ÑANDÚ.RPT", d + "/Facturación/Año 2024/ñandú.rpt"},
        {"desde lo que falta queda como esta", "D:\\formularios\\Compras\\falta\\X.rpt",
         d + "/FORMULARIOS/Compras/falta/X.rpt"},
        {"un archivo que falta en una carpeta que esta", "D:\\formularios\\ventas\\NC-A.rpt",
         d + "/FORMULARIOS/Ventas/NC-A.rpt"},
        {"puntos que suben quedan", "D:\\formularios\\..\\exacta\\x.rpt", d + "/FORMULARIOS/../EXACTA/x.rpt"},
        {"sin prefijo ni raiz no se busca", "formularios\\ventas\\fc-a.rpt", "formularios/ventas/fc-a.rpt"},
        {"unidad sin entrada no se busca", "E:\\formularios\\x.rpt", "E:/formularios/x.rpt"},
        {"una ruta de este sistema queda", d + "/formularios/ventas/fc-a.rpt", d + "/formularios/ventas/fc-a.rpt"},
        {"NUL: ninguna", std::string("D:\\FORMULARIOS\\Ventas\\FC-A.rpt") + '\0' + "x", ""},
        {"NUL en una ruta de este sistema", d + "/x" + std::string(1, '\0') + ".rpt", ""},
    };
    // For "D:\DOS\xy\z.rpt", "DOS" finds "dos"; "xy" matches XY and xY, neither exactly, so the
    // first by name wins and XY sorts before xY. z.rpt does not exist and stays as written. A NUL
    // anywhere gives an empty result instead of a shortened path.
    for (const auto& c : casos) EXPECT_EQ(MapeaRutaWindows(c.guardada, mapeo), c.hallada) << c.caso;
}

TEST(RutasWindows, BuscaSinMayusculasYNombresSimples) {
    testsupport::TestFolder raiz;
    Escribe(raiz.file("Uno.TXT"));
    fs::create_directories(raiz.file("Carpeta"));
    EXPECT_EQ(BuscaSinMayusculas(raiz.path(), "uno.txt"), raiz.file("Uno.TXT"));
    // By default only files match, so the folder is passed over and the name comes back as asked.
    // A returned path therefore does not prove that anything exists there.
    EXPECT_EQ(BuscaSinMayusculas(raiz.path(), "carpeta"), raiz.file("carpeta")) << "a folder is no file";
    EXPECT_EQ(BuscaSinMayusculas(raiz.path(), "carpeta", false), raiz.file("Carpeta"));
    // The folder is passed without its final separator, and the result still has exactly one.
    EXPECT_EQ(BuscaSinMayusculas(raiz.path().substr(0, raiz.path().size() - 1), "UNO.txt"), raiz.file("Uno.TXT"));
    EXPECT_EQ(BuscaSinMayusculas(raiz.path(), "dos.txt"), raiz.file("dos.txt"));

    // One dot may stand anywhere, even alone, but two together are refused wherever they appear,
    // as in "x..", and so is either kind of slash.
    for (const char* simple : {"FC-A", "Factura A", "a.b", "."}) EXPECT_TRUE(EsNombreSimple(simple)) << simple;
    for (const std::string& otro : {std::string("../x"), std::string("..\\x"), std::string("a/b"),
                                    std::string("a\\b"), std::string("..x"), std::string("x..")})
        EXPECT_FALSE(EsNombreSimple(otro)) << otro;
    // Appending '\0' as a character keeps it and the "b" after it in the string.
    EXPECT_FALSE(EsNombreSimple(std::string("a") + '\0' + "b"));
}

}  // namespace
}  // namespace platform
