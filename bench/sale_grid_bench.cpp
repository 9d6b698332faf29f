// The article's sale grid filled by CargarListasDeVentas and recomputed by
// CalculaUtilidadGrid in the retail window; the two statements of its passes
// that the data layer sent (traced in their SQLite form) are run on bare
// sqlite3 right after, every row read: batches of passes of each taken in
// pairs; the median of the pairs.
#include "sale_grid_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/services/rounding.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "items/window/window_interior.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGrupos = 8;
constexpr int kPorGrupo = 3;
constexpr int kSueltas = 16;
const char* const kArticulo = "GRILLA-40";

using itemstest::InteriorRetail;
using bench::Check;

std::string Clave(const std::string& c) { return c + std::string(25 - c.size(), ' '); }

void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    std::string sql = "BEGIN;" + bench::FilasDeConfiguracion({{"ClasePrecioVenta", "4"},
                                                              {"NOM_PCLASE4", "VENTA"},
                                                              {"ClasePrecioOferta", "7"},
                                                              {"RespetarMKUP", "SI"}});
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, Moneda, TasaIVA, Exento) VALUES ('" +
           Clave(kArticulo) + "', 'ARTICULO EN 40 LISTAS', 'UN  ', '   1', 1000, '   1', 21, 0);";
    for (int i = 0; i < kGrupos * kPorGrupo + kSueltas; ++i) {
        char lista[8], nombre[32], grupo[16];
        std::snprintf(lista, sizeof lista, "B%03d", i);
        std::snprintf(nombre, sizeof nombre, "LISTA BANCO %02d", i);
        std::snprintf(grupo, sizeof grupo, "GRUPO %d", i / kPorGrupo);
        const bool agrupada = i < kGrupos * kPorGrupo;
        sql += "INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('" + std::string(lista) + "', '" +
               nombre + "', 'V', " + (agrupada ? "'" + std::string(grupo) + "'" : std::string("NULL")) + ");";
        sql += "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, "
               "PRECIO4, PRECIO5, PRECIO6, PRECIO7, FhOfertaDesde, FhOfertaHasta, CantidadOf2, PRECIO9) VALUES ('" +
               std::string(lista) + "', '" + nombre + "', '" + Clave(kArticulo) + "', 'V', " +
               std::to_string(i % 2) + ", 1000, 30, " + std::to_string(20 + i) + ", " + std::to_string(1200 + i) +
               ", 1300, 1350, 1100, '20261201', '20261231', 6, 5);";
    }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

}  // namespace

bool RunSaleGridBench() {
    const auto app = bench::AplicacionQt();

    const auto [capa, cruda] = bench::BaseDemoCopiada("grilla_ventas", ArmaBase);

    std::vector<std::string> trazadas;
    bench::SesionDelBanco sesion(capa, /*trazada=*/true);
    auto& principal = sesion.principal;
    items::LeeRedondeoArticulos();
    std::vector<std::string> sentencias;  // the two passes; the configuration reads left out
    bench::Pareadas corridas;
    int filas = 0, grupos = 0;
    bool calculadas = true;
    {
        items::ventana::FrmMA_ArticulosSuper w;
        w.Form_Load();  // the window's settings, read as it opens
        items::PonTextoControl(w.Campo("IdArticulo"), kArticulo);
        items::PonTextoControl(w.Campo("Costo"), "1000");
        items::PonTextoControl(w.Campo("TasaIVA"), "21");
        std::string grupo;
        // A pass takes a few milliseconds: each run is a batch of passes, and
        // each pass's two statements are those the bare passes replay.
        const auto carga = [&] {
            bench::SegundosTrazados(trazadas, [&] {
                w.CargarListasDeVentas(grupo);
                w.CalculaUtilidadGrid();
            });
            sentencias.clear();
            for (const std::string& s : trazadas)
                if (s.find("VT_MA_PRECIOS2") != std::string::npos) sentencias.push_back(s);
        };
        carga();  // the statements known before the first bare pass
        sqlite3* db = bench::AbreDesnuda(cruda);
        corridas = bench::LlamadasPareadas(carga, [&] { bench::CorreDesnudas(db, sentencias); });
        sqlite3_close(db);
        auto& g = *InteriorRetail::MSFlexGrid6(w);
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 0).empty()) continue;
            ++filas;
            if (g.TextMatrix(r, g.Cols() - 2) == "G") ++grupos;
            calculadas = calculadas && !g.TextMatrix(r, 2).empty() && !g.TextMatrix(r, 3).empty();
        }
    }
    bench::DejaDeTrazar();
    const bool limpio = sesion.OperadorLimpio() && filas == kSueltas + kGrupos && grupos == kGrupos && calculadas;
    principal.gCnn.Close();

    char que[160];
    std::snprintf(que, sizeof que, "sale grid load (%d rows, %d groups, recalculated; %zu statements, %.3f s)", filas,
                  grupos, sentencias.size(), bench::Mediana(corridas.capa) / 1e6);
    return bench::LineaRatio(que, corridas, 5.0, limpio && sentencias.size() == 2);
}
