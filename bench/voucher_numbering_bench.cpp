/*
 * Asks for the next number of a stock voucher and of a trip, ten times each, over large tables,
 * and compares the time with the traced statements on bare sqlite3. The fixture sets both books
 * behind the numbers already used, which makes the answer known beforehand. The calls are expected
 * to store nothing: each must give the same number, in every run, and so the pairs need no restore
 * step between them.
 */
#include "voucher_numbering_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "vouchers/numbering/numbering.h"

namespace {

// Both are above the last number noted in their book, 150000 for stock and 50000 for trips;
// lowering them below that would change the numbers expected further down.
constexpr int kMovimientos = 200000;
constexpr int kViajes = 100000;
constexpr int kLlamadas = 10;

// The stock type's book and the trips' book each point at a stored number, so
// that every call goes on to the highest one of its series.
void ArmaNumeracion(const std::string& base) {
    // The stock type is inserted whole, but the trip type is only updated, so VJ has to be in the
    // demo database already. Numbers are a branch of four digits, a number of eight and a letter:
    // movement 200000 is 000100200000X.
    const std::string sql =
        "BEGIN;"
        "INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA, Letras, EXTERNO, Modificanumeracion, "
        "X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('AJP', '   1', 'AJUSTE POSITIVO', 'Stock', "
        "'X', 'NO', 'NO', 1, 1, 99999999, 150000);"
        "UPDATE V_TA_Cpte SET X_ULTIMO_NRO = 50000 WHERE Codigo = 'VJ';"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kMovimientos) +
        ") INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante) "
        "SELECT '                        8', '2026-03-02 00:00:00.000', '   1', 'AJP', 1, 0, printf('0001%08dX', i) "
        "FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kViajes) +
        ") INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, PATENTE, CHOFER) "
        "SELECT 'VJ', printf('0001%08dX', i), '2026-03-02 00:00:00.000', 'AB123CD', 'RAUL BENITEZ' FROM n;"
        "COMMIT;";
    bench::EjecutaDesnuda(base, sql, "numbering rows");
}

}  // namespace

bool RunVoucherNumberingBench() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("numbering", ArmaNumeracion);
        const std::string capa = copias.first, cruda = copias.second;
        namespace num = vouchers::numeracion;
        std::vector<std::string> trazadas;
        bool limpio = true;
        const auto corre = [&] {
            return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
                std::vector<std::string> asignados, viajes;
                const double t = bench::SegundosTrazados(trazadas, [&] {
                    for (int i = 0; i < kLlamadas; ++i) {
                        // Declared inside the loop so that every call starts from empty branch and
                        // letter, not from what the last one left there.
                        std::string tc = "AJP", suc, letra;
                        asignados.push_back(num::AsignarNumeroComprobante(tc, suc, letra));
                    }
                    for (int i = 0; i < kLlamadas; ++i) {
                        std::string tc = "VJ", suc, numero, letra, unidad;
                        bool modifica = false;
                        num::Obtener_Nro_Comprobante(tc, suc, numero, letra, modifica, true, {}, unidad, false);
                        // This call gives its result in three pieces, put together here in the
                        // same form as the stored number.
                        viajes.push_back(suc + numero + letra);
                    }
                });
                // One past the highest stored number, 200000 + 1 and 100000 + 1. A call that
                // trusted the book alone would stay at or near 150000 or 50000 and fail here.
                for (const auto& a : asignados) limpio = limpio && a == "000100200001X";
                for (const auto& v : viajes) limpio = limpio && v == "000100100001X";
                if (!limpio) std::fprintf(stderr, "voucher numbering: a call gave another number\n");
                limpio = limpio && sesion.OperadorLimpio();
                return t;
            });
        };
        std::size_t sentencias = 0;
        // Takes the list when called, so it replays the statements of the latest traced run.
        const auto repite = [&] { return bench::SegundosDeLotes(cruda, {trazadas}, sentencias); };
        const bench::Pareadas corridas = bench::EnPares(corre, repite);
        // The times cover the twenty calls together, not one of them.
        std::printf("voucher numbering, %d stock numbers over %d movements and %d trip numbers over %d trips: "
                    "%.1f ms (bare sqlite3 %.1f ms, %zu statements)\n",
                    kLlamadas, kMovimientos, kLlamadas, kViajes, bench::Mediana(corridas.capa) * 1000,
                    bench::Mediana(corridas.cruda) * 1000, trazadas.size());
        // A tighter limit than a window's would be: beyond its queries a call has little to do but
        // build a number.
        ok = bench::LineaRatio("voucher numbering", corridas, 1.5, limpio);
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("voucher numbering bench", e.what());
    }
    return ok;
}
