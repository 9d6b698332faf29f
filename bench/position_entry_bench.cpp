/*
 * Measures how long the position and lot dialog takes to load and propose quantities against bare
 * sqlite3 stepping the two balance queries. ArmaSaldos fills the database before it is copied, so
 * both sides read equal rows. Each layer run opens a session and a new dialog, times CargaDatos
 * alone and then checks the grid; one bad run leaves limpio false for the whole result.
 */
#include "position_entry_bench.h"

#include <sqlite3.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "bench_common.h"
#include "platform/ui/flex_grid.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"

namespace {

constexpr int kSaldos = 2000;

// An article kept by the kilo in kSaldos positions of deposit 1, 7 KG each,
// two hundred lots, and 12 KG loose.
void ArmaSaldos(const std::string& base) {
    // A WITH clause belongs to a single statement, so this counter is put in front of each INSERT
    // that selects from n. Lots repeat every 200 positions: positions 1 and 201 both get L001.
    const std::string n =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kSaldos) + ") ";
    const std::string sql =
        "BEGIN;" + n +
        "INSERT INTO ma_posiciones (IdDeposito, IdPosicion, ordeningreso, idunidad) "
        "SELECT '   1', printf('Z-%05d', i), 100 + i, 'KG' FROM n;" +
        n +
        "INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, nrolote, idunidadbase, saldo) "
        "SELECT '   1', 'POS-BANCO', printf('Z-%05d', i), printf('L%03d', i % 200), 'KG', 7 FROM n;"
        "INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, nrolote, idunidadbase, saldo) "
        "VALUES ('   1', 'POS-BANCO', NULL, NULL, 'KG', 12);"
        "COMMIT;";
    bench::EjecutaDesnuda(base, sql, "balance rows");
}

}  // namespace

bool RunPositionEntryBench() {
    // Qt picks its platform plugin when the application object is built, so this must come first;
    // a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    const char* const que = "position and lot dialog, 2000 balance rows with the proposal";
    try {
        const auto [capa, cruda] = bench::BaseDemoCopiada("position_entry", ArmaSaldos);
        bool limpio = true;
        // The copy in the capture list is needed because a structured binding cannot portably be
        // captured by reference before C++20.
        const auto carga = [&, capa = capa] {
            return bench::EnSesion(capa, false, [&](bench::SesionDelBanco& sesion) {
                vouchers::FrmLoteyPosicion d;
                d.EsPosicion = true;
                d.EsLote = true;
                d.Articulo = "POS-BANCO";
                d.Deposito = "   1";
                d.IUNIDAD = "KG";
                // At 7 KG a position, 9000 KG needs at least 1284 positions, even with the 12
                // loose.
                d.Cantidad1 = 9000;  // the proposal fills most rows
                const double t = bench::Segundos([&] { d.CargaDatos(); });
                const bool completa = d.MSFlexGrid1->Rows() == kSaldos + 2 && d.ValidaCantidadCantidadPedida();
                if (!completa) std::fprintf(stderr, "%s: %d rows\n", que, d.MSFlexGrid1->Rows());
                limpio = limpio && completa && sesion.OperadorLimpio();
                return t;
            });
        };
        // The join drops the loose balance, whose NULL idposicion equals nothing; the second query
        // reads it.
        const std::string saldos =
            "SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.nrolote,AC_SALDOSLAYOUT.idunidadbase, "
            "ifnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM AC_SALDOSLAYOUT, ma_posiciones WHERE "
            "ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
            "ac_saldoslayout.idposicion=ma_posiciones.idposicion "
            "and ac_saldoslayout.IDDEPOSITO='   1' and ac_saldoslayout.idarticulo='POS-BANCO' and "
            "ac_saldoslayout.saldo > 0 order by ac_saldoslayout.nrolote,ma_posiciones.ordeningreso,"
            "ac_saldoslayout.idposicion";
        const std::string suelto =
            "SELECT ifnull(SALDO,0) AS SALDO, IDUNIDADBASE FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO='   1' AND "
            "IDARTICULO='POS-BANCO' and idposicion is null and saldo > 0";
        const auto corridas = bench::CorridasPareadas(cruda, carga, [&](sqlite3* db) {
            bench::ConsultaDesnuda(db, saldos);
            bench::ConsultaDesnuda(db, suelto);
        });
        return bench::LineaRatio(que, corridas, 5.0, limpio);
    } catch (const std::exception& e) {
        return bench::LineaFallida(que, e.what());
    }
}
