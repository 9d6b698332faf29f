// The stored voucher's tasks and other concepts copied into their grids: each
// stored row fills the grid's last row (the first one the empty row the grid
// already holds), and one empty row follows the last.
#include <cmath>
#include <functional>

#include "database/db_dll.h"
#include "lookup/account_exists.h"
#include "platform/suite/numbers.h"
#include "platform/ui/cell_table.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "vouchers/cmn_cptes/voucher_load.h"

namespace vouchers::carga {

using database::TextoNoNulo;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

// A stored amount, a Null giving 0.
ado::Currency ImporteNoNulo(const ado::Recordset& rs, const char* campo) {
    const ado::Value& v = rs(campo).GetValue();
    return v.IsNull() || v.IsEmpty() ? ado::Currency{} : v.ToCurrency();
}

// The cell of column `col` in the grid's last row, as one step.
void PasoCelda(platform::ui::GrillaCeldas& g, int col, const std::function<std::string()>& valor) {
    Paso([&] { g.SetTextMatrix(g.Rows() - 1, col, valor()); });
}

// An amount of the row, by the header's rate when converting, with the
// configured decimals and no thousands separator.
std::string Importe(const EstadoCarga& s, const ado::Recordset& rs, const char* campo) {
    ado::Currency v = ImporteNoNulo(rs, campo);
    if (s.ConvertirMoneda) v = v * ImporteNoNulo(s.LrcsCabecera, "Cotizacion");
    int ancho = 0;
    return session::FmtMoneda(v, -1, false, ancho);
}

// The leading number of the text in its plain form ("2 urgente" gives 2, a
// name 0).
std::string NumeroInicial(const std::string& texto) {
    return platform::suite::TextoRegional(ado::Value(platform::suite::LecturaNumerica(texto)),
                                          platform::RegionalEstacion().separadorDecimal);
}

// The loop both grids share: every stored row of `rs` through `carga`, rows
// added as said above; nothing at all for an empty recordset.
void CargaFilas(EstadoCarga& s, ado::Recordset& rs, platform::ui::GrillaCeldas& g, const std::function<void()>& carga) {
    bool vacio = true;
    Paso([&] { vacio = rs.Bof(); });
    if (vacio) return;
    s.PrimeraFila = true;
    bool fin = true;
    Paso([&] { fin = rs.Eof(); });
    while (!fin) {
        Paso([&] {
            if (s.PrimeraFila)
                s.PrimeraFila = false;
            else
                g.SetRows(g.Rows() + 1);
        });
        carga();
        fin = true;
        Paso([&] {
            rs.MoveNext();
            fin = rs.Eof();
        });
    }
    Paso([&] { g.SetRows(g.Rows() + 1); });
}

void CargaTarea(EstadoCarga& s) {
    auto& g = s.MSFlexGrid1;
    const auto& rs = s.LrcsTareas;
    auto recortado = [&](const char* campo) { return [&rs, campo] { return Trim(TextoNoNulo(rs, campo)); }; };
    auto tal_cual = [&](const char* campo) { return [&rs, campo] { return TextoNoNulo(rs, campo); }; };
    PasoCelda(g, 0, recortado("IDTAREA"));
    PasoCelda(g, 11, recortado("IDTAREA"));
    PasoCelda(g, 1, recortado("Descripcion"));
    PasoCelda(g, 2, [&] {
        // Minutes as hours with the configured separator; no time, no text.
        const ado::Value& minutos = rs("Horas").GetValue();
        if (minutos.IsNull() || Trim(minutos.AsText()).empty()) return std::string();
        long horas = 0, resto = 0;
        return session::MinutosATextoHora(minutos, horas, resto, false);
    });
    PasoCelda(g, 3, [&] { return Importe(s, rs, "ValorHora"); });
    PasoCelda(g, 6, [&] { return Importe(s, rs, "valorHora_S_Iva"); });
    PasoCelda(g, 4, [&] { return Importe(s, rs, "Total"); });
    if (s.Compras) return;
    PasoCelda(g, 7, recortado("descripcionadicional"));
    PasoCelda(g, 8, recortado("FechaEstInicio"));
    PasoCelda(g, 9, recortado("FechaEstFin"));
    PasoCelda(g, 10, recortado("IdTecnico"));
    PasoCelda(g, 12, recortado("FechaREALInicio"));
    PasoCelda(g, 13, recortado("FechaREALFin"));
    PasoCelda(g, 15, [&] { return NumeroInicial(TextoNoNulo(rs, "Prioridad")); });
    PasoCelda(g, 16, [&] { return NumeroInicial(TextoNoNulo(rs, "Usuario")); });
    PasoCelda(g, 17, tal_cual("FHPRESENTACION"));
    PasoCelda(g, 18, tal_cual("FhEmision"));
    PasoCelda(g, 19, tal_cual("NroExp"));
    PasoCelda(g, 20, tal_cual("FhEntrega"));
}

void CargaOtroConcepto(EstadoCarga& s) {
    auto& g = s.MSFlexGrid3;
    const auto& rs = s.LrcsOtrosConceptos;
    // The delivery-only program leaves a trip's troop row empty.
    bool vacia = false;
    Paso([&] {
        vacia = IEquals(database::NombreEjecutable(), "Morlesca_SOLOREPARTO") && IEquals(Trim(s.TC), "RM") &&
                IEquals(Trim(TextoNoNulo(rs, "NroViaje")), "TROPA");
    });
    if (vacia) return;
    PasoCelda(g, 0, [&] { return Trim(TextoNoNulo(rs, "Observacion")); });
    PasoCelda(g, 2, [&] { return Importe(s, rs, "Importe"); });
    PasoCelda(g, 1, [&] { return Importe(s, rs, "Importe_S_IVA"); });
    // An account written as the first word of the text, unless a heading.
    Paso([&] {
        const std::string texto = Trim(g.TextMatrix(g.Rows() - 1, 0));
        const auto blanco = texto.find(' ');
        if (blanco == std::string::npos || blanco == 0) return;
        std::string candidato = texto.substr(0, blanco + 1);
        bool porOpcional = false;
        ado::Recordset cuenta = ado::Recordset::Nothing();
        if (!lookup::ExisteCuenta(candidato, cuenta, true, porOpcional)) return;
        const ado::Value& titulo = cuenta("Titulo").GetValue();
        if (!titulo.IsNull() && titulo.ToBool()) return;
        g.SetTextMatrix(g.Rows() - 1, 3, Trim(candidato));
    });
}

}  // namespace

void CargaTareas(EstadoCarga& s) {
    CargaFilas(s, s.LrcsTareas, s.MSFlexGrid1, [&] { CargaTarea(s); });
}

void CargaOtrosConceptos(EstadoCarga& s) {
    CargaFilas(s, s.LrcsOtrosConceptos, s.MSFlexGrid3, [&] { CargaOtroConcepto(s); });
}

}  // namespace vouchers::carga
