// Units of an article: its base unit, the coefficient between two of its units
// (table S_TA_EQUIV) and the conversion of a per-unit amount.
//
// An answer (operator, coefficient) for a wanted unit W and a source unit S:
//   "/" c: one S equals c W (an amount per S divided by c is per W; a
//          quantity in S times c is in W);
//   "*" c: one W equals c S (an amount per S times c is per W; a quantity in S
//          divided by c is in W).
#pragma once

#include <string>

#include "platform/ado/value.h"

namespace items {

// The article's base unit (Quendaril.IDUNIDAD), trimmed; "" when the article
// has no row. Errors reach the caller.
std::string UnidadBaseArticulo(const std::string& IdArticulo);

// True when an equivalence between W and S was found: Operador and Coeficiente
// hold it, S the source unit used (the base unit when S came in empty). A
// direct row (S to W) wins over a reversed one (W to S). Failing both, when W
// is the kilogram unit gUnidadMedidaKG and S is not the base unit B, the rows
// (S, B) = c1 and (KG, B) = c2 give one S = c1 / c2 kilograms, operator "/".
// SinUnidad: the source unit is blank (nothing is queried). Operador is left
// as it was when nothing is found. Errors go to TratamientoErrores of the main
// data-access instance (retry, ignore, or leave with what was found).
bool IdArticuloTieneEquivalencias(const std::string& IdArticulo, const std::string& UnidadBuscada,
                                  std::string& Operador, std::string& UnidadOrigen, double& Coeficiente,
                                  bool& SinUnidad);

// The amount converted with the operator: "*" multiplies, "/" divides, any
// other operator gives 0; an amount or a coefficient of 0 gives the amount.
// Rounded to four decimals, halves to even; out of range raises an overflow.
ado::Currency AplicaCoeficienteUnidad(ado::Currency Importe, const std::string& Operador, double Coeficiente);

}  // namespace items
