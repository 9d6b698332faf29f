// "Aplicar porcentajes" of the retail window's freight tab: 50 articles
// created on one day listed by that day, one insurance percentage saved into
// each through the code field, PorcSeguro and GRABAR. The statements the data
// layer sent (traced in their SQLite form, the loads' reads among them) are
// replayed on bare sqlite3 right after each run in one transaction; both from
// a copy of the same database; the median of the pairs.
#include "freight_batch_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"

namespace {

constexpr int kArticulosFlete = 50;

void ArmaBaseFlete(const std::string& file) {
    std::string sql = "BEGIN;";
    for (int i = 0; i < kArticulosFlete; ++i) {
        const std::string c = "FL-" + std::to_string(1000 + i);
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PRECIO3, Moneda, "
               "TasaIVA, CuentaProveedor, PorcSeguro, FHALTA) VALUES ('" + c + std::string(25 - c.size(), ' ') +
               "', 'ARTICULO DEL FLETE " + std::to_string(i) +
               "', 'UN  ', 1000, 1000, 0, 0, '   1', 21, '2002', 0, '2026-12-01T10:15:00');";
    }
    sql += "COMMIT;";
    bench::EjecutaDesnuda(file, sql, "base");
}

}  // namespace

bool RunFreightBatchBench() {
    const auto app = bench::AplicacionQt();
    std::string base;
    bench::BaseDemoCopiada("lote_flete", [&](const std::string& b) {
        base = b;
        ArmaBaseFlete(b);
    });
    std::string capa, cruda;
    const auto restaura = [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); };

    std::vector<std::vector<std::string>> traza(1);
    bool limpio = true;
    const auto aplica = [&] {
        return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            items::ventana::FrmMA_ArticulosSuper w;
            w.Form_Load();
            w.DetalleOn(true);
            auto& t = itemstest::InteriorRetail::FleteSeguro(w);
            using F = items::ventana::PestanaFlete;
            t.TxtAux1[F::FhAlta]->setText("01/12/2026");
            t.cmdBuscarArts->click();
            limpio = limpio && t.lvwDetalleCpra->topLevelItemCount() == kArticulosFlete;
            t.TxtAux1[F::Seguro]->setText("5");
            const double s = bench::SegundosTrazados(traza[0], [&] { t.CmdAplicar->click(); });
            limpio = limpio && sesion.OperadorLimpio();
            limpio = limpio && bench::Cuenta(sesion.principal.gCnn,
                                             "SELECT COUNT(*) FROM Quendaril WHERE IDARTICULO LIKE 'FL-%' AND "
                                             "PorcSeguro = 5") == kArticulosFlete;
            return s;
        });
    };
    size_t sentencias = 0;
    const auto repite = [&] {
        sentencias = 0;
        return bench::SegundosDeLotes(cruda, traza, sentencias);
    };
    const bench::Pareadas corridas = bench::EnPares(aplica, repite, bench::kCorridas, restaura);
    char que[200];
    std::snprintf(que, sizeof que, "freight tab batch (%d articles loaded and saved; %zu statements, %.3f s)",
                  kArticulosFlete, sentencias, bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 5.0, limpio);
}
