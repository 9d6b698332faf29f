#include "items/window/free_code_logic.h"

#include <cctype>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::ventana {

namespace {

// A code that reads as a number: digits, optionally with a sign or a decimal
// point, blanks around it allowed.
bool EsNumero(const std::string& codigo) {
    const std::string t = platform::text::Trim(codigo);
    if (t.empty()) return false;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digito = false, punto = false;
    for (; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (std::isdigit(c)) digito = true;
        else if ((c == '.' || c == ',') && !punto) punto = true;
        else return false;
    }
    return digito;
}

ado::Currency Monto(const std::string& codigo) {
    std::string t = platform::text::Trim(codigo);
    return platform::suite::gUtilGeneral().ConvierteMoneda(t);
}

std::string TextoMonto(const ado::Currency& c) {
    std::string s = c.ToString('.');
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
    if (EsNumero(codigo)) {
        const ado::Currency siguiente = Monto(anterior_) + ado::Currency::FromDouble(1);
        if (escribeSiempre_) {
            candidato_ = TextoMonto(siguiente);
            escribio_ = true;
        }
        if (!(siguiente == Monto(codigo))) {
            candidato_ = TextoMonto(siguiente);
            escribio_ = true;
            if (!anterior_.empty()) para = true;
        }
    }
    anterior_ = codigo;
    return para;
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
                                    .SQLValue(ado::Value(platform::suite::gUtilGeneral().AnchoFijo(cota, 25)))
                                    .ToString();
    return "SELECT IDARTICULO FROM Quendaril where idarticulo > " + literal + " and " + kCodigosNumericos +
           " ORDER BY IDARTICULO ASC";
}

std::string TextoNumero(long long n) { return std::to_string(n); }

}  // namespace items::ventana
