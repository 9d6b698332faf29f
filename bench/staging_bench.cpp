// Each pair starts from the same database: the demo with 100 invoices of its
// own (header and footer observations, the main unit) and 100,000 staging rows
// of 500 other stations. The staging call is traced; bare sqlite3 replays its
// statements in one transaction right after it, on its own copy, and draws
// the vouchers' QR codes with bare libqrencode.
#include "staging_bench.h"

#include "bench_common.h"
#include "staging_common.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "printing/staging/qr_generator.h"
#include "printing/staging/voucher_staging.h"

namespace {

constexpr int kComprobantes = 100;
constexpr int kFilasAjenas = 100000;

std::string Numero(int n) {
    const std::string s = std::to_string(n);
    return "0002" + std::string(8 - s.size(), '0') + s + "A";
}

void Prepara(const std::string& archivo) {
    std::string sql = "BEGIN;";
    for (int n = 1; n <= kComprobantes; ++n) {
        sql += "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Moneda, Importe, CodCpteAfip, UNEGOCIO) "
               "VALUES ('" + Numero(n) + "', 'FC', '1001', '20240305', '1', " + std::to_string(1000 + n) +
               ".25, 1, '   1');";
        sql += "INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion) "
               "VALUES ('FC', '" + Numero(n) + "', 0, 1, 'EN', 'Entregar en deposito');";
        sql += "INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion) "
               "VALUES ('FC', '" + Numero(n) + "', 0, 2, 'PP', 'Gracias por su compra');";
    }
    for (int i = 0; i < kFilasAjenas; ++i)
        sql += "INSERT INTO AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento, Tipo, Encabezado, "
               "IMPORTEENLETRAS) VALUES ('CAJA" + std::to_string(i % 500) + "|usuario', 'FC  ', '" +
               Numero(i % kComprobantes + 1) + "', 0, '', 'Entregar en deposito', ' un mil Pesos con 25/100');";
    sql += "COMMIT;";
    bench::EjecutaDesnuda(archivo, sql, "fixture");
}

}  // namespace

bool RunStagingBench() {
    const auto app = bench::AplicacionQt();
    // Every voucher's QR code: the bare side draws the same ones.
    std::vector<std::string> textos;
    for (int n = 1; n <= kComprobantes; ++n)
        textos.push_back(printing::TextoQR({1, "2024-03-05", "30714582369", 2, 0, n, bench::ImporteFijo(1000 + n, 25),
                                            "PES", int16_t{1}, 0, "", "A", ""}));
    const bench::MedidaPreparacion m = bench::MidePreparacion(
        "staging", Prepara,
        [](bench::SesionDelBanco& sesion) { return bench::LlamadaPorIds(sesion, "0002%"); },
        "Encabezado = 'Entregar en deposito' AND FormaDePago IS NOT NULL", 2 * kComprobantes,
        [&] { bench::DibujaQRDesnudos(textos); });

    char que[200];
    std::snprintf(que, sizeof que,
                  "voucher staging (%d vouchers by ID among %d rows; %zu statements, %.3f s, bare %.3f s)",
                  kComprobantes, kFilasAjenas, m.sentencias, bench::Mediana(m.corridas.capa),
                  bench::Mediana(m.corridas.cruda));
    return bench::LineaRatio(que, m.corridas, 3.0, m.limpio);
}
