// UtilGeneral: number conversions without currency rounding, and the control
// and list tests.
#include <QObject>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/suite/util_general.h"

namespace platform::suite {
namespace {

// The text as a plain number with "." as decimal point, by the separator rules
// of ConvierteMoneda; empty when it is not a number.
std::string NumeroNormalizado(const std::string& texto) {
    std::string t;
    for (char c : texto)
        if (c != ' ' && c != '\t') t += c;
    if (t.empty()) return {};
    const auto comas = std::count(t.begin(), t.end(), ',');
    const auto puntos = std::count(t.begin(), t.end(), '.');
    char decimal = 0;
    if (comas && puntos) decimal = t.find_last_of(",.") == t.rfind(',') ? ',' : '.';
    else if (comas == 1) decimal = ',';
    else if (puntos == 1) decimal = '.';
    if (decimal && t.find(decimal) != t.rfind(decimal)) return {};
    std::string limpio;
    for (char c : t) {
        if (c == ',' || c == '.') {
            if (c == decimal) limpio += '.';
            continue;
        }
        limpio += c;
    }
    return limpio;
}

double LeeDoble(const std::string& texto) {
    std::string n = NumeroNormalizado(texto);
    if (!n.empty() && n.front() == '+') n.erase(0, 1);
    if (n.empty()) return 0;
    double d = 0;
    const char* fin = n.data() + n.size();
    const auto r = std::from_chars(n.data(), fin, d);
    if (r.ec != std::errc() || r.ptr != fin || !std::isfinite(d)) return 0;
    return d;
}

}  // namespace

double UtilGeneral::ConvierteDoble(const std::string& texto) const { return LeeDoble(texto); }

float UtilGeneral::ConvierteSimple(const std::string& texto) const {
    const double d = LeeDoble(texto);
    if (std::fabs(d) > 3.402823466e38) return 0;
    return static_cast<float>(d);
}

bool UtilGeneral::EsMatrizDeControles(const QObject& control) const {
    static const QRegularExpression miembro(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\((\\d+)\\)$"));
    return miembro.match(control.objectName()).hasMatch();
}

bool UtilGeneral::EstaEnLista(const ado::Value& valor, const std::vector<ado::Value>& lista) const {
    return std::any_of(lista.begin(), lista.end(), [&](const ado::Value& v) { return v == valor; });
}

}  // namespace platform::suite
