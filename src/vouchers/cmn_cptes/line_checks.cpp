// The line checks a voucher window asks while its lines are edited: whether
// they fit the printed form, how many there are, the current line as the
// status bar shows it, row and column colours and repeated codes.
#include <cmath>
#include <string>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

namespace {

using platform::text::IEquals;
using platform::text::Trim;
using platform::ui::GrillaCeldas;

// Answers questions about the lines in a voucher's grids while they are edited. A line counts as
// in use when its first cell is not blank, and both the limit check and the item count rest on
// that test. The repeated-code checks share one search over the same first column. The detail and
// stock texts read the grid's current row, and the painting methods move the current cell to do
// their work.
bool EnUso(const GrillaCeldas& g, int fila) { return !Trim(g.TextMatrix(fila, 0)).empty(); }

int32_t LineasEnUso(const GrillaCeldas& g) {
    int32_t n = 0;
    // Row 0 holds the column titles and is not a line.
    for (int r = 1; r < g.Rows(); ++r)
        if (EnUso(g, r)) ++n;
    return n;
}

// Rows 1 up, FilaIgnorar skipped: the first whose code equals the searched one.
bool Repetido(const GrillaCeldas& g, const std::string& buscado, int32_t FilaIgnorar, int32_t& FilaEncontrada) {
    const std::string valor = Trim(buscado);
    for (int r = 1; r < g.Rows(); ++r) {
        // Lets a caller leave out the row being compared. As the search starts at 1, a FilaIgnorar
        // of 0 skips nothing.
        if (r == FilaIgnorar) continue;
        if (IEquals(Trim(g.TextMatrix(r, 0)), valor)) {
            // Written only on a hit; without one the caller's variable keeps its old value. A
            // blank search text hits the first blank row.
            FilaEncontrada = r;
            return true;
        }
    }
    return false;
}

}  // namespace

// Compares the lines in use plus Agragarle with the limit configured for the type and letter. With
// a limit of 20, 18 lines in use and 2 to add fit, while 19 and 2 do not. The sum is made in 64
// bits so that it cannot overflow. The result starts as false, so an error that ends the routine
// before the comparison reports that the lines do not fit.
bool ClsCmnCptes::ValidaCantidadLineasCpte(std::string& TC, std::string& Letra, const GrillaCeldas* MSFlexGrid1,
                                           const GrillaCeldas* MSFlexGrid2, const GrillaCeldas* MSFlexGrid3,
                                           int32_t& CantLineas,
                                           int32_t& CantLineasUsadas, int32_t Agragarle, int16_t LineasAnteriores) {
    auto& db = database::gDBPrincipal();
    bool cabe = false;
    ado::Recordset rs;
    vb::RunSteps(
        {
            [&] {
                // An electronic voucher has no line limit. Leaving here skips the count, so
                // CantLineasUsadas keeps the caller's value.
                if (esElectronica) {
                    CantLineas = 0;
                    cabe = true;
                    throw vb::ExitRoutine{};
                }
            },
            [&] {
                // With -1 the limit the caller passed in CantLineas is used and the query is
                // saved. The return ends only this step; ExitRoutine is what ends the whole
                // routine.
                if (LineasAnteriores == -1) return;
                db.AbrirRecordset("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=" + db.SQLTexto(TC) +
                                      " AND LETRA=" + db.SQLTexto(Letra) + " ORDER BY ID",
                                  rs);
                // Only the first row by ID is read. No row gives 0, which the next step takes as
                // no limit.
                if (rs.Eof()) {
                    CantLineas = 0;
                } else {
                    const auto importe = platform::suite::gUtilGeneral().ConvierteMoneda(
                        database::TextoNoNulo(rs, "CantLineas"));
                    CantLineas = static_cast<int32_t>(std::nearbyint(importe.ToDouble()));
                }
                db.CierraRecordset(rs);
            },
            [&] {
                if (CantLineas == 0) {
                    cabe = true;
                    throw vb::ExitRoutine{};
                }
            },
            [&] {
                // Cleared here because the loop adds up the grids, and a null grid adds nothing.
                CantLineasUsadas = 0;
                for (const GrillaCeldas* g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3})
                    if (g) CantLineasUsadas += LineasEnUso(*g);
            },
            [&] { cabe = static_cast<int64_t>(CantLineasUsadas) + Agragarle <= CantLineas; },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "ValidaCantidadLineasCpte"); });
    return cabe;
}

