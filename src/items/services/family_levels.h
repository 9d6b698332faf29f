// Family code levels: a family code is the concatenation of up to six levels
// whose widths are the configuration keys FLIA_NIVEL1 to FLIA_NIVEL6, so the
// parent of a family is a prefix of its code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace items {

// Reads the six widths (each: the number at the start of the key's text,
// rounded half to even; 0 when the text does not start with a number). Raises
// overflow (vb::Error 6) for a width outside 16 bits.
void LeeNivelesFamilia();
// Reads the keys again and stores the level ends e1..e6, the running sums of
// the widths. Raises overflow when a sum leaves 16 bits.
void AcumulaNivelesFamilia();
// The parent family code: the first e(k-1) characters of a code of exactly ek
// characters (the lowest such level decides), "" for a level-1 code or a length
// that ends no level. The code is not trimmed.
std::string FamiliaPadre(const std::string& Familia);

// The loaded level widths and ends (all 0 before any load).
const std::array<int16_t, 6>& AnchosNivelesFamilia();
const std::array<int16_t, 6>& FinesNivelesFamilia();

}  // namespace items
