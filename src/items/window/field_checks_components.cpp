// Field checks of the components grid (code, description, unit, price class,
// quantity or percentage, and the line cost of a row), of the tasks grid
// (code, minutes, seconds, and the cost of a row by time), and of the
// description, unit and price-policy fields. The unit and quantity of a
// component, the task cells and the article's unit are both windows'.
#include <QCheckBox>
#include <QComboBox>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/services/article_lookup.h"
#include "items/services/list_price.h"
#include "items/services/unit_equivalences.h"
#include "items/window/frm_ma_articulos.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

using database::TextoNoNulo;

// Row 0 is included so that a position in the result equals the grid's row number and can be
// matched against the current row.
std::vector<std::string> Columna(const platform::ui::FlexGrid& g, int c) {
    std::vector<std::string> celdas;
    for (int r = 0; r < g.Rows(); ++r) celdas.push_back(g.TextMatrix(r, c));
    return celdas;
}

}  // namespace

// ---- Components grid ----

void FrmMA_Articulos::CampoValida_InsumoIDArticulo(ValidacionCampo& v) {
    if (v.valor.empty()) {
        Rechaza(v, " Debe informar el Codigo!");
        return;
    }
    std::string codigo = v.valor, descripcion, unidad, lote;
    bool directo = false;
    double cantidad = 0;
    ado::Currency importe;
    int aviso = 0;
    ado::Recordset rs = ado::Recordset::Nothing();
    // The lookup works on a copy of the typed code and may replace it. v.valor and the grid take
    // the result only once the two checks below have passed.
    if (!items::ExisteArticulo(codigo, rs, true, directo, descripcion, "", unidad, "", cantidad, importe, lote, "",
                               aviso)) {
        Rechaza(v, "Codigo Inexistente! ");
        return;
    }
    codigo = Trim(codigo);
    // Compared after the lookup, so typing a bar code that resolves to this same article is
    // refused as well as typing its code.
    if (IEquals(codigo, Trim(TextoControl(txtFields[0])))) {
        Rechaza(v, "El codigo de Insumo no puede ser el mismo que lo contiene! ");
        return;
    }
    const int fila = MSFlexGrid2->Row();
    // The code "*" may stand in several rows, which CampoValida_InsumoDescripcion tells apart by
    // description. Any other code may appear once; the current row is passed so that it can be
    // told from the others, and a match in row 0 does not count.
    if (codigo != "*" && FilaConValor(Columna(*MSFlexGrid2, 0), fila, codigo) > 0) {
        Rechaza(v, "El insumo ya ha sido informado!");
        return;
    }
    // The row keeps the code the lookup settled on (a bar code typed becomes
    // the component's own code), so it is costed and stored under it.
    v.valor = codigo;
    PonTextoControl(v.control, codigo);
    MSFlexGrid2->SetTextMatrix(fila, 0, codigo);
    MSFlexGrid2->SetTextMatrix(fila, 1, TextoNoNulo(rs, "Descripcion"));
    MSFlexGrid2->SetTextMatrix(fila, 2, TextoNoNulo(rs, "IdUnidad"));
}

// Only the other rows coded "*" are compared, since rows with a real code are already kept unique
// by that code. With "*" and "Glue" in row 1, entering "Glue" in row 3 is refused, while a coded
// row described as "Glue" does not matter.
void FrmMA_Articulos::CampoValida_InsumoDescripcion(ValidacionCampo& v) {
    const int fila = MSFlexGrid2->Row();
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
        if (r == fila || Trim(MSFlexGrid2->TextMatrix(r, 0)) != "*") continue;
        if (IEquals(Trim(MSFlexGrid2->TextMatrix(r, 1)), v.valor)) {
            Rechaza(v, "El insumo (la descripcion) ya ha sido informado!");
            return;
        }
    }
}

