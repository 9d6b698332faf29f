// Price formulas of the price policies: a variable between "<" and ">" and
// then operator-operand pairs, evaluated left to right. The values come from
// the price fields as numbers; nothing of a formula is run or reaches SQL.
//
//   formula  := "" | variable { operator operand }
//   operand  := variable | number       number := digits, at most one "." or ","
//   operator := "+" "-" "*" "/" "\" "%+" "%-"
//   variable := "<" one of COSTO CLASE1..CLASE8 IVA KILOS M3 IMPUESTOS ">"
//
// Blanks are removed first; names ignore letter case. "*" rounds to four
// decimals, "/" divides in double precision, "\" divides the two values
// rounded to whole 32-bit numbers (halves to even) and truncates, "%+" and
// "%-" add or take off b percent of the running value.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "items/forms/price_fields.h"
#include "platform/ado/value.h"

namespace items::ventana {

// A formula that cannot be evaluated: where (1-based, in the text as written)
// and why.
class ErrorFormula : public std::runtime_error {
public:
    ErrorFormula(std::size_t posicion, std::string motivo);
    std::size_t Posicion() const { return posicion_; }
    const std::string& Motivo() const { return motivo_; }

private:
    std::size_t posicion_;
    std::string motivo_;
};

// The operator's message: policy, formula column, position and reason.
std::string MensajeErrorFormula(const std::string& politica, const std::string& columna, const ErrorFormula& e);

// The value of a variable (name without "<" ">", any case); 0 for a name that
// is none of the ten. A field that is not blank and not a number raises
// ErrorFormula (position 0) naming it. `costo`, when given, stands for the
// cost field.
ado::Currency ValorVariable(const std::string& nombre, const CamposPrecios& campos, const AjustesPrecios& ajustes,
                            const std::optional<ado::Currency>& costo = std::nullopt);

// The formula's value; an empty (or blank) formula gives 0. Raises
// ErrorFormula for anything outside the grammar above, a division by zero,
// an amount out of range or a field that is not a number.
ado::Currency EvaluaFormula(const std::string& formula, const CamposPrecios& campos, const AjustesPrecios& ajustes,
                            const std::optional<ado::Currency>& costo = std::nullopt);

}  // namespace items::ventana
