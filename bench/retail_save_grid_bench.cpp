// One article in 60 sale lists, 30 of them alone and 30 in 10 groups of
// three, saved again and again through the retail item window with a changed
// cost and a changed mark-up, so that every grid row and every list of every
// group is written: the statements the data layer sent (traced in their
// SQLite form, the reads among them) are replayed on bare sqlite3 right after
// each run of the saves, one transaction per save, every row read; both from
// a copy of the same database; the median of the pairs.
#include "retail_save_grid_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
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

constexpr int kSueltas = 30;
constexpr int kGrupos = 10;
constexpr int kGrabaciones = 30;
const char* const kArticulo = "BG-1                     ";  // as the save fits it: 25 wide

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using bench::Check;

std::string Lista(int i) {
    char b[8];
    std::snprintf(b, sizeof b, "B%03d", i);
    return b;
}

// The retail classes, the lists, the article in each of them.
void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    std::string sql = "BEGIN;DELETE FROM V_TA_TPV;" + bench::FilasDeConfiguracion({{"ClasePrecioVenta", "4"},
                                                                                  {"NOM_PCLASE4", "VENTA"},
                                                                                  {"ClasePrecioOferta", "7"},
                                                                                  {"NOM_PCLASE7", "Oferta"},
                                                                                  {"ClasePrecioCompulsa", "5"},
                                                                                  {"ClasePrecioSugerido", "6"}});
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, PRECIO1, Moneda, TasaIVA) "
           "VALUES ('" + std::string(kArticulo) + "', 'ARTICULO EN SESENTA LISTAS', 'UN', 1000, 1000, '   1', 21);";
    for (int i = 0; i < kSueltas + 3 * kGrupos; ++i) {
        const std::string grupo = i < kSueltas ? "NULL" : "'GRUPO " + std::to_string((i - kSueltas) / 3) + "'";
        sql += "INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('" + Lista(i) + "', 'LISTA " +
               std::to_string(i) + "', 'V', " + grupo + ");";
        sql += "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, "
               "PRECIO4, PRECIO5, PRECIO6, PRECIO7, IDMONEDA, IDUNIDAD) VALUES ('" + Lista(i) + "', 'LISTA " +
               std::to_string(i) + "', '" + kArticulo + "', 'V', 0, 1000, 30, 30, 1300, 1350, 1400, 0, '   1', 'UN');";
    }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "base");
    sqlite3_close(db);
}

}  // namespace

bool RunRetailSaveGridBench() {
    const auto app = bench::AplicacionQt();

    std::string base;
    bench::BaseDemoCopiada("grabacion_grilla_retail", [&](const std::string& b) {
        base = b;
        ArmaBase(b);
    });
    std::string capa, cruda;
    // Every pair starts from the article as prepared.
    const auto restaura = [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); };

    std::vector<std::vector<std::string>> trazadas(kGrabaciones);
    bool limpio = true;
    int filas = 0;
    const auto graba = [&] {
        return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            double t = 0;
            auto& op = sesion.op;
            op.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
            {
                items::ventana::FrmMA_ArticulosSuper w;
                w.Form_Load();
                w.DetalleOn(true);
                auto& db = database::gDBPrincipal();
                db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '" + std::string(kArticulo) + "'",
                                  InteriorBase::rcsArticulo(w), db.gCnn);
                items::PonTextoControl(w.txtFields[0], "BG-1");
                InteriorRetail::CargarRegistro(w);
                w.DatosTab1();
                auto& g = *InteriorRetail::MSFlexGrid6(w);
                filas = 0;
                for (int f = 1; f < g.Rows(); ++f)
                    if (!g.TextMatrix(f, 0).empty()) ++filas;
                const int mk = w.ColGrid("MKTEORICO");
                for (int i = 0; i < kGrabaciones; ++i) {
                    InteriorBase::HayError(w) = false;
                    items::PonTextoControl(w.Campo("Costo"), std::to_string(1001 + i));
                    for (int f = 1; f < g.Rows(); ++f)
                        if (!g.TextMatrix(f, 0).empty()) g.SetTextMatrix(f, mk, std::to_string(31 + i));
                    t += bench::GrabacionTrazada(w, trazadas[static_cast<size_t>(i)], "retail grid save", i, limpio);
                }
            }
            for (const auto& u : op.Unexpected()) std::fprintf(stderr, "unexpected prompt: %s\n", u.c_str());
            limpio = limpio && op.Unexpected().empty() && filas == kSueltas + kGrupos;
            // Every list of the article took the last save's cost and mark-up.
            auto& cnn = sesion.principal.gCnn;
            const long escritas = bench::Cuenta(cnn, "SELECT COUNT(*) FROM Tormiral WHERE IDARTICULO = '" +
                                                         std::string(kArticulo) + "' AND COSTO = " +
                                                         std::to_string(1000 + kGrabaciones) + " AND MKTEORICO = " +
                                                         std::to_string(30 + kGrabaciones));
            limpio = limpio && escritas == kSueltas + 3 * kGrupos;
            if (escritas != kSueltas + 3 * kGrupos) std::fprintf(stderr, "grid rows written: %ld\n", escritas);
            return t;
        });
    };

    // Bare sqlite3: the same statements, one transaction per save.
    size_t sentencias = 0;
    const auto repite = [&] {
        sentencias = 0;
        return bench::SegundosDeLotes(cruda, trazadas, sentencias);
    };
    const bench::Pareadas corridas = bench::EnPares(graba, repite, bench::kCorridas, restaura);

    char que[200];
    std::snprintf(que, sizeof que, "retail save with 40 grid rows (10 groups of three lists; %d saves, %zu statements, "
                  "%.3f s)", kGrabaciones, sentencias, bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 5.0, limpio);
}
