/*
 * Compares the totals calculation with a plain loop that reads and converts cells of the same
 * three grids. The grids are built and filled once, and both sides then work on them unchanged, so
 * the ratio shows what the calculation costs beyond cell access. Both results are kept outside the
 * timed calls and checked afterwards, so a run that adds up to nothing cannot pass.
 */
#include "voucher_totals_bench.h"

#include "bench_common.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <string>

#include "vouchers/totals/totals.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "session/formatting.h"

namespace {

using platform::ui::FlexGrid;

constexpr int kArticulos = 1000;
constexpr int kTareas = 100;
constexpr int kConceptos = 100;

// Columns the bare loop reads, some of which LlenaGrillas leaves empty, such as 5 here. The
// highest index of each list (23, 99 and 6) must stay below the column count given to Grilla.
constexpr int kColsTarea[] = {0, 2, 5, 6, 23};
constexpr int kColsArticulo[] = {0, 8, 14, 17, 19, 20, 36, 43, 65, 66, 67, 96, 99};
constexpr int kColsConcepto[] = {0, 1, 3, 4, 6};

// Row 0 is left for the headings, hence the extra row; the filling and reading loops start at 1.
std::unique_ptr<FlexGrid> Grilla(int filas, int cols) {
    auto g = std::make_unique<FlexGrid>();
    g->SetCols(cols);
    g->SetRows(filas + 1);
    return g;
}

// A sale of believable lines: tasks of a few hours, articles at three rates
// with a discount now and then, freight and a card surcharge among the concepts.
void LlenaGrillas(FlexGrid& tareas, FlexGrid& articulos, FlexGrid& conceptos) {
    // Picked by r % 3, so row 1 gets 10.5, row 2 gets 27 and row 3 gets 21.
    static const char* const tasas[] = {"21", "10.5", "27"};
    for (int r = 1; r <= kTareas; ++r) {
        tareas.SetTextMatrix(r, 0, "T" + std::to_string(r));
        // Hours and minutes as text: row 1 holds 1:30, row 2 holds 2:15 and row 4 holds 0:15.
        tareas.SetTextMatrix(r, 2, std::to_string(r % 4) + ":" + (r % 2 ? "30" : "15"));
        tareas.SetTextMatrix(r, 6, std::to_string(800 + r));
        if (r % 10 == 0) tareas.SetTextMatrix(r, 23, "10.5");
    }
    for (int r = 1; r <= kArticulos; ++r) {
        articulos.SetTextMatrix(r, 0, std::to_string(10000 + r));
        articulos.SetTextMatrix(r, 8, std::to_string(1 + r % 7));
        if (r % 9 == 0) articulos.SetTextMatrix(r, 14, "5");
        // The two amounts vary together with r % 50: row 1 has 122.35 here and 101.29 in column
        // 20, and row 50 starts over at 121.35 and 100.29.
        articulos.SetTextMatrix(r, 17, std::to_string(121 + r % 50) + ".35");
        articulos.SetTextMatrix(r, 20, std::to_string(100 + r % 50) + ".29");
        articulos.SetTextMatrix(r, 36, tasas[r % 3]);
        articulos.SetTextMatrix(r, 65, "0.02");
        articulos.SetTextMatrix(r, 66, "1");
        articulos.SetTextMatrix(r, 67, "2.5");
        if (r % 25 == 0) articulos.SetTextMatrix(r, 99, "-0.01");
    }
    for (int r = 1; r <= kConceptos; ++r) {
        conceptos.SetTextMatrix(r, 0, r % 2 ? "FLETE" : "RECARGO TARJETA");
        conceptos.SetTextMatrix(r, 1, std::to_string(50 + r) + ".5");
        conceptos.SetTextMatrix(r, 3, r % 2 ? "4.1.1.01" : "4.3.1.01");
        // Every fifth concept carries -1 here; the others leave the cell empty.
        if (r % 5 == 0) conceptos.SetTextMatrix(r, 6, "-1");
    }
}

// Every cell the totals read, converted as they convert it.
double LecturaDesnuda(const FlexGrid& tareas, const FlexGrid& articulos, const FlexGrid& conceptos) {
    // The sum has no meaning as an amount. It gives the conversions a result that is used, and the
    // caller checks that it is above zero.
    auto& util = platform::suite::gUtilGeneral();
    double suma = 0;
    for (int r = 1; r < tareas.Rows(); ++r) {
        for (int c : kColsTarea) suma += util.ConvierteDoble(tareas.TextMatrix(r, c));
        // Column 2 is read a second time, because the hour text also needs its own conversion to
        // minutes.
        suma += session::TextoHoraAMinutos(tareas.TextMatrix(r, 2), "HHHH", "MM", true);
    }
    for (int r = 1; r < articulos.Rows(); ++r)
        for (int c : kColsArticulo) suma += util.ConvierteMoneda(articulos.TextMatrix(r, c)).ToDouble();
    for (int r = 1; r < conceptos.Rows(); ++r)
        for (int c : kColsConcepto) suma += util.ConvierteMoneda(conceptos.TextMatrix(r, c)).ToDouble();
    return suma;
}

}  // namespace

bool RunVoucherTotalsBench() {
    const auto app = bench::AplicacionQt();
    const std::string base = bench::BaseDemo(bench::CarpetaDeLaEstacion("totales", false));
    bench::SesionDelBanco sesion(base);

    // Declared after the application and the session, so the grids are destroyed before either of
    // them.
    auto tareas = Grilla(kTareas, 24);
    auto articulos = Grilla(kArticulos, 100);
    auto conceptos = Grilla(kConceptos, 7);
    LlenaGrillas(*tareas, *articulos, *conceptos);

    vouchers::clsTotales t;
    ado::Currency total;
    double lectura = 0;
    const bench::Pareadas corridas = bench::LlamadasPareadas(
        [&] { total = t.ObtieneImporte(tareas.get(), articulos.get(), conceptos.get(), "1", "B"); },
        [&] { lectura = LecturaDesnuda(*tareas, *articulos, *conceptos); });
    // Taken while the connection is still open. Both values come from the last call of each side
    // and must be positive.
    const bool limpio = sesion.OperadorLimpio() && total > ado::Currency() && lectura > 0;
    sesion.principal.gCnn.Close();

    char que[200];
    // The medians are printed unscaled under "us", so LlamadasPareadas has to report microseconds.
    // snprintf cuts the text at the buffer's size.
    std::snprintf(que, sizeof que,
                  "voucher totals ObtieneImporte (%d articles, %d tasks, %d concepts; total %s; %.0f us) / bare cell reads",
                  kArticulos, kTareas, kConceptos, total.ToString().c_str(), bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 3.0, limpio);
}
