// The statements of a quick-created article that need no window: its lookup
// rows, the new article's row and its price row, the scale code and the sale
// price list's code. Every typed value reaches the statements through the
// data-access class's quoting helper.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace items::quickcreate {

// ---- Lookup rows ----

// The three classifications of a quick-created article, in the order they
// are written.
enum class Clasificacion { Rubro, Marca, Unidad };
inline constexpr Clasificacion kClasificaciones[] = {Clasificacion::Rubro, Clasificacion::Marca,
                                                     Clasificacion::Unidad};
// The table ElCodigo is asked with ("v_ta_rubros", "V_TA_TipoArticulo",
// "v_ta_unidad") and the window's column of its code ("IdRubro", "IdTipo",
// "IdUnidad").
const char* TablaClasificacion(Clasificacion c);
const char* ColumnaClasificacion(Clasificacion c);

// The two statements that leave the code's row holding the description: the
// row added with `descripcionAlta` when missing, then its description set to
// `descripcion` when present. The code goes in its 4-character form.
std::vector<std::string> SentenciasClasificacion(Clasificacion c, const std::string& codigo,
                                                 const std::string& descripcionAlta,
                                                 const std::string& descripcion);

// ---- The new article ----

struct DatosAltaArticulo {
    std::string codigo;              // the new code, 25-character form
    std::string codigoBarra;         // typed, trimmed ("" stores no bar code)
    std::string descripcion;         // trimmed
    std::string unidad, marca, rubro;  // 4-character forms
    // A blank amount is stored empty (NULL): nothing is made up for it.
    std::optional<ado::Currency> costo, precio, utilidad;
    std::optional<ado::Currency> tasaIva;  // the rate the window shows
    std::string moneda = "   1";         // the currency its price row gets
    bool exento = false, pesable = false;
    std::string cuentaProveedor;     // trimmed
    std::string codigoArtProveedor;  // trimmed ("" stores none)
    std::string rutaImagen;          // trimmed
    std::string claseVenta = "1";    // "1" to "8"
    std::string claseProveedor;      // retail: the supplier-list class; "" otherwise
    ado::DateTime fecha;             // the server's date and time
    // The sale list row: its VAT form and the price in that form.
    bool conIvaLista = true;
    std::optional<ado::Currency> precioLista;
};

// The INSERT of the article row. A retail supplier-list class equal to the
// sale class names its price column once, with the sale price.
std::string SentenciaAltaArticulo(const DatosAltaArticulo& d);

// The price row of the new article in the sale list (4-character form), with
// the columns an update's new row gets, and the UPDATE that sets its sale
// price once more.
std::vector<std::string> SentenciasAltaPrecio(const DatosAltaArticulo& d, const std::string& lista,
                                              const std::string& nombreLista);

// ---- Codes ----

// The sale price list of the settings ("Zelt_ListaPR"), none under the
// purchases program "Drumesta" (any case).
std::string ListaDeVenta(const std::string& programa, const std::string& configurada);

// A scale bar code: a code of digits only zero-filled on the left to `digitos`
// characters ("42" with 5 gives "00042"); a longer or other code as it is.
std::string CodigoBalanza(const std::string& codigo, int digitos);

}  // namespace items::quickcreate
