// The texts the paged grid builds from its host's statement: the WHERE part,
// the paged FROM part, the page statement, the probe and the count, the table
// reference, the alias table and the page list. No widget and no database:
// plain functions over text.
//
// Keywords (WHERE, ORDER BY, FROM, JOIN, GROUP BY, EXEC, AS) are looked for at
// the statement's outer level with the data layer's T-SQL lexer: not inside
// quotes, brackets, sub-selects or longer words. A statement the lexer cannot
// read (an unclosed quote) is searched as plain text, case ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/statement_builder.h"

namespace controls::pagedgrid {

using session::ParCampoValor;

// Byte position of an outer-level keyword (npos when absent).
struct PalabrasExternas {
    size_t select = std::string::npos;
    size_t from = std::string::npos;
    size_t fromFin = std::string::npos;  // just past the FROM keyword
    size_t where = std::string::npos;
    size_t orderBy = std::string::npos;
    size_t groupBy = std::string::npos;
    size_t join = std::string::npos;
    size_t exec = std::string::npos;
};
PalabrasExternas BuscaPalabrasExternas(const std::string& sql);

// A join or a grouping: shown as it stands, without paging.
bool TieneJoinOGroupBy(const std::string& sql);
// A join, a grouping or a stored-procedure call.
bool SeMuestraEntera(const std::string& sql);
// The statement without its outer ORDER BY (and what follows it).
std::string SinOrderByExterno(const std::string& sql);
// The outer " ORDER BY ..." clause with its leading blank, or "".
std::string OrderByExterno(const std::string& sql);

// The WHERE part of the page statement (CondicionWhere).
std::string ArmarWhere(const std::string& sql, const std::string& filtroGrilla);

// The table reference of the statement (TablaOrigen): between FROM and WHERE,
// or, without WHERE, the characters after FROM that the suite's cut gives (a
// hint after the name stays in it).
std::string TablaOrigen(const std::string& sql);
// The word after the outer FROM (the table the pages are taken from).
std::string TablaDePaginas(const std::string& sql);

struct PaginaPedida {
    std::string sql;            // the host's statement as stored
    std::string primaryKey;     // "" is taken as "ID"
    long pageSize = 0;
    long pagina = 1;            // the page to load, from 1
    std::string condicionWhere;
    std::string orderBy;
    std::string filtroGrilla;
    bool oracle = false;
};

// The paged FROM part; "" for joins and groupings.
std::string ArmarFromPaginado(const PaginaPedida& p);
// The whole page statement for a select list ("|" or "," between items).
std::string SentenciaPagina(const PaginaPedida& p, const std::string& lista);

// The statement the count reads: SELECT COUNT(*) FROM (statement less its outer
// ORDER BY) AS c.
std::string SentenciaConteo(const std::string& sentencia);
// The unpaged statement of an all-pages search (what SqlCompleto keeps).
std::string SentenciaFiltrada(const std::string& sql, const std::string& listaExpandida,
                              const std::string& filtroGrilla);

// Pages of a result: the rows divided by the page size, rounded up (0 rows: 0
// pages; a size of 0 or less: one page when there are rows).
int64_t CantidadPaginas(int64_t registros, int64_t pageSize);

// ---- aliases ----

// The pairs expression / alias of the statement's select list, each bracketed
// as the grid keeps them, closed by one empty pair.
std::vector<ParCampoValor> Equias(const std::string& sql);
// Equivalencia true: the alias of an expression; false: the expression of an
// alias (blanks and case ignored). No match: `campo` unchanged.
std::string EquiCampo(const std::vector<ParCampoValor>& pares, const std::string& campo, bool equivalencia);
// The select list with each item that is an alias written as its expression,
// " as " and the alias; items are separated by "|" (", " also splits).
std::string ExpandirAlias(const std::vector<ParCampoValor>& pares, const std::string& lista);

}  // namespace controls::pagedgrid
