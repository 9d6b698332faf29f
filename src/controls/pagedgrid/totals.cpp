// BvDbGrid's final totals row: chosen page totals combined into one figure,
// with a legend beside it.
#include "controls/pagedgrid/bv_db_grid.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/formatting.h"

namespace controls::pagedgrid {

using platform::text::IEquals;
using platform::text::Partes;

namespace {

// Uses the workstation's decimal separator because the text goes into a cell and is read back
// through ConvierteMoneda when the next value is combined.
std::string Texto(ado::Currency c) { return c.ToString(platform::RegionalEstacion().separadorDecimal); }

}  // namespace

// Reads the grid's last row as the page totals, then adds one row below it for the result. The
// steps share valores, k and leyenda, so their order matters; an error in one goes to
// RegistraError, whose answer decides how the run goes on.
void BvDbGrid::TotalizadorFinal() {
    auto& g = *MsFlexGrid;
    auto& util = platform::suite::gUtilGeneral();
    std::vector<std::string> titulos;
    std::vector<std::string> valores;
    int k = 0;
    int leyenda = 0;
    auto convierte = [&](std::string texto) { return util.ConvierteMoneda(texto); };
    vb::RunSteps(
        {
            [&] {
                // The first non-empty source wins: gCamposSum, then pCamposTotalizar, then the
                // single title "Importe".
                titulos = !gCamposSum.empty() ? Partes(gCamposSum)
                          : !pCamposTotalizar.empty() ? Partes(pCamposTotalizar)
                                                      : std::vector<std::string>{"Importe"};
            },
            [&] {
                // In the titles' order: "A - B" is A minus B wherever the columns stand.
                const int ultima = g.Rows() - 1;
                // Titles are compared with row 0, ignoring case. A title that heads several
                // columns contributes a value for each of them.
                for (const auto& t : titulos)
                    for (int c = 0; c < g.Cols(); ++c)
                        if (IEquals(t, g.TextMatrix(0, c))) valores.push_back(Texto(convierte(g.TextMatrix(ultima, c))));
                if (valores.empty()) throw vb::ExitRoutine();  // no column to combine: no row
            },
            [&] {
                // The defaults are stored in the members themselves, so they still hold after this
                // call. The default total column is the third one, index 2.
                if (gColorTot == 0) gColorTot = 0xFFFF00;
                if (gOperacion.empty()) gOperacion = "+";
                if (gColumnaTotalF.empty()) gColumnaTotalF = g.TextMatrix(0, 2);
            },
            [&] { k = IndexColGrid(gColumnaTotalF, g); },
            [&] { g.SetRows(g.Rows() + 1); },
            [&] {
                g.SetRow(g.Rows() - 1);
                g.SetCol(k);
                g.SetCellBackColor(gColorTot);
            },
            [&] {
                const int r = g.Rows() - 1;
                // Combines from left to right, with the cell as the running result: the empty cell
                // takes the first value as it is and each later one is applied to it. With "-" and
                // the values 100, 30 and 20 the cell goes 100, 70, 50.
                for (const auto& v : valores) {
                    if (g.TextMatrix(r, k).empty()) {
                        g.SetTextMatrix(r, k, v);
                        continue;
                    }
                    const ado::Currency a = convierte(g.TextMatrix(r, k));
                    const ado::Currency b = convierte(v);
                    if (gOperacion == "+") g.SetTextMatrix(r, k, Texto(a + b));
                    else if (gOperacion == "*") g.SetTextMatrix(r, k, Texto(a * b));
                    else if (gOperacion == "-") g.SetTextMatrix(r, k, Texto(a - b));
                    else if (gOperacion == "/") {
                        // Thrown before the cell is written, so the running result up to that
                        // point stays in it.
                        if (b.Raw() == 0) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
                        g.SetTextMatrix(r, k, Texto(ado::Currency::FromDouble(a.ToDouble() / b.ToDouble())));
                    }
                }
            },
            [&] {
                const int r = g.Rows() - 1;
                // Formatted only after the loop, so the running result is read back in its plain
                // form.
                g.SetTextMatrix(r, k, session::FmtMoneda(g.TextMatrix(r, k), -1, false));
            },
            [&] {
                if (gLeyendaTot.empty()) gLeyendaTot = "Saldo";
            },
            [&] {
                // The legend goes to the left of the total, for example column 4 for a total in
                // column 5. For k = 0 or 1 it goes to the right instead, to columns 1 and 2, and
                // so never into column 0.
                leyenda = k == 0 || k == 1 ? k + 1 : k - 1;
                const int r = g.Rows() - 1;
                g.SetTextMatrix(r, leyenda, gLeyendaTot);
                g.SetCol(leyenda);
                g.SetCellBackColor(gColorTot);
            },
            [&] {
                if (!gPintarFila) return;
                for (int c = 0; c < g.Cols(); ++c) {
                    // Only the column is moved: the current row is still the totals row set in the
                    // earlier step.
                    g.SetCol(c);
                    g.SetCellBackColor(gColorTot);
                }
            },
        },
        [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e); });
}

}  // namespace controls::pagedgrid
