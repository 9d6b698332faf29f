// Fuzz target: the text builders of the kitchen printer's ticket and of the
// electronic voucher's QR code. The input is cut at its NUL bytes into texts;
// each builder gets them in turn. A ticket line holds no control byte of its
// texts and has its width; a port number is refused or lies in 1..999999999;
// the QR text is the published address with Base64 of a JSON object that
// reads, in ASCII, with its thirteen keys.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/value.h"
#include "platform/vb/error.h"
#include "printing/kitchen/ticket_lines.h"
#include "printing/staging/qr_text.h"

namespace {

// The input's texts, at least fourteen (missing ones empty).
std::vector<std::string> Textos(std::string_view todo) {
    std::vector<std::string> t;
    std::size_t desde = 0;
    while (desde <= todo.size()) {
        std::size_t fin = todo.find('\0', desde);
        if (fin == std::string_view::npos) fin = todo.size();
        t.emplace_back(todo.substr(desde, fin - desde));
        desde = fin + 1;
    }
    t.resize(std::max<std::size_t>(t.size(), 14));
    return t;
}

// A currency value from up to eight bytes of a text.
ado::Currency Importe(const std::string& t) {
    int64_t crudo = 0;
    std::memcpy(&crudo, t.data(), std::min<std::size_t>(t.size(), sizeof crudo));
    return ado::Currency::FromRaw(crudo);
}

bool SinControles(std::string_view s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

void Ticket(const std::vector<std::string>& t) {
    const int ancho = t[1].empty() ? 33 : static_cast<unsigned char>(t[1][0]) % 80;
    const std::string linea = printing::LineaImporte(t[0], Importe(t[2]), ancho);
    const std::size_t texto = ancho > 9 ? static_cast<std::size_t>(ancho - 9) : 0;
    if (linea.size() < texto + 9 || !SinControles(linea) || linea.compare(texto, 2, "$ ") != 0) __builtin_trap();

    const std::vector<std::string> piezas = printing::LineasDePreparacion(t[0], Importe(t[3]));
    if (piezas.empty() || piezas.size() > 3) __builtin_trap();
    for (const std::string& p : piezas)
        if (p.empty() || p.back() != '\n' || !SinControles(std::string_view(p).substr(0, p.size() - 1))) __builtin_trap();

    if (!SinControles(printing::CorcheteRenglon(Importe(t[2]), Importe(t[3]))) ||
        !SinControles(printing::LineaTotal(Importe(t[2]))) || !SinControles(printing::TextoImprimible(t[0])))
        __builtin_trap();

    try {
        const int puerto = printing::NumeroPuertoComandera(t[4]);
        if (puerto < 1 || puerto > 999999999) __builtin_trap();
    } catch (const vb::Error&) {
    }
}

void CodigoQR(const std::vector<std::string>& t) {
    printing::ValoresQR v;
    v.fecha = t[5];
    v.cuit = t[6];
    v.importe = t[7];
    v.moneda = t[8];
    if (t[9].empty()) v.ctz = int16_t{1};
    else v.ctz = t[9];
    v.nroDocRec = t[10];
    v.tipoCodAut = t[11];
    v.codAut = t[12];
    v.ptoVta = static_cast<int32_t>(Importe(t[13]).Raw());
    const std::string texto = printing::TextoQR(v);
    const std::string_view direccion = "https://www.afip.gob.ar/fe/qr/?p=";
    if (texto.compare(0, direccion.size(), direccion) != 0) __builtin_trap();
    const QByteArray json = QByteArray::fromBase64(QByteArray::fromStdString(texto.substr(direccion.size())),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    for (const char c : json)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) __builtin_trap();
    QJsonParseError error{};
    const QJsonDocument documento = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !documento.isObject() || documento.object().size() != 13)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const std::vector<std::string> t = Textos(std::string_view(reinterpret_cast<const char*>(datos), largo));
    Ticket(t);
    CodigoQR(t);
    return 0;
}
