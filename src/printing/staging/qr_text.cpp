#include "printing/staging/qr_text.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

#include "platform/suite/ansi_text.h"
#include "platform/suite/util_general.h"

namespace printing {
namespace {

constexpr const char* kDireccion = "https://www.afip.gob.ar/fe/qr/?p=";

std::string SinCerosALaIzquierda(const std::string& digitos) {
    const std::size_t i = digitos.find_first_not_of('0');
    return i == std::string::npos ? "0" : digitos.substr(i);
}

// The number a fixed text with `decimales` implied decimals holds, written
// plain ("000000000125054", 2 -> "1250.54"); 0 for a text that is no number.
std::string NumeroDeTextoFijo(const std::string& texto, std::size_t decimales) {
    const bool negativo = !texto.empty() && texto[0] == '-';
    std::string digitos = negativo ? texto.substr(1) : texto;
    if (!platform::suite::SoloDigitos(digitos)) return "0";
    if (digitos.size() <= decimales) digitos.insert(0, decimales + 1 - digitos.size(), '0');
    const std::string entero = SinCerosALaIzquierda(digitos.substr(0, digitos.size() - decimales));
    std::string fraccion = digitos.substr(digitos.size() - decimales);
    while (!fraccion.empty() && fraccion.back() == '0') fraccion.pop_back();
    const std::string numero = entero + (fraccion.empty() ? "" : "." + fraccion);
    return negativo && numero != "0" ? "-" + numero : numero;
}

// A JSON text in ASCII: the value read as UTF-8, or as Windows-1252 when it
// is not valid UTF-8; quotes and backslashes escaped, control characters and
// every character past ASCII written as \u escapes (UTF-16 units).
std::string CadenaJson(const std::string& t) {
    const std::string utf8 = platform::suite::EsUtf8Valido(t) ? t : platform::suite::AnsiAUtf8(t);
    const QString texto = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string r = "\"";
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            r += '\\';
            r += static_cast<char>(u);
        } else if (u < 0x20 || u >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
            r += buf;
        } else {
            r += static_cast<char>(u);
        }
    }
    return r + "\"";
}

// A number when the text is one, a JSON text otherwise.
std::string NumeroOCadena(const std::string& t) { return platform::suite::SoloDigitos(t) ? SinCerosALaIzquierda(t) : CadenaJson(t); }

}  // namespace

std::string TextoQR(const ValoresQR& v) {
    const std::string ctz = std::holds_alternative<int16_t>(v.ctz)
                                ? std::to_string(std::get<int16_t>(v.ctz))
                                : NumeroDeTextoFijo(std::get<std::string>(v.ctz), 6);
    const std::string json =
        "{\"ver\":" + std::to_string(v.ver) + ",\"fecha\":" + CadenaJson(v.fecha) +
        ",\"cuit\":" + NumeroOCadena(v.cuit) + ",\"ptoVta\":" + std::to_string(v.ptoVta) +
        ",\"tipoCmp\":" + std::to_string(v.tipoCmp) + ",\"nroCmp\":" + std::to_string(v.nroCmp) +
        ",\"importe\":" + NumeroDeTextoFijo(v.importe, 2) + ",\"moneda\":" + CadenaJson(v.moneda) +
        ",\"ctz\":" + ctz + ",\"tipoDocRec\":" + std::to_string(v.tipoDocRec) +
        ",\"nroDocRec\":" + NumeroOCadena(v.nroDocRec) + ",\"tipoCodAut\":" + CadenaJson(v.tipoCodAut) +
        ",\"codAut\":" + NumeroOCadena(v.codAut) + "}";
    const QByteArray base64 = QByteArray::fromStdString(json).toBase64();
    return kDireccion + base64.toStdString();
}

}  // namespace printing
