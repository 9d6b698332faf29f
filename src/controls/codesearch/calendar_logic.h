// Month calendar of the code-search box, without widgets: month names, days
// of a month, the 42 day buttons of a month and the texts the calendar reads
// and writes. Dates are read day first (dd/mm/yyyy) whatever the locale.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace controls::codesearch {

struct Fecha {
    int dia = 0, mes = 0, ano = 0;
};

// "d/m/yyyy" with one or two digits for day and month, blanks around each part
// allowed; nullopt when it is no date of the calendar.
std::optional<Fecha> LeeFechaDMA(const std::string& texto);
// 0 Sunday ... 6 Saturday.
int DiaDeLaSemana(int dia, int mes, int ano);

std::string NombreMes(int mes);       // "" outside 1..12
int Nromes(const std::string& texto);  // 0 for no month name
int CantidadDeDiasDelmes(int mes, int ano);

enum class ColorDia { Negro, Azul, Rojo };
struct BotonDia {
    std::string caption = ".";
    bool habilitado = false;
    ColorDia color = ColorDia::Negro;
};
// Day buttons of a month: Sunday first, the days from the first's weekday on;
// Saturdays and Sundays red, other days blue, empty buttons "." and black.
std::array<BotonDia, 42> Almanaque(int mes, int ano);

// The text a click on a day writes: two-digit day, month without a leading
// zero, the year as the combo shows it ("05/3/2024").
std::string TextoDia(const std::string& caption, const std::string& mesTexto, const std::string& anoTexto);

// dd/MM/yyyy of a date.
std::string FormatoFecha(const Fecha& f);

}  // namespace controls::codesearch
