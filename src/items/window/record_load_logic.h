// Rules of the standard window's record load that need no widget: the flags
// read from the origin text, the sex or side entry, and the purchase
// coefficient read from the reversed unit pair.
#pragma once

#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace items::ventana {

// "EXENTO LEY" (letter case ignored, blanks count) marks VAT 0 for final
// consumers; "PRODUCCION" a production item.
bool EsExentoLey(const std::string& procedencia);
bool EsProduccion(const std::string& procedencia);

// The purchase coefficient from a reversed pair: 1 / the stored value rounded
// to four decimals, as plain text with the given separator; empty when the
// stored text is empty, not a number, 0 or negative. "12" gives "0.0833".
std::string CoeficienteInverso(const std::string& guardado, char separadorDecimal);

}  // namespace items::ventana
