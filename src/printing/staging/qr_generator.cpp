/*
 * Draws a voucher's QR code into a temporary PNG that lasts as long as the generator object.
 * crearArchivo has to succeed first, since GenerarImagen only fills the file it reserved. The path
 * is good until the generator is destroyed or crearArchivo makes another file, so the picture must
 * be read before then.
 */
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
#include "platform/util/temp_files.h"
#include "platform/vb/error.h"

namespace printing {

namespace {

constexpr int kPixelesPorModulo = 4;
constexpr int kZonaLibre = 4;

}  // namespace

QImage DibujaQR(const std::string& texto) {
    // Version 0 lets the library pick the smallest symbol that holds the text.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> codigo(
        QRcode_encodeString8bit(texto.c_str(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!codigo) return {};
    const int ancho = codigo->width;
    // The quiet zone counts on both sides: 21 modules give (21 + 8) * 4 = 116 pixels, the first
    // module starting at pixel 16.
    const int lado = (ancho + 2 * kZonaLibre) * kPixelesPorModulo;
    QImage imagen(lado, lado, QImage::Format_Grayscale8);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    // Only the lowest bit of a module's byte tells dark from light.
    for (int y = 0; y < ancho; ++y)
        for (int x = 0; x < ancho; ++x)
            if (codigo->data[y * ancho + x] & 1)
                pintor.fillRect((x + kZonaLibre) * kPixelesPorModulo, (y + kZonaLibre) * kPixelesPorModulo,
                                kPixelesPorModulo, kPixelesPorModulo, Qt::black);
    return imagen;
}

GeneradorQR::~GeneradorQR() { Suelta(); }

// The name is removed before the descriptor closes, so the lock lasts until the file has left the
// folder. The reset members make a second call harmless.
void GeneradorQR::Suelta() {
    if (!archivo_.empty()) std::remove(archivo_.c_str());
    if (tenido_ >= 0) close(tenido_);
    archivo_.clear();
    tenido_ = -1;
}

std::string GeneradorQR::crearArchivo() {
    try {
        // Held open under its lock while the generator lives: another
        // start's sweep leaves it alone, and removes it if this one is killed.
        std::string ruta;
        const int fd = platform::CreaTemporal(platform::PrivateTempFolder() + "qr-XXXXXX.png", 4, ruta);
        if (fd < 0) return {};
        // The earlier file goes only once the new one exists; a failed attempt leaves it in place.
        Suelta();
        tenido_ = fd;
        archivo_ = ruta;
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
