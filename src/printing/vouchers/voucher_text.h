// Small text services of the voucher staging: a number as a fixed-width run
// of digits, the tax authority's codes of a voucher and of a document type,
// and the folding of escaped accented vowels.
#pragma once

#include <cstdint>
#include <string>

namespace printing {

// The number as digits with an implied decimal point: the integer part
// zero-padded on the left to AnchoEntero digits (longer ones kept whole, a
// "-" in front of a negative number), then Decimales digits cut or padded
// with zeros, no separator ("1234,5" with 13 and 2 gives "000000000123450").
// The text's decimal sign is the station's (session::SeparadorDecimal); the
// integer part is read by its numeric prefix ("." as decimal point, a
// fraction there rounded away), so a text that starts with no number gives
// zeros. Never raises.
std::string FormatoNumeroFijo(std::string Numero, int16_t AnchoEntero, int16_t Decimales);

// The tax authority's code of a voucher type and letter, and of a customer's
// document type. This system keeps no table of them: both are 0, and the
// arguments are neither read nor changed.
int16_t CodigoAfipComprobante(const std::string& TipoComprobante, const std::string& Letra, bool& Bandera);
int16_t CodigoAfipDocumento(const std::string& TipoDocumento);

// Replaces the escaped accented vowels "\e1", "\e9", "\ed", "\f3" and "\fa"
// (in that order, letter case ignored) by a, e, i, o and u, writes the result
// back into Texto and returns it. Accented letters themselves stay.
std::string QuitaAcentos(std::string& Texto);

}  // namespace printing
