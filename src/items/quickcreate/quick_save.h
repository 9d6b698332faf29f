// The statements of a quick-created article that need no window: its lookup
// rows, the new article's row and its price row, the scale code and the sale
// price list's code. Every typed value reaches the statements through the
// data-access class's quoting helper.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/loaded_row.h"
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

// ---- The article that exists ----

// Whether a value of the window differs from the one it showed: an amount
// ("costo", "precio", "utl_p1", "tasaiva", any case) written another way
// ("150" and "150,00") is the same amount.
bool CampoCambiado(const std::string& clave, const std::string& mostrado, const std::string& ahora);

// The window as the update reads it.
struct DatosActualizacionArticulo {
    // One value of the window: a text field by its data field, a description
    // box by "desc:" + column, a check box by "chk:" + column ("1" or "0"),
    // each in the window's order, with the text it showed when the article
    // was shown (or the window reset).
    struct Campo {
        std::string clave, texto, mostrado;
    };
    std::string codigo;  // 25-character form
    std::vector<Campo> campos;
    // The captions of the classifications' description labels, by column.
    std::vector<std::pair<std::string, std::string>> etiquetas;
    bool esRetail = false;
    std::string claseVenta = "1", claseProveedor;
    int digitosBalanza = 0;
    // The VAT form of the prices typed and the rate the window applies.
    bool preciosConIva = false;
    ado::Currency tasa;

    // The text of a value (letter case ignored); "" when the window has none.
    std::string Texto(const std::string& clave) const;
    bool Marcado(const std::string& columna) const { return Texto("chk:" + columna) == "1"; }
    bool Cambiado(const std::string& clave) const;
    std::string Etiqueta(const std::string& columna) const;
    // A value the save puts into the window, read so by the steps after it.
    void Pon(const std::string& clave, const std::string& texto);
};

// The classifications of an update: the codes of those whose code or
// description changed, looked up from their descriptions.
struct ClasificacionesActualizacion {
    std::string codigos[3], descripciones[3];
    bool cambiada[3] = {false, false, false};
};

// The code of a classification from its description; it may rewrite the
// description as it looks it up.
using CodigoDeDescripcion = std::function<std::string(Clasificacion, std::string& descripcion)>;

// The codes of the changed classifications: a blank code is asked from its
// description (twice over the three), a changed unit left blank is "UD";
// each changed code goes into its field in the 4-character form.
ClasificacionesActualizacion CodigosActualizacion(DatosActualizacionArticulo& d, const CodigoDeDescripcion& codigoDe);

// The lookup rows of the changed classifications, each with its column: added
// with the label's caption (the description without one), then given the
// description. A blank description or code writes nothing.
std::vector<std::pair<std::string, std::string>> SentenciasClasificacionActualizacion(
    const DatosActualizacionArticulo& d, const ClasificacionesActualizacion& c);

// A weighed article whose weight flag or bar code changed and that is left
// without bar code gets its scale code in the bar-code field.
void CodigoBalanzaActualizacion(DatosActualizacionArticulo& d);

// The UPDATE of the article's row, appended to `sentencias` with an empty
// entry after it: the changed fields whose value differs from the stored row
// (`guardada`), in the window's order. Nothing is appended when none does.
// Answers the columns written, in lower case.
std::set<std::string> SentenciaActualizacionArticulo(const DatosActualizacionArticulo& d,
                                                     const database::FilaLeida& guardada,
                                                     std::vector<std::string>& sentencias);

// The article's row of the sale list as the update finds it.
struct FilaListaActualizacion {
    std::string lista;  // 4-character form
    bool existe = false;
    database::FilaLeida fila;  // the stored row, when it exists
    bool conIva = true;        // the VAT form of the row, or of the list
    std::string nombre;        // the list's name
};

// Whether the update writes the sale list's row: an existing row, or a new
// one for a changed price that is not blank.
bool EscribeFilaListaActualizacion(const DatosActualizacionArticulo& d, bool existe);

// The sale list's row of the update, appended as above: an existing row gets
// what changed here and differs from it, and the copies of the article's
// description and codes the article's UPDATE writes (`escritas`); a missing
// one is added whole.
void SentenciaFilaListaActualizacion(const DatosActualizacionArticulo& d, const FilaListaActualizacion& l,
                                     const std::set<std::string>& escritas, std::vector<std::string>& sentencias);

// ---- Codes ----

// The sale price list of the settings ("Zelt_ListaPR"), none under the
// purchases program "Drumesta" (any case).
std::string ListaDeVenta(const std::string& programa, const std::string& configurada);

// A scale bar code: a code of digits only zero-filled on the left to `digitos`
// characters ("42" with 5 gives "00042"); a longer or other code as it is.
std::string CodigoBalanza(const std::string& codigo, int digitos);

}  // namespace items::quickcreate
