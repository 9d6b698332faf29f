// Amounts written out in Spanish words, as printed vouchers and receipts carry
// their totals: "un mil quinientos Pesos con 25/100". The words are lower case
// without accents, one is always "un" (veintiun, ciento un, un mil).
#pragma once

#include <string>

namespace printing {

// The amount text in words. The text is written as the station writes amounts
// (platform::RegionalEstacion): optional minus, digits, the station's decimal
// sign and decimals, no thousands separators; blanks anywhere are ignored.
// The cents are the first two digits after the decimal sign, padded with
// zeros and cut, never rounded, written "con NN/100"; cents that read 0 give
// no clause, a text without decimal sign gives " con 00/100". A negative
// amount keeps its sign below one too ("menos cero Pesos con 50/100"). The currency
// word is trimmed and stands between the number and the cents; empty, none.
// With Ancho > 0 the whole wording is laid left-justified into that many
// characters (padded with blanks or cut). The cents word is accepted for the
// callers' sake and not used.
std::string NumeroEnLetras(std::string Numero, int Ancho = 0, const std::string& Moneda = {},
                           const std::string& Centavos = {});

// A whole number ("1500", "-12") in words, single blanks, no blank at either
// end: "un mil quinientos", "menos doce". Below one (also a text that is no
// whole number) gives "cero", with no minus word; 10^12 and more are written
// as their digits. Never raises.
std::string EnteroEnLetras(const std::string& Numero);

}  // namespace printing
