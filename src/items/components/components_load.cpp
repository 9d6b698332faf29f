// The components and tasks of the article in the window: the standard load
// lists every stored component (free-text lines and components whose article
// was deleted included), the retail load only those of existing articles and
// once per reset; each row's quantity (a task's minutes) goes through the
// window's field check, which costs the row.
#include <QCheckBox>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace items::componentes {

using platform::text::Trim;
using platform::ui::FlexGrid;

namespace {

// A value shown in a grid cell: numbers in the station's form, texts trimmed.
std::string TextoCelda(const ado::Recordset& rs, const std::string& nombre) {
    const ado::Value v = rs(nombre).GetValue();
    if (v.IsNull() || v.IsEmpty()) return {};
    if (v.type() == ado::Value::Type::Double || v.type() == ado::Value::Type::Currency)
        return ventana::TextoPlano(v.ToCurrency());
    return Trim(v.AsText());
}

// The grid row the next record fills: the last row for the first record, a
// row added at the end (and made current) for each one after it.
void PasaAFilaSiguiente(FlexGrid& g, bool& primera) {
    if (primera) {
        g.SetRow(g.Rows() - 1);
    } else {
        g.SetRows(g.Rows() + 1);
        g.SetRow(g.Rows() - 1);
    }
    primera = false;
}

std::string SentenciaInsumos(const std::string& codigoRelleno, bool soloExistentes) {
    auto& db = database::gDBPrincipal();
    return std::string("SELECT v_ma_insumos.*, Quendaril.DESCRIPCION AS Descripcion, Quendaril.COSTO AS Costo "
                       "FROM V_MA_INSUMOS ") +
           (soloExistentes ? "INNER JOIN " : "left JOIN ") +
           "Quendaril ON V_MA_INSUMOS.IdArticuloInsumo = Quendaril.IDARTICULO "
           "WHERE V_MA_INSUMOS.idarticulo = " +
           db.SQLTexto(codigoRelleno);
}

}  // namespace

std::string PestanaInsumos::CodigoRelleno() const {
    return platform::suite::gUtilGeneral().AnchoFijo(Trim(ventana_.CodigoArticulo()), 25);
}

void PestanaInsumos::ValidaCantidadCargada(const std::string& cantidad) {
    TxtEdit2->setText(QString::fromStdString(cantidad));
    TxtEdit2->setProperty("DataField", "INSUMO_Cantidad");
    if (EsRetail()) ventana_.PonCampoActual(TxtEdit2);
    ventana_.ValidaCampo(TxtEdit2);
}

int PestanaInsumos::LlenaInsumos(ado::Recordset& rs, bool conClase) {
    FlexGrid& g = *MSFlexGrid2;
    bool primera = true;
    int filas = 0;
    while (!rs.Eof()) {
        vb::RunStepsResumeNext({
            [&] {
                PasaAFilaSiguiente(g, primera);
                ++filas;
            },
            [&] {
                const int r = g.Rows() - 1;
                const std::string guardado = database::TextoNoNulo(rs, "IdArticuloInsumo", true);
                const std::string recortado = Trim(guardado);
                if (!guardado.empty() && guardado[0] == '*') {
                    g.SetTextMatrix(r, 0, recortado.substr(0, 1));
                    g.SetTextMatrix(r, 1, recortado.substr(1));
                } else {
                    g.SetTextMatrix(r, 0, recortado);
                    g.SetTextMatrix(r, 1, Trim(database::TextoNoNulo(rs, "Descripcion", true)));
                }
            },
            [&] { g.SetTextMatrix(g.Rows() - 1, 2, Trim(database::TextoNoNulo(rs, "IdUnidadInsumo", true))); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 3, TextoCelda(rs, "Cantidad")); },
            [&] {
                if (conClase) g.SetTextMatrix(g.Rows() - 1, 4, TextoCelda(rs, "ClasePR"));
            },
            [&] { g.SetCol(3); },
            [&] { ValidaCantidadCargada(TextoCelda(rs, "Cantidad")); },
        });
        rs.MoveNext();
    }
    g.AnchosAlContenido();
    return filas;
}

void PestanaInsumos::CargaGrillaInsumos() {
    InicializaGrids();
    // The automatic-cost box is cleared first, so that the setting of the
    // article shown before never rewrites the cost loaded here (the article's
    // own setting is read afterwards).
    chkCosto->setChecked(false);
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(SentenciaInsumos(CodigoRelleno(), false), rs);
    // A result that could not be opened is left like an empty one.
    if (rs.State() != ado::adStateOpen) return;
    LlenaInsumos(rs, true);
    rs.Close();
}

void PestanaInsumos::CargarInsumos() {
    if (InsumosCargados) return;
    InsumosCargados = true;
    ado::Recordset rs;
    vb::RunSteps(
        {
            [&] { InicializaGrids(); },
            [&] { database::gDBPrincipal().AbrirRecordset(SentenciaInsumos(CodigoRelleno(), true), rs); },
            [&] {
                if (rs.State() == ado::adStateOpen) LlenaInsumos(rs, false);
            },
            [&] {
                if (rs.State() == ado::adStateOpen) rs.Close();
            },
        },
        [](const vb::ErrObject& e) { return platform::suite::gUtilGeneral().DialogoError(e, {}, "cargarinsumos"); });
}

void PestanaInsumos::CargaGrillaTareas() {
    FlexGrid& g = *MSFlexGrid4;
    // A reload shows the article's tasks alone, never after the ones shown before.
    if (EsRetail()) {
        g.SetRows(2);
        for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, "");
    }
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM V_MA_INSUMOSTAREAS WHERE V_MA_INSUMOSTAREAS.idarticulo = " +
                          db.SQLTexto(CodigoRelleno()),
                      rs);
    if (rs.State() != ado::adStateOpen) return;
    bool primera = true;
    while (!rs.Eof()) {
        vb::RunStepsResumeNext({
            [&] { PasaAFilaSiguiente(g, primera); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 0, Trim(database::TextoNoNulo(rs, "IDTAREA", true))); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 1, Trim(database::TextoNoNulo(rs, "Descripcion", true))); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 2, TextoCelda(rs, "Minutos")); },
            [&] { g.SetTextMatrix(g.Rows() - 1, 3, TextoCelda(rs, "Segundos")); },
            [&] {
                ActualizaGrillaTareas = false;
                txtEdit3->setText(QString::fromStdString(TextoCelda(rs, "Minutos")));
                txtEdit3->setProperty("DataField", "TAREA_MINUTOS");
                ventana_.PonCampoActual(txtEdit3);
                vb::RunStepsResumeNext({[&] { ventana_.ValidaCampo(txtEdit3); }});
                ActualizaGrillaTareas = true;
            },
        });
        rs.MoveNext();
    }
    rs.Close();
    g.AnchosAlContenido();
}

}  // namespace items::componentes
