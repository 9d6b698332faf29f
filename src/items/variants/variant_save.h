// The statements that write the variant grid's rows to the item view: an
// UPDATE for a row whose article is stored, an INSERT copying the parent's row
// for any other; in procedence mode the rows are tied to the parent through
// their procedence instead of their code. Every value goes into the SQL text
// as a quoted literal; a blank bar code or supplier code as NULL.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace items::variantes {

// The cells of one grid row, by column.
struct FilaVariante {
    std::string clave;        // 0: the code its article is stored under
    std::string web;          // 1: "SI" / "NO"
    std::string codigo;       // 2
    std::string descripcion;  // 3
    std::string sexo;         // 4
    std::string talle;        // 5
    std::string color;        // 6
    std::string barra;        // 7
    std::string proveedor;    // 8
    std::string procedencia;  // 9
    std::string suspendido;   // 10
};

// "1" when textoSiNo of the text is "SI", else "0".
std::string textoUnoCero(const std::string& Texto);

// At most the first n characters of a UTF-8 text.
std::string Corta(const std::string& Texto, std::size_t n);

// The longest description an article stores.
inline constexpr std::size_t kLargoDescripcion = 100;

// UPDATE of the stored article `Clave` (its code in the fixed width of codes)
// from a row: its code (unless `PadreProcedencia` is given), description,
// bar code, suspension, defaults, supplier code and web flag; with
// `PadreProcedencia`, also Procedencia = the parent's code. Given the row as
// the article was read (`Leida`, its procedencia the stored one), only what
// differs from it is written, and a row that differs in nothing gives an
// empty text.
std::string ActualizaVariante(const FilaVariante& Fila, const std::string& Codigo, const std::string& Clave,
                              const std::string& PadreProcedencia = {}, const FilaVariante* Leida = nullptr);

// INSERT of a new article under `Codigo` that copies the parent's row and
// takes the row's description (cut to 100), bar code, defaults and web flag;
// with `Procedencia` its Procedencia is the parent's code (the parent's
// Presentacion is not copied then).
std::string InsertaVariante(const FilaVariante& Fila, const std::string& Codigo, const std::string& CodigoPadre,
                            bool Procedencia);

// The columns a save writes of a variant besides its code.
inline constexpr const char* kColumnasEscritas[] = {"DESCRIPCION",        "CODIGOBARRA", "SUSPENDIDO",
                                                    "SexoDefault",        "TalleDefault", "ColorDefault",
                                                    "CodigoArtProveedor", "URL1",         "Procedencia"};
// "IDARTICULO" and those columns, for a SELECT of the variants.
std::string ColumnasEscritas();

// How many codes one IN list holds, and the list of the codes from `desde` on
// (at most that many, each quoted in the fixed width of codes).
inline constexpr std::size_t kPorConsulta = 200;
std::string ListaCodigos(const std::vector<std::string>& Codigos, std::size_t desde);

// The key of a variant's code: trimmed, upper case.
std::string ClaveVariante(const std::string& Codigo);

// The codes among `Codigos` that are article codes stored in the item view,
// each trimmed and upper-cased (the database compares codes letter case and
// trailing blanks aside).
std::set<std::string> ArticulosGuardados(const std::vector<std::string>& Codigos);

// Whether the article of the code is stored.
bool ArticuloGuardado(const std::string& Codigo);

}  // namespace items::variantes
