// The text lines of an order ticket, as the serial printer receives them: one
// byte per character in the printer's code page, no control byte of the text's
// own (the ticket's control codes are sent apart).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/value.h"

namespace printing {

// The text with every control byte (below 0x20, and 0x7F) made a blank, so
// that no text of the voucher or the configuration reaches the printer as a
// command (ESC, GS, a line end in the middle of a line).
std::string TextoImprimible(std::string_view texto);

// An amount line of `Ancho` characters: the text (one byte per character, the
// printer's code page), its control bytes blanked, cut or filled with blanks
// to Ancho - 9, "$ ", and the amount with two decimals and the station's
// decimal sign right-aligned in 7 (a longer amount is kept whole).
std::string LineaImporte(const std::string& Texto, const ado::Currency& Importe, int Ancho);

// The bracket of a plain ticket's order line: "[" + the quantity + " X $ " +
// the unit amount + "]", both with two decimals and the station's decimal sign.
std::string CorcheteRenglon(const ado::Currency& Cantidad, const ado::Currency& Unitario);

// The total line of a plain ticket: "TOTAL $" and the amount with two
// decimals right-aligned in 9 (a longer amount is kept whole).
std::string LineaTotal(const ado::Currency& Importe);

// The preparation lines of a kitchen or bar ticket, each ending in "\n": the
// quantity with two decimals and two blanks before characters 1 to 27 of the
// description (its control bytes blanked), then six blanks before characters
// 28 to 54 and 55 to 81 when the description reaches them.
std::vector<std::string> LineasDePreparacion(const std::string& Descripcion, const ado::Currency& Cantidad);

// The port number of a PuertoSerie text: "COM" removed in any case, blanks
// trimmed, a whole number from 1 of at most nine digits; vb::Error 13 for
// anything else.
int NumeroPuertoComandera(const std::string& PuertoSerie);

}  // namespace printing
