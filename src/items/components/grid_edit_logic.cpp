/*
 * Every function here decides from its arguments alone and keeps no state, so the calls need no
 * set order. A grid's control name becomes a GrillaEditable, and that value picks the rules for
 * opening a cell (AperturaCelda) and for leaving it with Enter (DestinoDeEnter). For components
 * and tasks the column table in VinculoDeColumna also decides which cells open, so dropping an
 * entry there closes the column to typing too. The last functions turn custom-field columns and
 * values into the text to show.
 */
#include "items/components/grid_edit_logic.h"

#include <cmath>

#include "platform/ui/cell_editor.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

GrillaEditable GrillaPorNombre(const std::string& nombre) {
    const std::string n = Trim(nombre);
    if (IEquals(n, "MSFlexGrid2")) return GrillaEditable::Componentes;
    if (IEquals(n, "MSFlexGrid4")) return GrillaEditable::Tareas;
    if (IEquals(n, "MSFlexGrid5")) return GrillaEditable::Personalizados;
    if (IEquals(n, "MSFlexGrid6")) return GrillaEditable::Ventas;
    // An unknown name is no error: as Otra, its cells open on a key in any column and Enter walks
    // the columns in turn.
    return GrillaEditable::Otra;
}

std::optional<Vinculo> VinculoDeColumna(const std::string& editor, int col, bool retail) {
    const std::string n = Trim(editor);
    if (IEquals(n, "TxtEdit2")) {
        switch (col) {
            case 0: return Vinculo{"INSUMO_IdArticulo", retail ? "Quendaril_Insumos" : "Quendaril", 0};
            case 1: return Vinculo{"INSUMO_Descripcion", "", retail ? 0 : 24};
            case 2: return Vinculo{"INSUMO_IdUnidad", "v_ta_unidad", 0};
            case 3: return Vinculo{"INSUMO_Cantidad", "", 0};
            case 4:
                // Without a binding here, AperturaComponentes also answers Nada for column 4 of
                // the retail form.
                if (retail) return std::nullopt;
                return Vinculo{"INSUMO_ClasePr", "CLASES_PRECIOS", 0};
            case 5: return Vinculo{"INSUMO_Costo", "", 0};
            default: return std::nullopt;
        }
    }
    if (IEquals(n, "txtEdit3")) {
        switch (col) {
            case 0: return Vinculo{"TAREA_IDArticulo", "V_TA_TAREAS", 0};
            case 1: return Vinculo{"TAREA_Descripcion", "", 0};
            case 2: return Vinculo{"TAREA_Minutos", "", 0};
            case 3: return Vinculo{"TAREA_Segundos", "", 0};
            default: return std::nullopt;
        }
    }
    return std::nullopt;
}

bool EsFechaOferta(const std::string& titulo) {
    const std::string t = Trim(titulo);
    return IEquals(t, "Oferta_Desde") || IEquals(t, "Oferta_Hasta");
}

Vinculo VinculoVentas(const std::string& titulo) {
    // Trimming serves the comparison only; the binding carries the title exactly as received.
    if (EsFechaOferta(titulo)) return {titulo, "Fecha", 10};
    if (IEquals(Trim(titulo), "PoliticaPrecios")) return {titulo, "V_Ta_PoliticaPrecios", 4};
    return {titulo, "", 0};
}

Apertura AperturaComponentes(int col, bool porcentaje, const std::string& codigoFila, bool retail) {
    // The binding table is asked first, so the switch sees only columns 0 to 5, without 4 in
    // retail. Column 6, for example, ends here.
    if (!VinculoDeColumna("TxtEdit2", col, retail)) return Apertura::Nada;
    const std::string codigo = Trim(codigoFila);
    switch (col) {
        case 1:
            // The retail form's description never opens in unit mode.
            if (retail && !porcentaje) return Apertura::Nada;
            // Only a "*" row has its description typed in place; on other rows the key moves the
            // selection on to column 2.
            return codigo == "*" ? Apertura::Editar : Apertura::MoverDerecha;
        case 2:
        case 5: return porcentaje ? Apertura::MoverDerecha : Apertura::Editar;
        // Without porcentaje the quantity opens on any row; with it, the row must already have a
        // code.
        case 3: return !porcentaje || !codigo.empty() ? Apertura::Editar : Apertura::Nada;
        default: return Apertura::Editar;
    }
}

