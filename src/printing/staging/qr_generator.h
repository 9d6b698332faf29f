// The QR code of an electronic voucher: its picture as a PNG file (the text
// it holds: qr_text.h).
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <variant>

#include "printing/staging/qr_text.h"

namespace printing {

// The code of a text, error correction M, four pixels a module and a quiet
// zone of four modules, black on white; a null image when it cannot be made.
QImage DibujaQR(const std::string& texto);

// Draws the QR picture of a voucher into a file of its own.
class GeneradorQR {
public:
    GeneradorQR() = default;
    GeneradorQR(const GeneradorQR&) = delete;
    GeneradorQR& operator=(const GeneradorQR&) = delete;
    // Removes the file it made.
    ~GeneradorQR();

    // A new empty file in the user's private temporary folder: its path, or
    // "" when none could be made.
    std::string crearArchivo();
    // Writes the code of the values as a PNG into that file: its path, or ""
    // when there is no file or the code cannot be drawn or written.
    std::string GenerarImagen(int16_t ver, const std::string& fecha, const std::string& cuit, int32_t ptoVta,
                              int32_t tipoCmp, int32_t nroCmp, const std::string& importe,
                              const std::string& moneda, const std::variant<int16_t, std::string>& ctz,
                              int16_t tipoDocRec, const std::string& nroDocRec, const std::string& tipoCodAut,
                              const std::string& codAut);

private:
    // Removes the file it made and lets it go.
    void Suelta();

    std::string archivo_;
    int tenido_ = -1;  // the file, open and locked
};

}  // namespace printing
