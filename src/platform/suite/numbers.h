// How the suite turns texts into numbers and values into the station's text.
#pragma once

#include <string>
#include <string_view>

#include "platform/ado/value.h"

namespace platform::suite {

// The leading number of a text. Blanks, tabs and line feeds are skipped wherever
// they stand; an optional sign, digits, one "." as decimal point and an optional
// exponent ("E", "e") are read, and reading stops at the first other character.
// A text that begins with no number gives 0; a decimal comma is not a decimal
// point ("12,5" gives 12). Throws vb::Error 6 (overflow) beyond a double's range.
double LecturaNumerica(std::string_view texto);

// The suite's Val: a text that begins with "&H" or "&O" (blanks aside) is read
// as hexadecimal or octal digits, up to eight (up to four hexadecimal ones as
// a 16-bit Integer, more as a 32-bit Long, negative past the top bit); any
// other text as LecturaNumerica reads it, except that a number beyond a
// double's range gives an infinite value of its sign instead of an error.
double Val(std::string_view texto);

// The text as a plain number with "." as decimal point: blanks dropped; a sign
// that appears once ("," or ".") is the decimal point, one that appears several
// times separates thousands, and when both appear the last one is the decimal
// point. Empty when the text is empty or not so written.
std::string NumeroNormalizado(const std::string& texto);

// A value as the station writes it: numbers with `separadorDecimal` and no
// thousands separators (an integral number as plain digits), dates dd/mm/yyyy
// (with " hh:mm:ss" when there is a time), True/False; Null and Empty give "".
std::string TextoRegional(const ado::Value& valor, char separadorDecimal);

// A number as SQL text: plain digits for integral values, "." as decimal point,
// up to fifteen significant digits.
std::string NumeroSQL(double numero);

}  // namespace platform::suite
