/*
 * Times the data load of the series and lot dialog on a database filled with one serial-numbered
 * article and one article in lots. The rows are added before the database is copied for the two
 * sides; each case then sets up a new dialog, measures only its load and checks the number of grid
 * rows. Both cases share the two copies and run in turn, serial numbers first.
 */
#include "lot_entry_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"

namespace {

constexpr int kSeries = 5000;
constexpr int kLotes = 2000;

// A drill with one unit of each of kSeries serial numbers and a screw in
// kLotes lots of 7 units, both in deposit 1.
void ArmaStock(const std::string& base) {
    // Each recursive query counts from 1 up to its constant inclusive, giving SN-000001 to
    // SN-005000 and L00001 to L02000. The deposit is padded to four characters and must match the
    // one the dialog is given.
    const std::string sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kSeries) +
        ") INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, CANTIDAD) "
        "SELECT 'TAL-BANCO', '   1', NULL, printf('SN-%06d', i), 1 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kLotes) +
        ") INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, CANTIDAD) "
        "SELECT 'TOR-BANCO', '   1', printf('L%05d', i), NULL, 7 FROM n;"
        "COMMIT;";
    bench::EjecutaDesnuda(base, sql, "stock rows");
}

bool Carga(const std::string& capa, const std::string& cruda, bool serie, const char* que) {
    // The grid must come out at 5002 rows for the serial numbers and 2002 for the lots; another
    // count fails the case.
    const int filas = (serie ? kSeries : kLotes) + 2;  // heading and the empty last row
    return bench::RatioDeSesionTrazada(capa, cruda, que, 5.0, [&](bench::SesionDelBanco&, const bench::Medidor& mide) {
        vouchers::FrmCargaLotesySeries d;
        // The mode, article, deposit and quantity must be in place before CargaDatos, and setting
        // them stays outside the measured call.
        d.EsConsultaDeSerieLote = true;
        d.EsSerie = serie;
        d.EsLote = !serie;
        d.Articulo = serie ? "TAL-BANCO" : "TOR-BANCO";
        d.Deposito = "   1";
        // At 7 units a lot, 9000 units need 1286 of the 2000 lots, so the stock of 14,000 units
        // covers the request.
        d.Cantidad = serie ? 3 : 9000;  // the proposal walks through most lots
        mide([&] { d.CargaDatos(); });
        if (d.MSFlexGrid1->Rows() != filas) std::fprintf(stderr, "%s: %d rows\n", que, d.MSFlexGrid1->Rows());
        return d.MSFlexGrid1->Rows() == filas;
    });
}

}  // namespace

bool RunLotEntryBench() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("lot_entry", ArmaStock);
        ok = Carga(copias.first, copias.second, true, "series and lot dialog, 5000 serial numbers in stock");
        // Carga stands before && so the lots case is still measured when the serial numbers have
        // failed.
        ok = Carga(copias.first, copias.second, false, "series and lot dialog, 2000 lots in stock") && ok;
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("series and lot dialog bench", e.what());
    }
    return ok;
}
