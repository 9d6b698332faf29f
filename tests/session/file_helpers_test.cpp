// Paths completed against the program folder, stored Windows paths mapped to
// Linux folders, and the file tests and the copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "config_fixture.h"
#include "session/config_store.h"
#include "session/file_helpers.h"
#include "support/test_db.h"

using namespace session;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so comparing with an empty content does not prove that the file exists.
std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Replaces any earlier content. The stream is a temporary that closes at the end of the statement,
// so the bytes are on file before the next call reads them.
void Escribir(const std::string& ruta, const std::string& contenido) {
    std::ofstream(ruta, std::ios::binary) << contenido;
}

// The fixed seed gives the same bytes on each run, and a shorter text is the beginning of a longer
// one. Zero bytes and line ends can occur, which a copy in text mode could spoil.
std::string Aleatorio(size_t n) {
    std::mt19937 gen(42);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

// The program's data folder pointed at a test folder.
class CarpetaDePrograma {
public:
    CarpetaDePrograma() {
        if (const char* v = std::getenv("QUENDARIL_HOME")) previo_ = v;
        setenv("QUENDARIL_HOME", carpeta_.path().c_str(), 1);
    }
    // Runs before carpeta_ is destroyed, so the variable stops naming the folder while it still
    // exists. The optional keeps a variable that was unset apart from one set to an empty text.
    ~CarpetaDePrograma() {
        if (previo_) setenv("QUENDARIL_HOME", previo_->c_str(), 1);
        else unsetenv("QUENDARIL_HOME");
    }
    const std::string& path() const { return carpeta_.path(); }

private:
    testsupport::TestFolder carpeta_;
    std::optional<std::string> previo_;
};

}  // namespace

TEST(RutasTest, StoredWindowsPathsAreMapped) {
    // Entries may have blanks around them, either kind of slash and an optional slash at the end.
    // Prefixes match without regard to case, while the rest of the path keeps its own:
    // c:\imagenes\X.JPG becomes /srv/c/imagenes/X.JPG. Without a matching entry only the
    // separators change.
    const std::string mapeo = " C:\\ = /srv/c ; \\\\server\\share=/mnt/share/;\\\\server\\share\\fotos=/mnt/fotos;d:/=/srv/d";
    struct Caso {
        const char* ruta;
        const char* linux;
    } casos[] = {
        {"C:\\Imagenes\\x.jpg", "/srv/c/Imagenes/x.jpg"},
        {"c:\\imagenes\\X.JPG", "/srv/c/imagenes/X.JPG"},
        {"\\\\server\\share\\a\\b.txt", "/mnt/share/a/b.txt"},
        {"\\\\SERVER\\Share\\fotos\\f.png", "/mnt/fotos/f.png"},  // the longest prefix first
        {"\\\\server\\share2\\x", "//server/share2/x"},             // another share: no entry
        {"D:\\datos", "/srv/d/datos"},
        {"E:\\otro\\y.txt", "E:/otro/y.txt"},
        {"fotos\\a.jpg", "fotos/a.jpg"},
        {"/home/ana/x.jpg", "/home/ana/x.jpg"},
        {"x.jpg", "x.jpg"},
    };
    for (const auto& c : casos) EXPECT_EQ(MapeaRutaWindows(c.ruta, mapeo), c.linux) << c.ruta;
}

