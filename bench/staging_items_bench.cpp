// Each pair starts from the same database: the demo with one invoice of 500
// lines of its own; every second line carries two lots, each with a dispatch.
// The staging call is traced; bare sqlite3 replays its statements in one
// transaction right after it, on its own copy.
#include "staging_items_bench.h"

#include "bench_common.h"
#include "staging_common.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "printing/staging/voucher_staging.h"

namespace {

constexpr int kLineas = 500;
// RunStagingItemsBench cuts this into the pieces the call takes: "0003", "00000042" and "B". The 4
// + 8 + 1 layout must hold.
constexpr const char* kNumero = "000300000042B";

void Prepara(const std::string& archivo) {
    std::string sql = "BEGIN;";
    sql += std::string("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Moneda, Importe, UNEGOCIO) VALUES ('") +
           kNumero + "', 'FC', '1002', '20240305', '1', 250000, '   1');";
    for (int n = 1; n <= kLineas; ++n) {
        const std::string i = std::to_string(n);
        const std::string lotes = n % 2 ? "NULL" : "'|LB" + i + "A|LB" + i + "B|'";
        const std::string cant = n % 2 ? "NULL" : "'|3|2|'";
        sql += std::string("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, "
                           "DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, Nro_Lote, Nro_Serie, "
                           "PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, CANTIDAD_ORIGEN) "
                           "VALUES ('FC', '") +
               kNumero + "', 0, '" + std::string(24, ' ') + std::to_string(n % 6 + 1) + "', " + i +
               ", 'TORNILLO AUTOPERFORANTE T1 8X1/2', 'UN', 5, 100, 100, " + (n % 3 ? "21" : "10.5") + ", 500, " +
               lotes + ", " + cant + ", 0, 0, 0, 5, 'UN', 1, 5);";
        if (n % 2 == 0)
            for (const char* l : {"A", "B"})
                sql += "INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion) VALUES ('LB" + i + l +
                       "', '24001IC0401" + i + "', 'CHINA');";
    }
    sql += "COMMIT;";
    bench::EjecutaDesnuda(archivo, sql, "fixture");
}

}  // namespace

bool RunStagingItemsBench() {
    const auto app = bench::AplicacionQt();
    // The call names its single voucher by number, so it needs nothing from the session. The 250
    // rows expected are the even lines, one row for each line with lots and not one for each lot;
    // a different count marks the measurement as not clean.
    const bench::MedidaPreparacion m = bench::MidePreparacion(
        "staging_items", Prepara,
        [](bench::SesionDelBanco&) -> std::function<bool()> {
            return [] {
                std::string tc = "FC";
                const std::string numero = kNumero;
                return printing::GeneraAuxiliarComprobantes(tc, numero.substr(0, 4), numero.substr(4, 8),
                                                            numero.substr(12, 1), "0", 3, "", "", "", "", "", "", "",
                                                            false);
            };
        },
        "Tipo = 'IN' AND Columna8 LIKE 'LB%'", kLineas / 2);

    char que[200];
    std::snprintf(que, sizeof que,
                  "voucher item rows (%d lines, %d with lots and dispatches; %zu statements, %.3f s, bare %.3f s)",
                  kLineas, kLineas / 2, m.sentencias, bench::Mediana(m.corridas.capa), bench::Mediana(m.corridas.cruda));
    // The line fails above three times the bare time, or when any run was not clean.
    return bench::LineaRatio(que, m.corridas, 3.0, m.limpio);
}
