// Rules of the retail window's own field checks that need no widget: the
// maximum stock, the discount window's dates, the VAT rate, and the base
// mark-up message of the whole-record check. Each answers the refusal's
// message, empty when the value is accepted.
#pragma once

#include <functional>
#include <string>

#include "items/forms/field_checks_logic.h"
#include "platform/ado/value.h"

namespace items::ventana {

// The maximum stock against the order point: refused when it is above 0 and
// below the order point, and the order point is edited here (not per depot).
std::string ReglaPuntoMaximo(const std::string& maximo, const std::string& puntoPedido, bool pedidoHabilitado);

// Dates of the discount window, dd/mm/yyyy ("31/02/2025" is no date). A date
// needs some discount 4 to 6 (`descuentos` is their sum). The start of a
// non-empty value:
std::string ReglaFechaDtoDesde(const std::string& desde, ado::Currency descuentos);
// The end of a non-empty value, against the start field's text; a missing
// discount replaces a wrong order of the dates.
std::string ReglaFechaDtoHasta(const std::string& hasta, const std::string& desde, ado::Currency descuentos);

// The base mark-up refusal, both amounts as the station writes them.
std::string MensajeMarkUpBase(ado::Currency real, ado::Currency base, char separadorDecimal);

}  // namespace items::ventana