void FrmArticulosBase::CampoValida_InsumoIDUnidad(ValidacionCampo& v) {
    if (v.valor.empty()) {
        Rechaza(v, " Debe informar el Codigo!");
        return;
    }
    if (!database::gDBPrincipal().ExisteEnTabla("V_TA_UNIDAD", v.valor, "IdUnidad")) {
        Rechaza(v, "Codigo de Unidad Inexistente! ");
        return;
    }
    // CostoInsumo is not given the unit, so the cell must be written before the call. When costing
    // fails, the error is raised with the new unit already in the grid.
    MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), 2, v.valor);
    if (!CostoInsumo(v.mensaje, Reglas().claseEnInsumos, Reglas().pasaCostoInsumos)) MarcaError();
}

void FrmMA_Articulos::CampoValida_InsumoClasePr(ValidacionCampo& v) {
    if (!ClaseInsumoValida(v.valor)) {
        Rechaza(v, "La Clase de precio informada es incorrecta\r\nDebe ser un número entre 0 y 8");
        return;
    }
    MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), 4, v.valor);
    // The two flags are fixed here because this check belongs to the standard window alone; the
    // unit and quantity checks serve both windows and take theirs from Reglas().
    if (!CostoInsumo(v.mensaje, true, false)) MarcaError();
}

void FrmArticulosBase::CampoValida_InsumoCantidad(ValidacionCampo& v) {
    ValidaCantidadInsumo(v.valor, v.mensaje, Reglas().claseEnInsumos, Reglas().pasaCostoInsumos);
}

// ---- Tasks grid ----

void FrmArticulosBase::CampoValida_TareaIDArticulo(ValidacionCampo& v) {
    if (v.valor.empty()) {
        Rechaza(v, " Debe informar el Codigo!");
        return;
    }
    auto& db = database::gDBPrincipal();
    ado::Recordset rs = ado::Recordset::Nothing();
    if (!db.ExisteEnTabla("V_TA_TAREAS", v.valor, "IdTAREA", &rs)) {
        Rechaza(v, "Codigo Inexistente! ");
        return;
    }
    // The description is copied while the recordset is still open. During a save the code is still
    // checked, but the row's description is left as it stands.
    if (!Grabando) MSFlexGrid4->SetTextMatrix(MSFlexGrid4->Row(), 1, TextoNoNulo(rs, "Descripcion"));
    db.CierraRecordset(rs);
}

void FrmArticulosBase::CampoValida_TareaMinutos(ValidacionCampo& v) { ValidaMinutosTarea(v.valor, v.mensaje); }

void FrmArticulosBase::CampoValida_TareaSegundos(ValidacionCampo& v) {
    if (!SegundosTarea(v.valor)) {
        Rechaza(v, "Debe ingresar un valor entre 0 y 60 !!!");
        return;
    }
    // CostoTarea takes no arguments, so the accepted seconds have to be in the current row before
    // it is called; a refused value never reaches the grid or the cost.
    MSFlexGrid4->SetTextMatrix(MSFlexGrid4->Row(), 3, v.valor);
    CostoTarea();
}

// ---- Description, unit and price policy ----

void FrmMA_Articulos::CampoValida_Descripcion(ValidacionCampo& v) {
    if (v.valor.empty()) {
        Rechaza(v, " Debe informar la Descripción! ");
    }
}

void FrmArticulosBase::CampoValida_IdUnidad(ValidacionCampo& v) {
    if (v.valor.empty()) {
        Rechaza(v, "Debe Informar la Unidad!!!");
        return;
    }
    // Reached only with a unit present; whether the focus is then set depends on the rules of the
    // window in use.
    if (Reglas().enfocaUnidad) Enfocar(v.columna);
}

// Also runs when CampoValida_IDFamilia fills the policy field from the family. PoliticaDelCampo
// gets the applying step as a callback, and its result decides whether PoliticaEnabled follows.
void FrmMA_Articulos::CampoValida_PoliticaPrecios(ValidacionCampo& v) {
    CostoDesdeFormula = false;
    const bool sigue = PoliticaDelCampo(v, [&] {
        // The pass count restarts before the policy is applied, except during a save, where it
        // carries on from its current value.
        if (!Grabando) PasadasPolitica = 0;
        AplicaPolitica(v);
    });
    if (sigue) PoliticaEnabled();
}

}  // namespace items::ventana
