// The price policy of an article applied to its price fields (AplicaPolitica):
// the cost from the supplier's list price less discounts and surcharges, then
// either the policy's class coefficients or its formulas, and the closing
// rounding. PoliticaEnabled's lock table of the price fields.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/forms/price_fields.h"
#include "platform/ado/value.h"

namespace items::ventana {

// A row of v_ta_politicaprecios; a NULL column is nullopt.
struct PoliticaPrecios {
    std::string codigo;
    std::string descripcion;                            // DESCRIPCION, trimmed
    std::array<std::optional<ado::Currency>, 9> clase;  // CLASE1..CLASE8 at 1..8
    std::optional<std::string> fcosto;                   // FCOSTO
    std::array<std::optional<std::string>, 9> fclase;    // FCLASE1..FCLASE8 at 1..8
};

// The policy whose trimmed code equals the trimmed `codigo`; nullopt when
// there is none (or the code is blank).
std::optional<PoliticaPrecios> LeePoliticaPrecios(const std::string& codigo);
using LectorPolitica = std::function<std::optional<PoliticaPrecios>(const std::string&)>;

// Window state of the policy: formula passes since the last reset, and the
// cost field being validated again by the formula phase.
struct EstadoPolitica {
    int32_t pasadasPolitica = 0;
    bool costoDesdeFormula = false;
};

struct ResultadoPolitica {
    bool hayError = false;   // a formula was refused; cost and prices are back as they were
    std::string mensaje;     // the refusal, for the operator
    bool formulas = false;   // the formula phase ran (and validated the cost again)
};

// ---- The policy's step, shared by both windows' price chains ----

// Runs `paso` over the fields; a refused formula (or any error of the step)
// puts `Columnas` back as they were and gives the message for the operator,
// naming the policy `Codigo` and the column `paso` was evaluating.
std::optional<std::string> PasoPolitica(CamposPrecios& Campos, const std::vector<std::string>& Columnas,
                                        const std::string& Codigo,
                                        const std::function<void(std::string& Columna)>& Paso);
// The cost and the eight class prices, the fields a policy step writes.
const std::vector<std::string>& ColumnasPolitica();

// The policy's class coefficients (a NULL one 0) at 1..8; nullopt when they
// add up to 0 (the policy prices by its formulas).
std::optional<std::array<ado::Currency, 9>> CoeficientesPolitica(const PoliticaPrecios& Politica);
// Each class with a coefficient above 0 at its mark-up over the cost.
void PreciosDesdeCoeficientes(CamposPrecios& Campos, const AjustesPrecios& Ajustes,
                              const std::array<ado::Currency, 9>& Coeficientes);
// One pass of the formulas: the cost (its <COSTO> is `CostoInicial`, the
// list discount `DescuentoLista` taken off its result), then each class,
// each written before the next is read. `Columna` names the formula under way.
void PasadaFormulas(CamposPrecios& Campos, const AjustesPrecios& Ajustes, const PoliticaPrecios& Politica,
                    const ado::Currency& CostoInicial, const ado::Currency& DescuentoLista, std::string& Columna);

// Applies the article's policy to Costo, precio1..8 and Utl_P1..8.
// `revalidaCosto`, run after the formula phase (CostoDesdeFormula already
// set) and before the rounding, validates the cost field again; it returns
// true when that validation failed, which stops the step quietly.
ResultadoPolitica AplicaPolitica(CamposPrecios& campos, const AjustesPrecios& ajustes, EstadoPolitica& estado,
                                 const LectorPolitica& lector = LeePoliticaPrecios,
                                 const std::function<bool()>& revalidaCosto = {});

// Which discounts a window's chain takes: Dto1 to Dto`hasta`, Dto4 to Dto6
// only while `vigentes4a6` (the retail window's date window is in force).
struct DescuentosFormula {
    int hasta = 5;
    bool vigentes4a6 = true;
};
// The discount and surcharge chain of the supplier-list class c:
// "<CLASEc>" then "%-" and each discount taken above 0, "%+" and each
// Rec1..Rec3 above 0, each followed by a blank.
std::string FormulaDescuentos(const CamposPrecios& campos, int clase, const DescuentosFormula& descuentos = {});

// Which price fields a policy leaves open (PoliticaEnabled).
struct HabilitacionPrecios {
    bool costo = true;                                // the cost field is enabled
    std::array<bool, 9> precio{};                     // Precio1..8 at 1..8 enabled
    std::array<bool, 9> utilidad{};                   // UTL_P1..8 at 1..8 enabled
    std::array<std::optional<bool>, 9> sinIva{};      // lblPrecioSinIVA(n) shown / hidden; nullopt: untouched
    bool tipPrecioProv = false;                       // lblTipPrecioProv shown
};
// The policy's lock table, which both windows apply: a class price (and its
// margin) is locked by a formula other than its own placeholder or a class
// value above 0, the cost by a formula other than "<COSTO>" (letter case
// ignored); a NULL column never locks; no policy opens every field. Labels
// are left untouched.
HabilitacionPrecios BloqueosPolitica(const std::optional<PoliticaPrecios>& politica);
// The standard window's: the lock table, then its two configured exceptions
// (the cigarette class's label; the supplier-list class, which locks the cost).
HabilitacionPrecios PoliticaEnabled(const std::optional<PoliticaPrecios>& politica, const AjustesPrecios& ajustes);
// What the clerk is told who types into a field the policy locks, `campo`
// naming the field: "Precio Mayorista lo calcula la política de precios 1000
// (its description); no se puede escribir."
std::string AvisoCampoDePolitica(const std::string& campo, const PoliticaPrecios& politica);

}  // namespace items::ventana
