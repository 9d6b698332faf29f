// The SQL text of the code-search box: the search, the quick add's queries
// and rows. Every value is written through the data-access class's quoting
// helper; table and column names come from the catalogue or are checked as
// identifiers by the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace controls::codesearch {

// A code in a width: a code that reads as a number is trimmed and right-aligned
// in `largo` characters (its first `largo` when longer); other codes trimmed.
// `largo` 0: the code's own length.
std::string FmtLeerCodigo(const std::string& codigo, int largo = 0);

// A table name a search or quick add may use: an identifier (brackets allowed).
bool NombreTablaValido(const std::string& tabla);

struct Busca {
    std::string tabla, campoDescripcion, campoCodigo, filtro, buscar, idLista;
};
// The search statement; blanks of the text become "%". A display column that
// lists several columns shows them joined by blanks under the alias
// "DescripcionBusqueda" and matches when any of them holds the text.
std::string SentenciaBusqueda(const Busca& b);
// The column a match line's display part is read from.
std::string ColumnaDescripcion(const Busca& b);

// ---- Quick add ----
std::string SentenciaDuplicado(const std::string& tabla, const std::string& campoDescripcion,
                               const std::string& texto);
std::string SentenciaMaximo(const std::string& tabla, const std::string& campoCodigo);
// The next number from the maximum code found (nullopt: no row or Null).
// Throws vb::Error 6 (overflow) outside the 32-bit range.
int32_t ProximoNumero(const std::optional<std::string>& maximo);
// The number right-aligned in `largo` characters (all its digits when longer).
std::string CodigoNuevo(int32_t numero, int largo);
// The typed text cut or filled to 50 characters, without "," and "'".
std::string DescripcionAlta(const std::string& texto);
// The row of the new code; `hoy` 'YYYYMMDD' for the sale conditions.
std::string SentenciaAlta(const std::string& tabla, const std::string& campoCodigo,
                          const std::string& campoDescripcion, const std::string& codigo,
                          const std::string& descripcion, const std::string& cuenta, const std::string& hoy);
// Eight set-up rows of a new sale (`venta`) or purchase motive, one per IVA
// condition "   1" to "   8", each preceded by CR LF, with the template row's
// values (looked up by name, letter case ignored).
struct ValorPlantilla {
    std::string columna;
    ado::Value valor;
};
std::string SentenciasMotivo(bool venta, const std::string& codigo, const std::vector<ValorPlantilla>& plantilla);

}  // namespace controls::codesearch
