// Both views of the retail price-lists tab filled by ColumnasListas and
// CargarListasPrecios; every statement the data layer sent for them (traced in
// its SQLite form) is run on bare sqlite3 after each load, every row read;
// the median of five such pairs.
#include "price_lists_tab_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/forms/control_utility.h"
#include "items/window/window_interior.h"

namespace {

constexpr int kCompras = 40;
constexpr int kVentas = 500;
const char* const kArticulo = "LISTAS-540";

using itemstest::InteriorBase;
using bench::Check;

// Pads an article code with spaces to 25 characters. The code must not be longer than that, since
// the subtraction is unsigned.
std::string Clave(const std::string& c) { return c + std::string(25 - c.size(), ' '); }

void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    // The sale lists already in the database are removed, so that the sale view can be held to
    // exactly kVentas rows.
    std::string sql = "BEGIN;DELETE FROM TormiralCAB WHERE TIPOLISTA = 'V';";
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, PRECIO1, PRECIO2, Moneda, TasaIVA) VALUES ('" +
           Clave(kArticulo) + "', 'ARTICULO EN 540 LISTAS', 'UN', 1000, 1000, 1400, '   1', 21);";
    for (int i = 0; i < kCompras; ++i) {
        char lista[8];
        std::snprintf(lista, sizeof lista, "C%03d", i);
        const std::string nombre = "PROVEEDOR BANCO " + std::to_string(i);
        sql += "INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('" + std::string(lista) + "', '" + nombre +
               "', 'C');";
        sql += "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, COSTO, PRECIO1, IDMONEDA, "
               "IDARTICULOPROVEEDOR) VALUES ('" + std::string(lista) + "', '" + nombre + "', '" + Clave(kArticulo) +
               "', 'C', 1000, 1000, '   1', 'PB-" + std::to_string(i) + "');";
    }
    for (int i = 0; i < kVentas; ++i) {
        char lista[8];
        std::snprintf(lista, sizeof lista, "V%03d", i);
        const std::string nombre = "LISTA BANCO " + std::to_string(i);
        sql += "INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('" + std::string(lista) + "', '" + nombre +
               "', 'V');";
        // PRECIO2 differs in each list, from 1400 in V000 to 1899 in V499, and the currency
        // alternates: even lists use '   2', odd ones '   1'.
        sql += "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, "
               "IDMONEDA) VALUES ('" + std::string(lista) + "', '" + nombre + "', '" + Clave(kArticulo) + "', 'V', 1, " +
               "1000, 1300, " + std::to_string(1400 + i) + ", 1500, '" + (i % 2 ? "   1" : "   2") + "');";
    }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

}  // namespace

bool RunPriceListsTabBench() {
    const auto app = bench::AplicacionQt();

    const auto [capa, cruda] = bench::BaseDemoCopiada("pestana_listas", ArmaBase);

    std::vector<std::string> trazadas;
    bench::SesionDelBanco sesion(capa, /*trazada=*/true);
    auto& principal = sesion.principal;
    bench::Pareadas corridas;
    int compras = 0, ventas = 0, marcadas = 0;
    {
        items::ventana::FrmMA_ArticulosSuper w;
        w.Form_Load();
        items::PonTextoControl(w.Campo("IdArticulo"), kArticulo);
        // Each view gets its columns before its rows. The same closure serves the warming load,
        // the traced one and the timed ones, so the trace matches the work being measured.
        auto carga = [&] {
            for (QTreeWidget* v : {InteriorBase::LvwCompras(w), InteriorBase::LvwVentas(w)}) {
                InteriorBase::ColumnasListas(w, v);
                InteriorBase::CargarListasPrecios(w, v);
            }
        };
        carga();  // a first load warms the connection
        // Run for its trace: the time is dropped, and trazadas keeps the statements that the bare
        // side repeats after each timed load.
        bench::SegundosTrazados(trazadas, carga);
        // The bare side works on its own copy of the database, with the list of statements
        // gathered above.
        corridas = bench::CorridasPareadas(cruda, [&] { return bench::Segundos(carga); },
                                           [&](sqlite3* db) { bench::CorreDesnudas(db, trazadas); });
        compras = InteriorBase::LvwCompras(w)->topLevelItemCount();
        ventas = InteriorBase::LvwVentas(w)->topLevelItemCount();
        // Adds one for each sale list ticked in its first column; the article has a row in all
        // 500, so every one must be ticked.
        for (int i = 0; i < ventas; ++i) marcadas += InteriorBase::LvwVentas(w)->topLevelItem(i)->checkState(0) == Qt::Checked;
    }
    // Tracing ends before the connection is closed and the result is judged.
    bench::DejaDeTrazar();
    // The counts come from the views as the last load left them, so rows piling up from one load
    // to the next would fail here.
    const bool limpio = sesion.OperadorLimpio() && compras == kCompras && ventas == kVentas && marcadas == kVentas;
    principal.gCnn.Close();

    char que[160];
    std::snprintf(que, sizeof que, "price lists tab load (%d purchase, %d sale lists; %zu statements, %.3f s)", compras,
                  ventas, trazadas.size(), bench::Mediana(corridas.capa));
    // With an empty trace the bare side would have nothing to run and the ratio would mean
    // nothing, so that counts as a failure.
    return bench::LineaRatio(que, corridas, 3.0, limpio && !trazadas.empty());
}
