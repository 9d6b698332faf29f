#include "items/services/family_levels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/vb/conversions.h"
#include "platform/vb/error.h"
#include "session/config_store.h"

namespace items {

namespace {

std::array<int16_t, 6> gAnchos{};
std::array<int16_t, 6> gFines{};

// The number at the start of the text (leading blanks skipped, as Val reads it).
double NumeroInicial(const std::string& texto) {
    size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    std::string numero;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) numero += texto[i++];
    bool punto = false;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (std::isdigit(static_cast<unsigned char>(c))) numero += c;
        else if (c == '.' && !punto) { punto = true; numero += c; }
        else break;
    }
    if (numero.empty() || numero == "-" || numero == "+" || numero == ".") return 0;
    return std::strtod(numero.c_str(), nullptr);
}

std::string Clave(int nivel) { return "FLIA_NIVEL" + std::to_string(nivel); }

}  // namespace

void LeeNivelesFamilia() {
    for (int n = 1; n <= 6; ++n) {
        std::string aux;
        gAnchos[n - 1] = vb::CInt(NumeroInicial(session::Cfg(Clave(n), aux, "DATOS")));
    }
}

void AcumulaNivelesFamilia() {
    double fin = 0;
    for (int n = 1; n <= 6; ++n) {
        std::string aux;
        fin = vb::CInt(fin + NumeroInicial(session::Cfg(Clave(n), aux, "DATOS")));
        gFines[n - 1] = static_cast<int16_t>(fin);
    }
}

std::string FamiliaPadre(const std::string& Familia) {
    const size_t largo = Familia.size();
    if (largo == static_cast<size_t>(gFines[0])) return {};
    for (int k = 1; k < 6; ++k)
        if (gFines[k] >= 0 && largo == static_cast<size_t>(gFines[k]))
            return Familia.substr(0, static_cast<size_t>(std::max<int16_t>(gFines[k - 1], 0)));
    return {};
}

const std::array<int16_t, 6>& AnchosNivelesFamilia() { return gAnchos; }
const std::array<int16_t, 6>& FinesNivelesFamilia() { return gFines; }

}  // namespace items
