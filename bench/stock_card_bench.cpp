// An article with 20,000 stock movements over two deposits and 25 lots (50
// balance groups) and two reservations, its card loaded into the retail
// window by its button. The statements the card sent are taken from one
// traced load; the bare side prepares, steps and reads those three (the
// movements, the balances, the reservations) right after each load; the
// median of the pairs.
#include "stock_card_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/ui/flex_grid.h"
#include "items/window/window_interior.h"

namespace {

constexpr int kMovimientos = 20000;
constexpr int kLotes = 25;
const std::string kCodigo = std::string(20, ' ') + "77001";

using bench::Check;
using itemstest::InteriorRetail;

void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    std::string sql = "BEGIN;";
    for (int i = 0; i < kMovimientos; ++i) {
        char fecha[32];
        const int dia = i / 60;
        std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d 00:00:00.000", 2025 + dia / 336, 1 + (dia / 28) % 12,
                      1 + dia % 28);
        const bool entrada = i % 3 == 0;
        const std::string cantidad = entrada ? "12" : "-5.5";
        sql += "INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, IdComprobante, Secuencia, Cantidad, "
               "CantidadUD, IdUnidad, PrecioVenta, NroLote, ANULADO) VALUES ('" +
               kCodigo + "', '" + fecha + "', '   " + std::to_string(1 + i % 2) + "', '" +
               (entrada ? "FCC" : "FC") + "', '0001" + std::to_string(10000000 + i).substr(0, 8) + "A', 1, " +
               cantidad + ", " + cantidad + ", 'UN', " + (entrada ? "NULL" : "1250.5") + ", 'L" +
               std::to_string(i / 2 % kLotes) + "', " + (i % 97 == 0 ? "1" : "0") + ");";
    }
    sql += "INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('" + kCodigo + "', '   1', 40);";
    sql += "INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('" + kCodigo + "', '   2', 0);";
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

// The card's own statements of a traced load.
std::vector<std::string> SentenciasDeLaFicha(const std::vector<std::string>& traza) {
    std::vector<std::string> r;
    for (const std::string& s : traza)
        if (s.find("Drelkamor") != std::string::npos || s.find("STK_Reservas") != std::string::npos) r.push_back(s);
    return r;
}

}  // namespace

bool RunStockCardBench() {
    const auto app = bench::AplicacionQt();

    const std::string base = bench::BaseDemo(bench::CarpetaDeLaEstacion("ficha_stock", false));
    ArmaBase(base);
    const auto [capa, cruda] = bench::CopiasDeLaBase(base);

    bench::SesionDelBanco sesion(capa, true);
    bench::Pareadas corridas;
    std::vector<std::string> traza, sentencias;
    int filas = 0, saldos = 0;
    size_t corridasDesnudas = 0;
    {
        items::ventana::FrmMA_ArticulosSuper w;
        items::PonTextoControl(w.txtFields[0], "77001");
        // "Datos" open, as it is once an article is shown.
        w.SSTab1->setTabEnabled(2, true);
        InteriorRetail::TxtDesde(w)->setText("01/01/2020");
        auto carga = [&] { InteriorRetail::CmdFicha(w)->click(); };
        bench::SegundosTrazados(traza, carga);
        bench::DejaDeTrazar();
        bench::TrazaEn(nullptr);
        sentencias = SentenciasDeLaFicha(traza);
        corridas = bench::CorridasPareadas(
            cruda, [&] { return bench::Segundos(carga); },
            [&](sqlite3* db) { corridasDesnudas = bench::CorreDesnudas(db, sentencias); });
        const auto& g = *InteriorRetail::MSFlexGrid3(w);
        filas = g.Rows() - 1;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 2) == "SALDO" && g.TextMatrix(r, 7).size() > 1) ++saldos;
    }
    // Every movement in force, the two headings, 50 balances and one reservation.
    const int enVigor = kMovimientos - (kMovimientos + 96) / 97;
    const bool limpio = sesion.OperadorLimpio() && sentencias.size() == 3 && corridasDesnudas == 3 &&
                        filas == enVigor + 2 + 50 + 1 && saldos == 50;
    if (!limpio)
        std::fprintf(stderr, "stock card: %d rows (expected %d), %d balances, %zu statements\n", filas,
                     enVigor + 53, saldos, sentencias.size());
    sesion.principal.gCnn.Close();

    char que[160];
    std::snprintf(que, sizeof que, "stock card (%d movements, %d balance groups; %.3f s)", enVigor, saldos,
                  bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 3.0, limpio);
}
