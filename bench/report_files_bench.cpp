// Both lines run without a main connection: the configuration read of
// "RPT_SinCache" is the data layer's, measured by its own benches; here the
// file work alone is set against the bare calls.
#include "report_files_bench.h"

#include "bench_common.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "database/db_dll.h"
#include "printing/report_files/report_file_check.h"

namespace {

namespace fs = std::filesystem;
using reloj = std::chrono::steady_clock;
constexpr int kChequeos = 1000;

double MsDesde(reloj::time_point t0) { return std::chrono::duration<double, std::milli>(reloj::now() - t0).count(); }

void EscribeFormulario(const std::string& ruta, std::size_t bytes) {
    std::ofstream f(ruta, std::ios::binary);
    std::string bloque(4096, 'r');
    for (std::size_t i = 0; i < bytes; i += bloque.size()) f.write(bloque.data(), static_cast<std::streamsize>(std::min(bloque.size(), bytes - i)));
}

// The calls a check of a cached form cannot do without: the source's status,
// the source opened for reading, and the cache subfolder listed for its copy.
bool LlamadasDesnudas(const std::string& origen, const std::string& subcarpeta, const std::string& copia) {
    struct stat st {};
    if (::stat(origen.c_str(), &st) != 0) return false;
    const int fd = ::open(origen.c_str(), O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    bool hallada = false;
    if (DIR* d = ::opendir(subcarpeta.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (copia == e->d_name) hallada = true;
        ::closedir(d);
    }
    return hallada && ::lstat((subcarpeta + copia).c_str(), &st) == 0;
}

}  // namespace

bool RunReportFilesBench() {
    const fs::path dir = bench::CarpetaDeLaEstacion("report_files", true);
    const char* tempAnterior = std::getenv("TEMP");
    const std::string temp = tempAnterior ? tempAnterior : "";
    setenv("TEMP", (dir / "temp").c_str(), 1);
    fs::create_directories(dir / "temp");
    fs::create_directories(dir / "Formularios");
    database::LiberaInstancias();  // no main connection: see the top of this file

    // 1,000 checks of a form already in the cache.
    const std::string origen = (dir / "Formularios" / "FC-A.rpt").string();
    EscribeFormulario(origen, 48213);
    const std::string copia = printing::VerificaArchivoReporte(origen, "FC-A");
    const std::size_t barra = copia.rfind('/');
    const std::string subcarpeta = copia.substr(0, barra + 1), nombreCopia = copia.substr(barra + 1);
    bool cacheadas = copia != origen;
    const bench::Pareadas chequeos = bench::EnPares(
        [&] {
            const auto t0 = reloj::now();
            for (int i = 0; i < kChequeos; ++i) cacheadas = printing::VerificaArchivoReporte(origen, "FC-A") == copia && cacheadas;
            return MsDesde(t0);
        },
        [&] {
            const auto t0 = reloj::now();
            for (int i = 0; i < kChequeos; ++i) cacheadas = LlamadasDesnudas(origen, subcarpeta, nombreCopia) && cacheadas;
            return MsDesde(t0);
        });
    std::printf("report file check, %d checks of a cached form: %.2f ms (bare stat, open, listing %.2f ms)\n", kChequeos,
                bench::Mediana(chequeos.capa), bench::Mediana(chequeos.cruda));
    bool ok = bench::LineaRatio("report file check / bare file calls", chequeos, 3.0, cacheadas);

    // A changed 5 MB form: a new copy each time.
    const std::string grande = (dir / "Formularios" / "Grande.rpt").string();
    const std::string destinoQt = (dir / "copia-qt.rpt").string();
    EscribeFormulario(grande, 5u << 20);
    long segundo = 1700000000;
    bool copiadas = true;
    const bench::Pareadas copias = bench::EnPares(
        [&] {
            const auto t0 = reloj::now();
            const std::string r = printing::VerificaArchivoReporte(grande, "FC-A");
            const double ms = MsDesde(t0);
            copiadas = r != grande && fs::file_size(r) == (5u << 20) && copiadas;
            return ms;
        },
        [&] {
            const auto t0 = reloj::now();
            copiadas = QFile::copy(QString::fromStdString(grande), QString::fromStdString(destinoQt)) && copiadas;
            return MsDesde(t0);
        },
        bench::kCorridas,
        [&] {
            // The form changes before every pair; QFile::copy needs its target gone.
            const utimbuf u{segundo, segundo};
            ::utime(grande.c_str(), &u);
            segundo += 60;
            fs::remove(destinoQt);
        });
    std::printf("report file copy of a changed 5 MB form: %.2f ms (QFile::copy %.2f ms)\n", bench::Mediana(copias.capa),
                bench::Mediana(copias.cruda));
    ok = bench::LineaRatio("report file copy / QFile::copy", copias, 2.0, copiadas) && ok;
    if (tempAnterior) setenv("TEMP", temp.c_str(), 1);
    else unsetenv("TEMP");
    return ok;
}
