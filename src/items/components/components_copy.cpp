// "Copiar de...": the components of another article, chosen from the list of
// the articles that have components, replace the grid's; each copied row is
// checked as if its quantity had been confirmed. Nothing is written until the
// article is saved. The tasks shown stay.
#include <QCheckBox>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "lookup/lookup_engine.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::componentes {

using platform::text::Trim;
using platform::ui::FlexGrid;

namespace {

// The rows of the tasks grid, to be put back after the grids are reset.
std::vector<std::vector<std::string>> FilasDe(const FlexGrid& g) {
    std::vector<std::vector<std::string>> filas;
    for (int r = 1; r < g.Rows(); ++r) {
        std::vector<std::string> fila;
        for (int c = 0; c < g.Cols(); ++c) fila.push_back(g.TextMatrix(r, c));
        filas.push_back(std::move(fila));
    }
    return filas;
}

void PonFilas(FlexGrid& g, const std::vector<std::vector<std::string>>& filas) {
    if (filas.empty()) return;
    g.SetRows(static_cast<int>(filas.size()) + 1);
    for (size_t i = 0; i < filas.size(); ++i)
        for (size_t c = 0; c < filas[i].size() && static_cast<int>(c) < g.Cols(); ++c)
            g.SetTextMatrix(static_cast<int>(i) + 1, static_cast<int>(c), filas[i][c]);
}

}  // namespace

void PestanaInsumos::CmdCopiarInsumos_Click() {
    auto& util = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    std::string elegido;
    std::vector<std::vector<std::string>> tareas;
    ado::Recordset rs;
    vb::RunSteps(
        {
            [&] {
                const std::string sql = std::string("SELECT Quendaril.DESCRIPCION, Quendaril.IDARTICULO ") +
                                        " FROM Quendaril LEFT OUTER JOIN" +
                                        " V_MA_INSUMOS ON Quendaril.IDARTICULO = V_MA_INSUMOS.IdArticulo" +
                                        " WHERE V_MA_INSUMOS.IdArticuloInsumo <> '' " +
                                        " GROUP BY Quendaril.DESCRIPCION,Quendaril.IDARTICULO order by "
                                        "Quendaril.DESCRIPCION";
                auto& motor = lookup::gConsultas();
                motor.Checks = false;
                motor.CampoDevuelto = "IdArticulo";
                std::string campo, donde;
                motor.ConsultaSearch(sql, nullptr, "", campo, donde, "", false, "");
            },
            [&] { elegido = Trim(lookup::gConsultas().ValorDevuelto); },
            [&] {
                if (elegido.empty()) throw vb::ExitRoutine();  // cancelled: the window is unchanged
            },
            [&] { tareas = FilasDe(*MSFlexGrid4); },
            [&] { InicializaGrids(); },
            [&] { PonFilas(*MSFlexGrid4, tareas); },
            [&] {
                const std::string codigo = util.AnchoFijo(elegido, 25);
                db.AbrirRecordset(
                    "SELECT v_ma_insumos.*, Quendaril.DESCRIPCION AS Descripcion, Quendaril.COSTO AS Costo "
                    "FROM V_MA_INSUMOS left JOIN Quendaril ON V_MA_INSUMOS.IdArticuloInsumo = Quendaril.IDARTICULO "
                    "WHERE V_MA_INSUMOS.idarticulo = " +
                        db.SQLTexto(codigo),
                    rs);
            },
            [&] {
                if (rs.State() == ado::adStateOpen && !rs.Eof()) return;
                platform::ui::MsgBox("El Articulo Seleccionado no contiene insumos", platform::ui::vbCritical,
                                     "Aviso al Operador");
                throw vb::ExitRoutine();
            },
            [&] { LlenaInsumos(rs, !EsRetail()); },
            [&] { rs.Close(); },
        },
        [&](const vb::ErrObject& e) -> vb::Resume { return util.DialogoError(e); });
    if (elegido.empty()) return;
    // The labels follow the grid in every mode (in percentage mode no row's
    // check recomputes them).
    vb::ResumeNext([&] { SumaPorcentajeInsumos(); });
    vb::ResumeNext([&] { CalculaCostoConInsumos(false); });
}

}  // namespace items::componentes
