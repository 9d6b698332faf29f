// The item window's rules that need no widget: configuration values read at
// start-up, the item code asked for at launch, the key filter of the price
// fields, the code width of a new item and the side bar of each working state.
#pragma once

#include <optional>
#include <string>

namespace items::ventana {

// Characters "C" (either case) of the scale-label mask; 5 when there is none.
int DigitosCodigoBalanza(const std::string& mascara);

// The name of price class n as the standard window keeps it: the value as
// read, or "Clase n" when it is blank.
std::string NombreClase(const std::string& valor, int n);

// The item code of the launch parameter string's "@IdArticulo" key (empty when
// absent).
std::string CodigoDeLineaComando(const std::string& linea);
// The item code of an additional launch parameter that begins with "PEA" (any
// case): the text after it; empty otherwise.
std::string CodigoDeParametroAdicional(const std::string& parametro);

// The leading number of a text, as a whole number: "1" 1, " 2x" 2, "abc" 0.
long ValorEntero(const std::string& texto);

// Key filter of the price fields of classes 1 to 7. Digits, "-", "%",
// Backspace and the thousands sign pass as typed (the field's check reads
// the number); the decimal sign passes while the text that stays (the
// field's text less its selection) holds none. Any other key is refused:
// `tecla` 0 and, but for Enter, why (the window beeps and shows it). No key
// becomes another: "12ab" never reads as 12, nor "1.2.3" as 1,23.
struct TeclaDePrecio {
    int tecla = 0;
    std::string motivo;
};
TeclaDePrecio FiltroTeclaPrecio(int keyAscii, const std::string& textoQueQueda, char separadorDecimal,
                                char separadorMiles);

// The code of a new item at the configured width. With `rellenar` the code
// comes back trimmed, and a code of digits only shorter than `ancho` gets
// leading zeros up to it; without `rellenar` it comes back as typed.
std::string CodigoAlAncho(const std::string& codigo, bool rellenar, long ancho);

// The side-bar items of a working state: DetalleOn's flag and the price right.
struct EstadoBarra {
    bool nuevo, borrar, grabar, cancelar, cerrar;
};
EstadoBarra BarraSegunDetalle(bool detalle, bool modificaPrecios);

// The caption of the IVA notice from the two settings; empty when hidden.
std::string LeyendaPreciosIva(bool clase2ConIvaAuto, bool maestroConIva);

}  // namespace items::ventana

namespace items::ventana {

// The bar code that the check-digit button writes: "7", the number with at
// least 11 digits (zeros on the left), its first 12 characters and their EAN-13
// check digit ("123" gives "7000000001239"). Only 1 to 11 digits are accepted:
// a longer text (an EAN-13 already complete) or one that is not all digits
// gives nullopt and the field keeps its text.
std::optional<std::string> CodigoBarraConDigito(const std::string& codigo);

}  // namespace items::ventana
