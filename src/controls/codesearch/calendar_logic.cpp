/*
 * Turns typed dates into day, month and year, and lays a month out as a grid of day buttons. The
 * grid and the date check share one leap-year rule and one table of month lengths, so they agree
 * on which days exist. Nothing is remembered between calls. A rejected date comes back as an empty
 * optional, an unknown month as 0 or an empty string.
 */
#include "controls/codesearch/calendar_logic.h"

#include <cctype>
#include <cstdio>

#include "platform/util/text.h"

namespace controls::codesearch {
namespace {

constexpr const char* kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                  "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

bool Bisiesto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

// The length limit is tested before the digits are added up, so n cannot overflow. Signs and
// blanks between digits are rejected; blanks around the part are trimmed first.
std::optional<int> Numero(const std::string& parte, size_t maxDigitos) {
    const std::string t = platform::text::Trim(parte);
    if (t.empty() || t.size() > maxDigitos) return std::nullopt;
    int n = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::optional<Fecha> LeeFechaDMA(const std::string& texto) {
    const size_t a = texto.find('/');
    if (a == std::string::npos) return std::nullopt;
    const size_t b = texto.find('/', a + 1);
    if (b == std::string::npos || texto.find('/', b + 1) != std::string::npos) return std::nullopt;
    const auto d = Numero(texto.substr(0, a), 2);
    const auto m = Numero(texto.substr(a + 1, b - a - 1), 2);
    const auto y = Numero(texto.substr(b + 1), 4);
    // Numero also accepts fewer digits, so the year's length is checked here: "5/3/2024" passes,
    // "5/3/24" does not.
    if (!d || !m || !y || platform::text::Trim(texto.substr(b + 1)).size() != 4) return std::nullopt;
    // The month is checked before CantidadDeDiasDelmes uses it for the day's upper limit.
    if (*m < 1 || *m > 12 || *y < 100 || *d < 1 || *d > CantidadDeDiasDelmes(*m, *y)) return std::nullopt;
    return Fecha{*d, *m, *y};
}

int DiaDeLaSemana(int d, int m, int y) {
    // Sakamoto's method: 0 = Sunday.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the previous year, so a leap day affects dates from March
    // on. For 1 March 2024: 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

std::string NombreMes(int mes) { return mes >= 1 && mes <= 12 ? kMeses[mes - 1] : std::string(); }

int Nromes(const std::string& texto) {
    for (int i = 0; i < 12; ++i)
        if (platform::text::IEquals(texto, kMeses[i])) return i + 1;
    return 0;
}

int CantidadDeDiasDelmes(int mes, int ano) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12) return 0;
    return mes == 2 && Bisiesto(ano) ? 29 : dias[mes - 1];
}

std::array<BotonDia, 42> Almanaque(int mes, int ano) {
    std::array<BotonDia, 42> r{};
    if (mes < 1 || mes > 12 || ano < 1) return r;  // no date: every button empty
    const int b = DiaDeLaSemana(1, mes, ano);
    const int n = CantidadDeDiasDelmes(mes, ano);
    // The index cannot pass the 42 buttons: a 31-day month starting on Saturday (b = 6) ends at
    // index 36.
    for (int i = b, d = 1; d <= n; ++i, ++d) {
        r[static_cast<size_t>(i)].caption = std::to_string(d);
        r[static_cast<size_t>(i)].habilitado = true;
        const int dow = DiaDeLaSemana(d, mes, ano);
        r[static_cast<size_t>(i)].color = dow == 0 || dow == 6 ? ColorDia::Rojo : ColorDia::Azul;
    }
    return r;
}

std::string TextoDia(const std::string& caption, const std::string& mesTexto, const std::string& anoTexto) {
    std::string dia = platform::text::Trim(caption);
    if (dia.size() < 2) dia.insert(0, 2 - dia.size(), '0');
    return dia + "/" + std::to_string(Nromes(platform::text::Trim(mesTexto))) + "/" + platform::text::Trim(anoTexto);
}

std::string FormatoFecha(const Fecha& f) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", f.dia, f.mes, f.ano);
    return buf;
}

}  // namespace controls::codesearch
