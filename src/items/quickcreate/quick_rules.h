// The quick-creation window's rules that need no widget: price and margin
// arithmetic, the options read from settings, the service's picture names,
// the older item service's answer and the cells of an offer row.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "items/quickcreate/product_info_client.h"
#include "platform/ado/ado.h"
#include "platform/ado/value.h"

namespace items::quickcreate {

// ---- Prices ----

// Sale price from cost and margin (percent): cost + cost x margin / 100, the
// VAT rate added when `conIva`; each step rounded to four decimals, halves to
// even. No price (nothing changes) when the margin is 0 or below.
std::optional<ado::Currency> PrecioDesdeUtilidad(ado::Currency costo, ado::Currency utilidad, ado::Currency tasa,
                                                 bool conIva);

// The margin a price gives over the cost, VAT taken off first when `conIva`,
// rounded to `decimales` (halves to even). The margin field's text: the margin
// in plain form with the station's decimal sign when the cost is below the
// (net) price, else "0"; "0" too when the cost is 0.
std::string TextoUtilidadDesdePrecio(ado::Currency precio, ado::Currency costo, ado::Currency tasa, bool conIva,
                                     int decimales);

// A price moved between two VAT forms (the window's, a list row's): the rate
// added when only the target includes VAT, taken off when only the source
// does; unchanged when both agree.
ado::Currency PrecioEnFormaIva(ado::Currency precio, bool origenConIva, bool destinoConIva, ado::Currency tasa);
// A price row's "CONIVA": its prices include VAT; an empty flag reads as
// with VAT, as the sale grid reads it.
bool ListaConIva(const ado::Value& conIva);

// ---- Settings ----

// Digits of a scale code: the letters "C" (either case) of the trimmed
// "TIPOEAN" mask; 5 when there is none.
int DigitosCodigoBalanza(const std::string& tipoEan);
// The sale price class "1" to "8" of "ClasePrecioVenta" (trimmed); any other
// value gives "1".
std::string ClaseVentaDe(const std::string& valor);

// ---- Service pictures ----

// The local name of a picture the product service names: its base name only
// (no folder can be named from outside); with `normaliza`, cut before its
// first "." and ended with ".jpg". "" when no name is left (nothing is fetched).
std::string NombreImagenServicio(const std::string& imageName, bool normaliza = true);

// ---- The older item service ----

struct RespuestaServicioArticulos {
    bool vacia = true;       // the body is blank or "[]"
    bool legible = false;    // a JSON object was read (an array: its first element)
    std::string descripcion, descRubro, descMarca, descUnidad;
};
// The service's body read: an array stands for its first element; brackets
// inside texts stay.
RespuestaServicioArticulos LeeRespuestaServicioArticulos(const std::string& cuerpo);

// ---- The article of a typed bar code ----

// The statement that finds it: the indexed column compared with the code's
// stored forms (right-aligned in 25 characters, and as typed, trimmed), which
// gives the trimmed comparison's answer without scanning the items.
std::string SentenciaArticuloPorCodigoBarras(const std::string& codigo);
// Opens it on the main connection into `rs`; true when a row came.
bool AbreArticuloPorCodigoBarras(ado::Recordset& rs, const std::string& codigo);

// ---- Offers ----

// The six cells of an offer row: the shop, the date "dd/MM/yy", "$ " and the
// price with two decimals and the station's decimal sign, the quantity,
// "SI"/"NO", the address.
std::array<std::string, 6> CeldasOferta(const ProductPrice& oferta);

// Only a web page is opened from an offer: an http or https address.
bool EsDireccionWeb(const std::string& url);

}  // namespace items::quickcreate
