// UtilGeneral: number conversions without currency rounding, and the control
// and list tests.
#include <QObject>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/conversions.h"

namespace platform::suite {
namespace {


// Shared by the three numeric conversions, so they read a text alike. from_chars does not depend
// on the locale but takes no leading "+", hence its removal. It stops at the first character it
// cannot use, so the end is compared to refuse a partly read text, and it accepts "inf" and "nan",
// which isfinite turns into 0.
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

int16_t UtilGeneral::ConvierteEntero(const std::string& texto) const {
    // Rounding and the range test are left to vb::CInt, whose overflow error reaches the caller,
    // unlike a text that is no number.
    return vb::CInt(LeeDoble(texto));
}

std::string UtilGeneral::ReduceTexto(const std::string& texto) const {
    std::string t = texto;
    // QuitaCaracteres takes three texts at most, so the slash needs a second pass: "12.345-6/7"
    // becomes "123456/7" and then "1234567".
    std::string sinBlancos = QuitaCaracteres(t, " ", "-", ".");
    return QuitaCaracteres(sinBlancos, "/");
}

std::string UtilGeneral::ParteEntre(const std::string& texto, const std::string& inicio,
                                    const std::string& fin) const {
    // In "CH 12 - GOMEZ/30-1" the "-" is at 6, so the part starts at 7; the "/" is at 13, which
    // leaves 6 characters, " GOMEZ". An empty mark counts as not found, since find would match it
    // at once.
    std::size_t desde = inicio.empty() ? std::string::npos : texto.find(inicio);
    desde = desde == std::string::npos ? 0 : desde + inicio.size();
    const std::size_t hasta = fin.empty() ? std::string::npos : texto.find(fin, desde);
    return texto.substr(desde, hasta == std::string::npos ? std::string::npos : hasta - desde);
}

float UtilGeneral::ConvierteSimple(const std::string& texto) const {
    const double d = LeeDoble(texto);
    // Converting a double beyond the range of float is undefined, so such a value gives 0.
    if (std::fabs(d) > 3.402823466e38) return 0;
    return static_cast<float>(d);
}

bool UtilGeneral::EsMatrizDeControles(const QObject& control) const {
    // Compiled once and kept. The anchors require the entire name to fit: "txtFields(0)" does,
    // "txtFields" and "(0)" do not.
    static const QRegularExpression miembro(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\((\\d+)\\)$"));
    return miembro.match(control.objectName()).hasMatch();
}

bool UtilGeneral::EstaEnLista(const ado::Value& valor, const std::vector<ado::Value>& lista) const {
    return std::any_of(lista.begin(), lista.end(), [&](const ado::Value& v) { return v == valor; });
}

bool UtilGeneral::EstaEnListaSinCaso(const std::string& valor, const std::vector<std::string>& lista) const {
    return std::any_of(lista.begin(), lista.end(),
                       [&](const std::string& v) { return platform::text::IEquals(v, valor); });
}

}  // namespace platform::suite
