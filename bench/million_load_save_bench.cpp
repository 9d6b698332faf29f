// A clerk's load and unedited save in each item window with 1,000,000
// articles in the item table: the code typed and Enter, then F2, on the retail
// station's demo database with the articles added (built once and kept). The
// statements the data layer sent (traced in their SQLite form) are replayed
// on bare sqlite3 right after each run, every row read; each side works on a
// copy of its own made for the run; the median of the pairs, and the window's
// milliseconds.
#include "million_load_save_bench.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "article_fixture.h"
#include "bench_common.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArticulos = 1000000;

using itemstest::InteriorBase;

using bench::AlaDerecha;
using bench::AlaIzquierda;
using bench::ConNumero;

// The retail station's demo database and a million articles more, coded
// M0000001 and on (no code of the demo's), each with a bar code of its own.
std::string BaseDelMillon() {
    bench::FixtureDeArticulos f;
    f.nombre = "million-retail";
    f.demo = true;
    f.extra = "retail";
    f.filas = kArticulos;
    f.insercion =
        "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, "
        "CodigoArtProveedor, CuentaProveedor, COSTO, PRECIO1, Moneda, TasaIVA) "
        "VALUES (?, ?, 'UN  ', '   1', '010101', '   1', ?, ?, '2001', ?, ?, '   1', 21)";
    f.liga = [](sqlite3_stmt* st, int i) {
        auto texto = [&](int col, const std::string& v) { sqlite3_bind_text(st, col, v.c_str(), -1, SQLITE_TRANSIENT); };
        texto(1, AlaIzquierda(ConNumero("M%07d", i)));
        texto(2, ConNumero("ARTICULO DEL MILLON %d", i));
        texto(3, AlaDerecha(ConNumero("2990%09d", i)));
        texto(4, AlaIzquierda(ConNumero("Q%07d", i)));
        sqlite3_bind_double(st, 5, 100.0 + i % 1000);
        sqlite3_bind_double(st, 6, 150.0 + i % 1000);
    };
    bool reutilizada = false;
    const std::string archivo = bench::ArmaFixtureDeArticulos(f, reutilizada);
    if (!reutilizada) std::printf("item windows at 1M: fixture of %d articles built\n", kArticulos);
    return archivo;
}

// One window's line: the article typed in the code field and Enter, then F2.
template <class Ventana>
bool Linea(const std::string& capa, const std::string& cruda, const char* que, const std::string& codigo,
           const std::string& descripcion, const std::function<void(Ventana&)>& abre) {
    return bench::RatioDeSesionTrazada(capa, cruda, que, 3.0, [&](bench::SesionDelBanco&, const bench::Medidor& mide) {
        Ventana w;
        abre(w);
        bool cargado = false;
        mide([&] {
            items::PonTextoControl(w.txtFields[0], codigo);
            int enter = 13;
            InteriorBase::txtFields_KeyDown(w, 0, enter, 0);
            cargado = w.TextoCampo("descripcion") == descripcion;
            InteriorBase::GrabarRegistro(w);
        });
        const bool bien = cargado && !InteriorBase::HayError(w);
        if (!bien) std::printf("%s: loaded %d, error %d\n", que, cargado ? 1 : 0, InteriorBase::HayError(w) ? 1 : 0);
        return bien;
    });
}

}  // namespace

bool RunMillionLoadSaveBench() {
    const auto app = bench::AplicacionQt();
    const fs::path dir = bench::CarpetaDeLaEstacion("millon", true);
    const std::string base = BaseDelMillon();
    const std::string capa = (dir / "capa.db").string(), cruda = (dir / "cruda.db").string();
    fs::copy_file(base, capa, fs::copy_options::overwrite_existing);
    fs::copy_file(base, cruda, fs::copy_options::overwrite_existing);

    bool ok = Linea<items::ventana::FrmMA_Articulos>(
        capa, cruda, "standard item window: load and unedited save at 1M articles", "3",
        "DESTORNILLADOR PHILLIPS PH2 X 100MM", [](auto& w) { w.Form_Load(); });
    ok = Linea<items::ventana::FrmMA_ArticulosSuper>(
             capa, cruda, "retail item window: load and unedited save at 1M articles", "4",
             "TORNILLO AUTOPERFORANTE T1 8X1/2 PUNTA AGUJA",
             [](auto& w) {
                 w.Form_Load();
                 w.DetalleOn(true);
             }) &&
         ok;
    fs::remove(capa);
    fs::remove(cruda);
    return ok;
}
