/*
 * Finds the first unused number in an ascending run of numeric item codes and builds the query
 * that supplies them. Each code goes through Fila, which compares it with the previous amount plus
 * one and keeps that sum as the candidate when they differ. The object carries the previous code
 * and amount from row to row, so rows must come in order and a new scan needs a new object.
 */
#include "items/window/free_code_logic.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::ventana {

namespace {

ado::Currency Monto(const std::string& codigo) {
    return platform::suite::gUtilGeneral().ConvierteMoneda(platform::text::Trim(codigo));
}

// A numeric code as it is stored (blanks, then up to 14 digits) read at once:
// what the number test and the conversion would give; nullopt for any other
// text, which takes that longer road.
std::optional<ado::Currency> MontoDeDigitos(const std::string& codigo) {
    size_t i = 0, fin = codigo.size();
    while (i < fin && codigo[i] == ' ') ++i;
    while (fin > i && codigo[fin - 1] == ' ') --fin;
    // With four decimals, 14 digits still fit a signed 64-bit amount; longer codes go to the
    // general conversion.
    if (i == fin || fin - i > 14) return std::nullopt;
    int64_t n = 0;
    for (; i < fin; ++i) {
        const char c = codigo[i];
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return ado::Currency::FromInt(n);
}

std::string TextoMonto(const ado::Currency& c) {
    std::string s = c.ToString('.');
    // Zeros are trimmed only behind a decimal point, so "100.0000" becomes "100" and not "1".
    if (const auto p = s.find('.'); p != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

}  // namespace

bool EscaneoHuecos::Fila(const std::string& codigo) {
    escribio_ = false;
    bool para = false;
    const std::optional<ado::Currency> digitos = MontoDeDigitos(codigo);
    const ado::Currency actual = digitos ? *digitos : Monto(codigo);
    if (digitos || platform::suite::UtilGeneral::EsNumero(codigo, true)) {
        const ado::Currency siguiente = montoAnterior_ + ado::Currency::FromInt(1);
        if (escribeSiempre_) {
            candidato_ = siguiente;
            escribio_ = true;
        }
        if (!(siguiente == actual)) {
            candidato_ = siguiente;
            escribio_ = true;
            // A gap before the first code sets a candidate but does not stop the scan. Codes 1, 2,
            // 5 stop at 5 with candidate 3; codes 4, 5 run to the end and leave 1.
            if (!anterior_.empty()) para = true;
        }
    }
    // Updated even for a code that is not a number, so the next row is compared with its converted
    // amount.
    anterior_ = codigo;
    montoAnterior_ = actual;
    return para;
}

std::optional<std::string> EscaneoHuecos::Candidato() const {
    if (!candidato_) return std::nullopt;
    return TextoMonto(*candidato_);
}

std::optional<std::string> HuecoEnCodigos(const std::vector<std::string>& codigos) {
    EscaneoHuecos e;
    for (const auto& c : codigos)
        if (e.Fila(c)) break;
    return e.Candidato();
}

std::string SentenciaHuecos(const std::string& cota) {
    if (cota.empty())
        return std::string("SELECT IDARTICULO FROM Quendaril where ") + kCodigosNumericos + " ORDER BY IDARTICULO ASC";
    const std::string literal = database::gDBPrincipal()
                                    .SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(cota, 25));
    return "SELECT IDARTICULO FROM Quendaril where idarticulo > " + literal + " and " + kCodigosNumericos +
           " ORDER BY IDARTICULO ASC";
}

std::string TextoNumero(long long n) { return std::to_string(n); }

}  // namespace items::ventana
