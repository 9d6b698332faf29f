// The text of an electronic voucher's QR code, as the tax authority publishes
// it: its address with the voucher's data as Base64 of a JSON object.
#pragma once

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
// codAut are numbers when they hold digits only, texts otherwise. Texts are
// written as valid JSON in ASCII: a value that is not valid UTF-8 is read as
// Windows-1252 (the station's code page), every character past ASCII and
// every control character written as a \u escape.
std::string TextoQR(const ValoresQR& v);

}  // namespace printing
