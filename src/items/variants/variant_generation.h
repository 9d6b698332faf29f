// The pieces of variant generation that need no window: the code and the
// description of a variant, and the suspension of the stored variants of one
// sex or side, size or colour.
#pragma once

#include <functional>
#include <string>

namespace items::variantes {

// The longest article code.
inline constexpr std::size_t kLargoCodigo = 25;

// Parent "|" sex key "|" size code "|" colour code, each trimmed, the whole
// trimmed ("REM01|H|3|12"). A size or colour without a code leaves its part
// empty ("REM01|H||12").
std::string CodigoVariante(const std::string& CodigoPadre, const std::string& Sexo, const std::string& CodigoTalle,
                           const std::string& CodigoColor);

// The number of characters of a text (UTF-8).
std::size_t Caracteres(const std::string& Texto);

// Parent description, sex key, size name and colour name joined by blanks; the
// key "U" (unisex, indistinct) and its blank are left out.
std::string DescripcionVariante(const std::string& DescripcionPadre, const std::string& Sexo, const std::string& Talle,
                                const std::string& Color);

// The part of a variant code that a suspension watches.
enum class ParteVariante { Sexo = 1, Talle = 2, Color = 3 };

// Suspends at once every variant the condition selects whose code has exactly
// four parts, whose flag is 0, and whose watched part, trimmed, is `Objetivo`
// (letter case aside). `Avance` is told each code read. Returns the number of
// variants suspended.
int SuspendeVariantes(const std::string& CondicionVariantes, ParteVariante Parte, const std::string& Objetivo,
                      const std::function<void(const std::string&)>& Avance = {});

}  // namespace items::variantes
