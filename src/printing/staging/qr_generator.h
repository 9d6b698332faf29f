// The QR code of an electronic voucher: the text the tax authority publishes
// for it (its address with the voucher's data as Base64 of a JSON object) and
// its picture as a PNG file.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <variant>

namespace printing {

// The thirteen values of the code, in their order.
struct ValoresQR {
    int16_t ver = 1;
    std::string fecha;  // yyyy-MM-dd
    std::string cuit;   // digits
    int32_t ptoVta = 0;
    int32_t tipoCmp = 0;
    int32_t nroCmp = 0;
    std::string importe;                          // FormatoNumeroFijo(amount, 13, 2)
    std::string moneda;                           // "PES" or "DOL"
    std::variant<int16_t, std::string> ctz = int16_t{1};  // 1, or FormatoNumeroFijo(rate, 13, 6)
    int16_t tipoDocRec = 0;
    std::string nroDocRec;
    std::string tipoCodAut;  // "A"
    std::string codAut;      // the CAE
};

// "https://www.afip.gob.ar/fe/qr/?p=" + Base64 of {"ver":..,"fecha":..,"cuit":..,
// "ptoVta":..,"tipoCmp":..,"nroCmp":..,"importe":..,"moneda":..,"ctz":..,
// "tipoDocRec":..,"nroDocRec":..,"tipoCodAut":..,"codAut":..}. importe and a
// text ctz are read back from their fixed texts (2 and 6 decimals); numbers
// are written plain, without leading or trailing zeros. cuit, nroDocRec and
// codAut are numbers when they hold digits only, texts otherwise.
std::string TextoQR(const ValoresQR& v);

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
    std::string archivo_;
};

}  // namespace printing