// A last part without an extension is taken as a folder and gets a closing slash, and the dot that
// opens .config does not count as an extension. The expected texts are joined straight to p, so
// the test folder's path has to end in a slash.
TEST(RutasTest, RelativePathsGoUnderTheProgramFolder) {
    CarpetaDePrograma programa;
    const std::string p = programa.path();
    struct Caso {
        const char* ruta;
        std::string absoluta;
    } casos[] = {
        {"Imagenes", p + "Imagenes/"},
        {"Imagenes\\", p + "Imagenes/"},
        {"Imagenes\\Chicas", p + "Imagenes/Chicas/"},
        {"fotos\\a.jpg", p + "fotos/a.jpg"},
        {"consultas.bvo", p + "consultas.bvo"},
        {".config", p + ".config/"},
        {"/var/lib/x.txt", "/var/lib/x.txt"},
        {"/var/lib/carpeta", "/var/lib/carpeta/"},
        {"C:\\Datos\\foto.jpg", "C:/Datos/foto.jpg"},  // no mapping configured
        {"ab", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        std::string ruta = c.ruta;
        EXPECT_EQ(RutaAbsoluta(ruta), c.absoluta) << c.ruta;
        // The argument is a variable, so a change made through a reference would show here.
        EXPECT_EQ(ruta, c.ruta);
    }
}

namespace {
class RutasConConfiguracion : public sessiontest::ConBaseDeDatos {};
}  // namespace

TEST_F(RutasConConfiguracion, TheMappingComesFromTheSetting) {
    gTablaConfiguracion = "TA_CONFIGURACION";  // as the start-up leaves it
    GrabaDfg("MapeoRutas", ado::Value("C:\\=/srv/c;\\\\server\\share=/mnt/share"));
    EXPECT_EQ(RutaAbsoluta("C:\\Datos\\foto.jpg"), "/srv/c/Datos/foto.jpg");
    EXPECT_EQ(RutaAbsoluta("\\\\server\\share\\Imagenes"), "/mnt/share/Imagenes/");
    EXPECT_EQ(MapeaRutaWindows("c:\\x.txt"), "/srv/c/x.txt");
}

TEST(ArchivosTest, ExistenceAndReading) {
    testsupport::TestFolder carpeta;
    const std::string archivo = carpeta.file("datos de prueba.txt");
    Escribir(archivo, "hola");
    fs::create_directory(carpeta.file("sub"));

    EXPECT_TRUE(ExisteArchivo(archivo));
    // Surrounding quotes are taken off before the file is looked for.
    EXPECT_TRUE(ExisteArchivo("\"" + archivo + "\""));
    EXPECT_FALSE(ExisteArchivo(carpeta.file("sub")));
    EXPECT_FALSE(ExisteArchivo(carpeta.file("falta.txt")));
    EXPECT_FALSE(ExisteArchivo(""));

    EXPECT_TRUE(PuedeAbrirArchivo(archivo));
    EXPECT_FALSE(PuedeAbrirArchivo(carpeta.file("sub")));
    EXPECT_FALSE(PuedeAbrirArchivo(carpeta.file("falta.txt")));

    if (geteuid() != 0) {  // root reads every file
        const std::string cerrado = carpeta.file("cerrado.txt");
        Escribir(cerrado, "x");
        fs::permissions(cerrado, fs::perms::none);
        EXPECT_FALSE(PuedeAbrirArchivo(cerrado));
        // Existing is not enough: a file that this user cannot open counts as absent.
        EXPECT_FALSE(ExisteArchivo(cerrado));
    }
}

TEST(ArchivosTest, CopyIsWholeOrNothing) {
    testsupport::TestFolder carpeta;
    struct Caso {
        // The sizes cover an empty file, a single byte, a middling file and one of 3145745 bytes
        // that is no round multiple of a block.
        size_t largo;
    } casos[] = {{0}, {1}, {100000}, {3 * 1024 * 1024 + 17}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largo);
        const std::string origen = carpeta.file("origen.bin");
        const std::string destino = carpeta.file("destino.bin");
        const std::string contenido = Aleatorio(c.largo);
        Escribir(origen, contenido);
        // Longer than the first two sources, so a copy that did not cut the old target would leave
        // a tail behind.
        Escribir(destino, "contenido anterior, mas largo que algunos origenes");
        EXPECT_TRUE(CopiaArchivoBinario(origen, destino));
        EXPECT_EQ(Leer(destino), contenido);
    }

    // A missing source: false, the target untouched.
    const std::string destino = carpeta.file("destino.bin");
    Escribir(destino, "se queda");
    EXPECT_FALSE(CopiaArchivoBinario(carpeta.file("falta.bin"), destino));
    EXPECT_EQ(Leer(destino), "se queda");

    // A target that cannot take the copy: false, and no partial file is left.
    const std::string origen = carpeta.file("origen.bin");
    // A folder already holds the target's name, so the copy cannot be put there, and the folder
    // must survive the attempt.
    fs::create_directory(carpeta.file("ocupado"));
    EXPECT_FALSE(CopiaArchivoBinario(origen, carpeta.file("ocupado")));
    EXPECT_TRUE(fs::is_directory(carpeta.file("ocupado")));
    EXPECT_FALSE(CopiaArchivoBinario(origen, carpeta.file("no/existe/destino.bin")));
    // A leftover is recognised by ".copia-" in its name. The check comes after both failed copies,
    // so it covers the two of them.
    for (const auto& e : fs::directory_iterator(carpeta.path()))
        EXPECT_EQ(e.path().filename().string().find(".copia-"), std::string::npos) << e.path();

    // A quoted source path is found.
    EXPECT_TRUE(CopiaArchivoBinario("\"" + origen + "\"", carpeta.file("otra.bin")));
    EXPECT_EQ(Leer(carpeta.file("otra.bin")), Leer(origen));
}