Apertura AperturaCelda(GrillaEditable grilla, int col, bool porcentaje, const std::string& codigoFila, bool retail) {
    switch (grilla) {
        case GrillaEditable::Componentes: return AperturaComponentes(col, porcentaje, codigoFila, retail);
        // The binding serves as a yes or no: columns 0 to 3 open, column 4 does not.
        case GrillaEditable::Tareas: return VinculoDeColumna("txtEdit3", col, retail) ? Apertura::Editar : Apertura::Nada;
        default: return Apertura::Editar;
    }
}

int TeclaEditorInsumos(int keyAscii, int col, const std::string& texto, char sep, bool retail) {
    // Tested before the column, so that retail drops Enter in the code column as well.
    if (retail && keyAscii == 13) return 0;
    if (col == 0) return keyAscii;
    return platform::ui::TeclaSeparadorDecimal(keyAscii, texto, sep);
}

int ColumnaFinDeFila(GrillaEditable grilla, int cols) {
    switch (grilla) {
        case GrillaEditable::Componentes:
        case GrillaEditable::Tareas: return 3;
        case GrillaEditable::Personalizados: return 1;
        case GrillaEditable::Ventas: return cols;  // none: Enter never leaves the row
        default: return cols - 1;
    }
}

DestinoEnter DestinoDeEnter(GrillaEditable grilla, int col, int cols, const std::string& codigoFila, bool retail) {
    using T = DestinoEnter::Tipo;
    const DestinoEnter siguiente{T::FilaSiguiente, 0};
    // Checked before the cases below, so column 3 of components and tasks goes to the next row and
    // not to column 4. Custom fields land on column 1 of that row, the others on column 0.
    if (col == ColumnaFinDeFila(grilla, cols))
        return grilla == GrillaEditable::Personalizados ? DestinoEnter{T::FilaSiguiente, 1} : siguiente;
    switch (grilla) {
        case GrillaEditable::Componentes:
            // From the code Enter jumps over description and unit to the quantity in column 3,
            // except on a free-text row of the standard form.
            if (col == 0) return {T::Columna, !retail && Trim(codigoFila) == "*" ? 1 : 3};
            if (col == 5) return siguiente;
            // Of columns 0 to 5 only 1, 2 and 4 get here, and go to 2, 3 and 5.
            return {T::Columna, col + 1};
        case GrillaEditable::Tareas:
            if (col == 0 || col == 1) return {T::Columna, 2};
            if (col == 2) return {T::Columna, 3};
            // Column 3 has already left through ColumnaFinDeFila.
            if (col == 4) return siguiente;
            return {};
        case GrillaEditable::Personalizados: return {};
        // The sale grid: the next column of the row; nothing past the last.
        case GrillaEditable::Ventas: return col + 1 < cols ? DestinoEnter{T::Columna, col + 1} : DestinoEnter{};
        default: return {T::Columna, col + 1};
    }
}

// C must not be 0. With the default rounding mode a half goes to the even number: W = 3001 and C =
// 2 give 1500.5 - 500 = 1000.5, so 1000.
long AnchoAngosto(double W, int C) { return static_cast<long>(std::nearbyint(W / C - 500)); }
long AnchoAncho(double W, int C) { return static_cast<long>(std::nearbyint(W / C + 1500)); }

// substr accepts a shorter text, so an empty name simply does not match. The name is not trimmed
// first: a leading space also makes it fail.
bool EsCampoPersonalizado(const std::string& columna) { return IEquals(columna.substr(0, 2), "P_"); }

std::string NombrePersonalizado(const std::string& columna) {
    const std::string t = Trim(columna);
    // The first two characters are cut whatever they are, so the prefix has to be tested
    // beforehand. "P_Color" gives "Color"; "P_" alone gives an empty name.
    return t.size() > 2 ? t.substr(2) : std::string();
}

std::string TextoPersonalizado(const ado::Value& valor) {
    if (valor.IsNull() || valor.IsEmpty()) return {};
    // Decided by type before any conversion to text, so a bit's result does not depend on how
    // AsText words it.
    if (valor.type() == ado::Value::Type::Bool) return valor.ToBool() ? "1" : "0";
    const std::string t = Trim(valor.AsText());
    if (IEquals(t, "Verdadero")) return "1";
    if (IEquals(t, "Falso")) return "0";
    return t;
}

}  // namespace items::ventana
