// The supplier listing of the retail window's freight tab ("Buscar" with no
// day) on the fixture of the article lookup's benchmark: a supplier with a
// handful of articles among a million, listed through the window, against the
// same statement stepped on bare sqlite3 (every row and column read); batches
// of calls of each, taken in pairs.
#include "freight_tab_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <string>

#include "article_lookup_bench.h"
#include "database/db_dll.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/retail/freight_tab_logic.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"

bool RunFreightTabBench() {
    const auto app = bench::AplicacionQt();
    bool reused = false;
    const std::string file = ArticleBenchDatabase(reused);
    // The supplier's 25 articles among the million of another supplier, taken
    // out again at the end: the fixture stays as built.
    const auto escribe = [&](const std::string& sql) {
        bench::EjecutaDesnuda(file, sql, "supplier's articles");
    };
    const std::string quita = "DELETE FROM Quendaril WHERE IDARTICULO LIKE 'FLT-%'";
    escribe(quita);
    std::string alta = "BEGIN;";
    for (int i = 0; i < 25; ++i) {
        const std::string c = "FLT-" + std::to_string(100 + i);
        alta += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, CuentaProveedor, PorcSeguro) VALUES ('" + c +
                std::string(25 - c.size(), ' ') + "', 'ARTICULO DEL PROVEEDOR " + std::to_string(i) +
                "', 'UN  ', '2002', 0);";
    }
    escribe(alta + "COMMIT;");
    struct Quita {
        std::function<void()> f;
        ~Quita() { f(); }
    } quitaAlFinal{[&] { escribe(quita); }};
    bool ok = true;
    bench::EnSesion(file, /*trazada=*/false, [&](bench::SesionDelBanco& sesion) {
        items::ventana::FrmMA_ArticulosSuper w;
        w.Form_Load();
        auto& t = itemstest::InteriorRetail::FleteSeguro(w);
        t.TxtAux1[items::ventana::PestanaFlete::Proveedor]->setText("2002");
        t.TxtAux1[items::ventana::PestanaFlete::FhAlta]->setText("");
        const std::string sql = items::ventana::ConsultaArticulosProveedor("2002");
        sqlite3* db = bench::AbreDesnuda(file, /*soloLectura=*/true);
        const long esperadas = std::stol(bench::ConsultaDesnuda(
            db, "SELECT COUNT(*) FROM Quendaril WHERE CuentaProveedor = '2002'"));
        int filas = 0;
        const bench::Pareadas tandas = bench::LlamadasPareadas(
            [&] {
                t.cmdBuscarArts->click();
                filas = t.lvwDetalleCpra->topLevelItemCount();
            },
            [&] { bench::ConsultaDesnuda(db, sql); });
        sqlite3_close(db);
        const bool lista = filas == esperadas && esperadas > 0 && sesion.OperadorLimpio();
        if (!lista) std::printf("Freight tab supplier listing: %d rows listed, %ld expected\n", filas, esperadas);
        char que[160];
        std::snprintf(que, sizeof que, "Freight tab supplier listing (%ld of 1,000,000 articles; %.1f us, bare %.1f us)",
                      esperadas, bench::Mediana(tandas.capa), bench::Mediana(tandas.cruda));
        ok = bench::LineaRatio(que, tandas, 3.0, lista);
        return 0.0;
    });
    return ok;
}
