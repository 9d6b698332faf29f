// Articles saved in draft mode through the retail item window, each with 40
// sale-grid rows (30 single lists and 10 groups of three) whose sale price
// changed: the comparisons read every stored price row, the article's prices
// and 60 draft rows are written. The statements the data layer sent (traced
// in their SQLite form, the reads before the transaction among them) are
// replayed on bare sqlite3 right after each run, one transaction per article,
// every row read; both from a copy of the same database; the median of the
// pairs.
#include "retail_draft_save_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "items/window/window_interior.h"

namespace {

constexpr int kArticulos = 10;
constexpr int kGrupos = 10;
constexpr int kPorGrupo = 3;
constexpr int kSueltas = 30;
constexpr int kListas = kGrupos * kPorGrupo + kSueltas;

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using bench::Check;

std::string Clave(const std::string& c) { return c + std::string(25 - c.size(), ' '); }
std::string Codigo(int i) { return "BR-" + std::to_string(1000 + i); }

// The sale lists, the articles and their price rows in every list.
void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    std::string sql = "BEGIN;DELETE FROM V_TA_TPV;" +
                      bench::FilasDeConfiguracion({{"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioOferta", "7"}});
    for (int l = 0; l < kListas; ++l) {
        char lista[8], nombre[32], grupo[16];
        std::snprintf(lista, sizeof lista, "D%03d", l);
        std::snprintf(nombre, sizeof nombre, "LISTA BORRADOR %02d", l);
        std::snprintf(grupo, sizeof grupo, "GRUPO %02d", l / kPorGrupo);
        const bool agrupada = l < kGrupos * kPorGrupo;
        sql += "INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('" + std::string(lista) + "', '" +
               nombre + "', 'V', " + (agrupada ? "'" + std::string(grupo) + "'" : std::string("NULL")) + ");";
    }
    for (int i = 0; i < kArticulos; ++i) {
        const std::string c = "'" + Clave(Codigo(i)) + "'";
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, PRECIO1, Moneda, TasaIVA, "
               "Exento) VALUES (" + c + ", 'ARTICULO EN BORRADOR', 'UN  ', '   1', 1000, 1300, '   1', 21, 0);";
        for (int l = 0; l < kListas; ++l) {
            char lista[8], nombre[32];
            std::snprintf(lista, sizeof lista, "D%03d", l);
            std::snprintf(nombre, sizeof nombre, "LISTA BORRADOR %02d", l);
            sql += "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, "
                   "PRECIO4, PRECIO5, PRECIO6, PRECIO7, FhOfertaDesde, FhOfertaHasta, CantidadOf2, PRECIO9, "
                   "descripcionarticulo) VALUES ('" + std::string(lista) + "', '" + nombre + "', " + c +
                   ", 'V', 0, 1000, 30, 30, 1300, 1350, 1400, 1250, '20261201', '20261231', 6, 5, "
                   "'ARTICULO EN BORRADOR');";
        }
    }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "base");
    sqlite3_close(db);
}

}  // namespace

bool RunRetailDraftSaveBench() {
    const auto app = bench::AplicacionQt();

    std::string base;
    bench::BaseDemoCopiada("borrador_retail", [&](const std::string& b) {
        base = b;
        ArmaBase(b);
    });
    std::string capa, cruda;
    // Every pair starts from the articles with no drafts.
    const auto restaura = [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); };

    std::vector<std::vector<std::string>> trazadas(kArticulos);
    bool limpio = true;
    int filasGrilla = 0;
    long borradores = 0;
    const auto graba = [&] {
        return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            double t = 0;
            {
                items::ventana::FrmMA_ArticulosSuper w;
                w.Form_Load();
                w.DetalleOn(true);
                for (int i = 0; i < kArticulos; ++i) {
                    auto& db = database::gDBPrincipal();
                    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '" + Clave(Codigo(i)) + "'",
                                      InteriorBase::rcsArticulo(w), db.gCnn);
                    items::PonTextoControl(w.txtFields[0], Codigo(i));
                    InteriorRetail::CargarRegistro(w);
                    InteriorBase::HayError(w) = false;
                    w.pBorrador = true;
                    // Every row's sale price changed.
                    auto& g = *InteriorRetail::MSFlexGrid6(w);
                    filasGrilla = 0;
                    for (int r = 1; r < g.Rows(); ++r) {
                        if (g.TextMatrix(r, 0).empty()) continue;
                        ++filasGrilla;
                        g.SetTextMatrix(r, 3, std::to_string(1500 + r));
                    }
                    limpio = limpio && filasGrilla == kSueltas + kGrupos;
                    t += bench::GrabacionTrazada(w, trazadas[static_cast<size_t>(i)], "retail draft save", i, limpio);
                }
            }
            limpio = limpio && sesion.OperadorLimpio();
            borradores = bench::Cuenta(sesion.principal.gCnn, "SELECT COUNT(*) FROM Tormiral_BORRADOR WHERE IDARTICULO "
                                                              "LIKE '%BR-%' AND TIPOLISTA = 'V'");
            limpio = limpio && borradores == kArticulos * kListas;
            return t;
        });
    };

    // Bare sqlite3: the same statements, one transaction per article.
    size_t sentencias = 0;
    const auto repite = [&] {
        sentencias = 0;
        return bench::SegundosDeLotes(cruda, trazadas, sentencias);
    };
    const bench::Pareadas corridas = bench::EnPares(graba, repite, bench::kCorridas, restaura);

    char que[220];
    std::snprintf(que, sizeof que, "retail draft save (%d articles, %d grid rows of %d lists, %ld drafts; %zu "
                  "statements, %.3f s)", kArticulos, filasGrilla, kListas, borradores, sentencias,
                  bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 5.0, limpio);
}
