// ElCodigo: the code a new article should carry for a classification given by
// its description: the code of the lookup row that has that description, or
// the code of a row added on the spot.
#pragma once

#include <string>

namespace items::quickcreate {

// `tabla` names the kind, compared without regard to case:
//   "v_ta_TipoArticulo", "v_ta_rubros", "v_ta_unidad": banded codes of 4
//     characters (1000, 1001 ... 1999, 2000 ... 9999, A001 ... Z999, a001 ...);
//     rubros and units padded to 4 ("  12" is followed by " 013");
//   "v_ta_familias": levels of `valor` split by the character "ÿ" (255), two
//     digits per level after the parent's code;
//   "Color", "Talle": catalogue rows of TA_CONFIGURACION, the code a number
//     right-aligned in 25 characters;
//   "Sexo": "M", "F", "D", "I" from their words, any other word "U".
// Any other text gives "" and runs nothing. `valor` is cleaned in place first
// (apostrophes, double quotes and commas removed) and, for families, left
// holding its last level. A row is looked up by its trimmed description; a
// missing one is inserted with the next code.
//
// "" as well when no code can be had: every band full, a family level past
// 99, a blank colour or size name, or an insert the database refused (its
// first error is shown in a message box, or put into `errorNoMostrado` when
// the caller passes one and shows it itself).
std::string ElCodigo(const std::string& tabla, std::string& valor, std::string* errorNoMostrado = nullptr);

}  // namespace items::quickcreate