// Counts the lines in use in each grid and adds up the units of the article lines. The counters
// are cleared first, so a null grid reports 0 for its kind.
int32_t ClsCmnCptes::CuentaItems(const GrillaCeldas* MSFlexGrid1, const GrillaCeldas* MSFlexGrid2,
                                 const GrillaCeldas* MSFlexGrid3,
                                 int32_t& CantTareas, int32_t& CantArticulos, int32_t& CantOtrosConceptos,
                                 double& TotUnidades) {
    int32_t total = 0;
    const auto fin = vb::RunSteps(
        {
            [&] {
                CantTareas = 0;
                CantArticulos = 0;
                CantOtrosConceptos = 0;
                TotUnidades = 0;
            },
            [&] {
                if (MSFlexGrid1) CantTareas = LineasEnUso(*MSFlexGrid1);
            },
            [&] {
                if (!MSFlexGrid2) return;
                auto& util = platform::suite::gUtilGeneral();
                for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
                    if (!EnUso(*MSFlexGrid2, r)) continue;
                    ++CantArticulos;
                    // Column 8 is the quantity. Adding as Currency, with its four fixed decimals,
                    // keeps binary rounding errors from piling up: 0.1 and 0.2 give exactly 0.3
                    // before the conversion back to double.
                    const ado::Currency suma = ado::Currency::FromDouble(TotUnidades) +
                                               util.ConvierteMoneda(Trim(MSFlexGrid2->TextMatrix(r, 8)));
                    TotUnidades = suma.ToDouble();
                }
            },
            [&] {
                if (MSFlexGrid3) CantOtrosConceptos = LineasEnUso(*MSFlexGrid3);
            },
            [&] { total = CantTareas + CantArticulos + CantOtrosConceptos; },
        },
        [](const vb::ErrObject& e) { return database::gDBPrincipal().TratamientoErrores(e, {}, "CuentaItems&"); });
    // After an error that ends the steps the result is 0, though the output counters may already
    // hold part of the count.
    return fin.completed ? total : 0;
}

// Works on the grid's current row, so the caller must have placed it. Code A1 with description
// Mesa gives "A1 - Mesa", or just "A1" without the description.
std::string ClsCmnCptes::DetalleDeLinea(const GrillaCeldas& grilla, bool conDescripcion) const {
    const int r = grilla.Row();
    const std::string codigo = Trim(grilla.TextMatrix(r, 0));
    return conDescripcion ? codigo + " - " + Trim(grilla.TextMatrix(r, 1)) : codigo;
}

std::string ClsCmnCptes::StockDeLinea(const GrillaCeldas& MSFlexGrid2) const {
    // Column 34 is the one the article layout titles AuxStockDisponible.
    const double stock = platform::suite::gUtilGeneral().ConvierteDoble(MSFlexGrid2.TextMatrix(MSFlexGrid2.Row(), 34));
    return "Stock: " +
           platform::suite::TextoRegional(ado::Value(stock), database::DB_Dll::SeparadorDecimalRegional());
}

void ClsCmnCptes::PintarFila(int32_t Fila, GrillaCeldas& MsFlexGrid, long Color) {
    // Colour is set on the current cell, so the loop has to move it. The column is put back
    // afterwards, while the current row stays at Fila.
    const int columna = MsFlexGrid.Col();
    for (int c = 0; c < MsFlexGrid.Cols(); ++c) {
        MsFlexGrid.SetRow(Fila);
        MsFlexGrid.SetCol(c);
        MsFlexGrid.SetCellBackColor(Color);
    }
    MsFlexGrid.SetCol(columna);
}

// A FilaDesde of -1 starts at row 0, titles included, and a FilaHasta of -1 ends at the last row;
// both ends are painted. Afterwards the former row is current again, but the column stays at
// Columna.
void ClsCmnCptes::PintarColuma(int32_t Columna, GrillaCeldas& MsFlexGrid, int32_t FilaDesde, int32_t FilaHasta,
                               long Color) {
    int fila = 0;
    int desde = 0;
    int hasta = 0;
    vb::RunStepsResumeNext({
        [&] { fila = MsFlexGrid.Row(); },
        [&] { desde = FilaDesde == -1 ? 0 : FilaDesde; },
        [&] { hasta = FilaHasta == -1 ? MsFlexGrid.Rows() - 1 : FilaHasta; },
        [&] {
            for (int r = desde; r <= hasta; ++r) {
                vb::RunStepsResumeNext({[&] { MsFlexGrid.SetRow(r); }, [&] { MsFlexGrid.SetCol(Columna); },
                                        [&] { MsFlexGrid.SetCellBackColor(Color); }});
            }
        },
        [&] { MsFlexGrid.SetRow(fila); },
    });
}

bool ClsCmnCptes::TareaRepetida(GrillaCeldas& MSFlexGrid1, const std::string& Tarea, int32_t FilaIgnorar,
                                int32_t& FilaEncontrada) {
    return Repetido(MSFlexGrid1, Tarea, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::ArticuloRepetido(GrillaCeldas& MSFlexGrid2, const std::string& Articulo, int32_t FilaIgnorar,
                                   int32_t& FilaEncontrada) {
    return Repetido(MSFlexGrid2, Articulo, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::OtrosConceptosRepetidos(GrillaCeldas& MSFlexGrid3, const std::string& OtroConcepto,
                                          int32_t FilaIgnorar, int32_t& FilaEncontrada) {
    return Repetido(MSFlexGrid3, OtroConcepto, FilaIgnorar, FilaEncontrada);
}

// The value goes through regional text because ConvierteDoble reads text, and both must use the
// same decimal separator. For 2.5 the rounded value is 2, so it is a fraction; 3 equals its
// rounded value and is not.
bool ClsCmnCptes::NumeroEsFraccion(const ado::Value& Numero) const {
    const double n = platform::suite::gUtilGeneral().ConvierteDoble(
        platform::suite::TextoRegional(Numero, database::DB_Dll::SeparadorDecimalRegional()));
    return n != std::nearbyint(n);
}

}  // namespace vouchers
