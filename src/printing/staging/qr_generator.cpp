#include "printing/staging/qr_generator.h"

#include <qrencode.h>
#include <unistd.h>

#include <QByteArray>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "platform/util/paths.h"
#include "platform/vb/error.h"

namespace printing {

namespace {

constexpr const char* kDireccion = "https://www.afip.gob.ar/fe/qr/?p=";
constexpr int kPixelesPorModulo = 4;
constexpr int kZonaLibre = 4;

bool SoloDigitos(const std::string& t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

std::string SinCerosALaIzquierda(const std::string& digitos) {
    const std::size_t i = digitos.find_first_not_of('0');
    return i == std::string::npos ? "0" : digitos.substr(i);
}

// The number a fixed text with `decimales` implied decimals holds, written
// plain ("000000000125054", 2 -> "1250.54"); 0 for a text that is no number.
std::string NumeroDeTextoFijo(const std::string& texto, std::size_t decimales) {
    const bool negativo = !texto.empty() && texto[0] == '-';
    std::string digitos = negativo ? texto.substr(1) : texto;
    if (!SoloDigitos(digitos)) return "0";
    if (digitos.size() <= decimales) digitos.insert(0, decimales + 1 - digitos.size(), '0');
    const std::string entero = SinCerosALaIzquierda(digitos.substr(0, digitos.size() - decimales));
    std::string fraccion = digitos.substr(digitos.size() - decimales);
    while (!fraccion.empty() && fraccion.back() == '0') fraccion.pop_back();
    const std::string numero = entero + (fraccion.empty() ? "" : "." + fraccion);
    return negativo && numero != "0" ? "-" + numero : numero;
}

std::string CadenaJson(const std::string& t) {
    std::string r = "\"";
    for (const char c : t) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            r += '\\';
            r += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            r += buf;
        } else {
            r += c;
        }
    }
    return r + "\"";
}

// A number when the text is one, a JSON text otherwise.
std::string NumeroOCadena(const std::string& t) { return SoloDigitos(t) ? SinCerosALaIzquierda(t) : CadenaJson(t); }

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

QImage DibujaQR(const std::string& texto) {
    const std::unique_ptr<QRcode, void (*)(QRcode*)> codigo(
        QRcode_encodeString8bit(texto.c_str(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!codigo) return {};
    const int ancho = codigo->width;
    const int lado = (ancho + 2 * kZonaLibre) * kPixelesPorModulo;
    QImage imagen(lado, lado, QImage::Format_Grayscale8);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    for (int y = 0; y < ancho; ++y)
        for (int x = 0; x < ancho; ++x)
            if (codigo->data[y * ancho + x] & 1)
                pintor.fillRect((x + kZonaLibre) * kPixelesPorModulo, (y + kZonaLibre) * kPixelesPorModulo,
                                kPixelesPorModulo, kPixelesPorModulo, Qt::black);
    return imagen;
}

GeneradorQR::~GeneradorQR() {
    if (!archivo_.empty()) std::remove(archivo_.c_str());
}

std::string GeneradorQR::crearArchivo() {
    try {
        std::string plantilla = platform::PrivateTempFolder() + "qr-XXXXXX.png";
        std::vector<char> ruta(plantilla.begin(), plantilla.end());
        ruta.push_back('\0');
        const int fd = mkstemps(ruta.data(), 4);
        if (fd < 0) return {};
        close(fd);
        if (!archivo_.empty()) std::remove(archivo_.c_str());
        archivo_ = ruta.data();
        return archivo_;
    } catch (const std::exception&) {
        vb::RethrowIfUnwind();
        return {};
    }
}

std::string GeneradorQR::GenerarImagen(int16_t ver, const std::string& fecha, const std::string& cuit,
                                       int32_t ptoVta, int32_t tipoCmp, int32_t nroCmp, const std::string& importe,
                                       const std::string& moneda, const std::variant<int16_t, std::string>& ctz,
                                       int16_t tipoDocRec, const std::string& nroDocRec,
                                       const std::string& tipoCodAut, const std::string& codAut) {
    if (archivo_.empty()) return {};
    const QImage imagen = DibujaQR(TextoQR(
        {ver, fecha, cuit, ptoVta, tipoCmp, nroCmp, importe, moneda, ctz, tipoDocRec, nroDocRec, tipoCodAut, codAut}));
    if (imagen.isNull() || !imagen.save(QString::fromStdString(archivo_), "PNG")) return {};
    return archivo_;
}

}  // namespace printing
