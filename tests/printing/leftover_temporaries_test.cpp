// A write killed half-way leaves nothing under the file's name, and what it
// left beside it goes at a later start: a report PDF written to a folder of
// the operator's, the QR picture of the private folder, a copy of the report
// cache; only once they are a minute old and nobody holds them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/report/report_render.h"
#include "platform/util/paths.h"
#include "platform/util/temp_files.h"
#include "printing/staging/qr_generator.h"
#include "session/file_helpers.h"
#include "support/env_guard.h"
#include "support/test_db.h"
#include "support/workers.h"

namespace {

namespace fs = std::filesystem;

// The worker: the data and temporary folders, then the report's file. Makes
// its QR picture, then writes a report long enough to be killed while it
// writes; it never ends on its own before that.
int EscribeInforme(const std::vector<std::string>& a) {
    if (a.size() != 3) return 3;
    setenv("QUENDARIL_HOME", a[0].c_str(), 1);
    unsetenv("TEMP");
    unsetenv("TMP");
    setenv("TMPDIR", a[1].c_str(), 1);
    printing::GeneradorQR qr;
    if (qr.crearArchivo().empty()) return 4;
    platform::report::DocumentoReporte doc;
    doc.titulo = "Listado de articulos";
    platform::report::SeccionDoc s;
    s.columnas = {{"Codigo", 10, false}, {"Descripcion", 40, false}, {"Importe", 10, true}};
    for (int i = 0; i < 120000; ++i)
        s.filas.push_back({std::to_string(i), "Articulo de prueba numero " + std::to_string(i), "1234,56"});
    doc.secciones.push_back(std::move(s));
    platform::report::EscribePdf(doc, a[2], "Listado");
    return 5;
}

const testsupport::Trabajador kEscritor("escribe-informe", EscribeInforme);

std::vector<std::string> Archivos(const std::string& carpeta, const std::string& empieza,
                                  const std::string& termina = {}) {
    std::vector<std::string> r;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.rfind(empieza, 0) == 0 && n.size() >= termina.size() &&
            n.compare(n.size() - termina.size(), termina.size(), termina) == 0)
            r.push_back(it->path().string());
    }
    return r;
}

void Escribe(const std::string& archivo, const std::string& texto) { std::ofstream(archivo) << texto; }

std::string Lee(const std::string& archivo) {
    std::ifstream f(archivo);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Two minutes old.
void Envejece(const std::string& archivo) {
    const std::time_t antes = std::time(nullptr) - 120;
    const utimbuf u{antes, antes};
    ::utime(archivo.c_str(), &u);
}

TEST(TemporalesHuerfanos, UnaEscrituraMatadaNoDejaNadaBajoSuNombreYUnArranqueLaBarre) {
    testsupport::TestFolder carpeta;
    const std::string home = carpeta.file("home/"), tmp = carpeta.file("tmp/"), informes = carpeta.file("informes/"),
                      cache = carpeta.file("cache/");
    for (const auto& c : {home, tmp, informes, cache}) fs::create_directories(c);
    const testsupport::EnvGuard h("QUENDARIL_HOME", home), t1("TEMP", nullptr), t2("TMP", nullptr),
        t3("TMPDIR", tmp);
    const std::string privada = platform::PrivateTempFolder();
    const std::string informe = informes + "listado.pdf";
    Escribe(informe, "el listado de ayer");

    // A station killed while it writes the report.
    std::vector<std::string> oculto, qr;
    {
        testsupport::ProcesoTrabajador escritor("escribe-informe", {home, tmp, informe});
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (escritor.Corriendo() && std::chrono::steady_clock::now() < limite) {
            oculto = Archivos(informes, ".listado.pdf.pdf-");
            qr = Archivos(privada, "qr-", ".png");
            if (!oculto.empty() && !qr.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(escritor.Corriendo()) << "the report was written whole before it could be killed";
        escritor.Mata();
    }
    ASSERT_EQ(oculto.size(), 1u);
    ASSERT_EQ(qr.size(), 1u);
    EXPECT_EQ(Lee(informe), "el listado de ayer") << "nothing under the final name";

    // The report cache: a copy made (its folder written down), one a killed
    // copy left beside it.
    Escribe(carpeta.file("forma.qrl"), "COLUMNAS 3");
    ASSERT_TRUE(session::CopiaArchivoBinario(carpeta.file("forma.qrl"), cache + "forma.qrl"));
    const std::string copiaRota = cache + ".forma.qrl.copia-Qx81Zc";
    Escribe(copiaRota, "COLUM");
    // What is not this program's, or is held by a running writer, stays.
    std::string tenido;
    const int fd = platform::CreaTemporal(informes + ".resumen.pdf.pdf-XXXXXX", 0, tenido);
    ASSERT_GE(fd, 0);
    Escribe(informes + "notas.pdf", "del operador");
    Escribe(informes + ".config", "del operador");
    fs::create_symlink(informes + "notas.pdf", informes + ".enlace.pdf.pdf-Ab12Cd");

    // A start right away: everything is too young to be anybody's leftover.
    platform::BorraTemporalesHuerfanos();
    for (const auto& a : {oculto[0], qr[0], copiaRota, tenido}) EXPECT_TRUE(fs::exists(a)) << a;

    for (const auto& a : {oculto[0], qr[0], copiaRota, tenido, informes + "notas.pdf", informes + ".config",
                          cache + "forma.qrl", informe})
        Envejece(a);
    platform::BorraTemporalesHuerfanos();
    for (const auto& a : {oculto[0], qr[0], copiaRota}) EXPECT_FALSE(fs::exists(a)) << a;
    for (const auto& a : {tenido, informes + "notas.pdf", informes + ".config", cache + "forma.qrl", informe})
        EXPECT_TRUE(fs::exists(a)) << a;
    EXPECT_TRUE(fs::is_symlink(informes + ".enlace.pdf.pdf-Ab12Cd"));
    EXPECT_EQ(Lee(informe), "el listado de ayer");
    ::close(fd);

    // A folder that is gone is forgotten.
    fs::remove_all(cache);
    platform::BorraTemporalesHuerfanos();
    const std::string lista = Lee(platform::ListaDeCarpetasTemporales());
    EXPECT_EQ(lista.find(fs::path(cache).parent_path().filename().string() + "\n"), std::string::npos) << lista;
    EXPECT_NE(lista.find("informes\n"), std::string::npos) << lista;
}

}  // namespace
