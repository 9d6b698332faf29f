// Rules of the grid's filter and command bars that need no widget: the typed
// page size, the all-pages search condition and how it accumulates.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace controls::pagedgrid {

inline constexpr const char* kTextoBuscar = "Ingrese el texto a buscar...";
inline constexpr const char* kAvisoUsuario = "Aviso al Usuario";
inline constexpr const char* kAvisoMenorA1 =
    "El tama\xC3\xB1o de la p\xC3\xA1gina en registos no puede ser menor a 1 por p\xC3\xA1gina.";
inline constexpr const char* kAvisoMayorA2000 =
    "El tama\xC3\xB1o de la p\xC3\xA1gina en registros no puede superar los 2000 por p\xC3\xA1gina.";
inline constexpr const char* kAvisoFecha = "Debe Ingresar un Formato de Fecha V\xC3\xA1lido.";

// A page size typed in the rows-per-page combo and confirmed with Enter: the
// size to use, within 1..2000, and the warning to show first ("" for none).
struct TamanoTecleado {
    long pageSize = 1;
    std::string aviso;
};
TamanoTecleado TamanoPaginaTecleado(const std::string& texto);
// Only digits reach the combo.
bool TeclaDeTamano(int keyAscii);

// The day a search text names (dd/mm/yyyy or the SQL forms), if it names one.
std::optional<ado::DateTime> FechaBuscada(const std::string& texto);
// "|n|" is in ColumnasFecha: result column n (0-based) is a date column.
bool EsColumnaFecha(const std::string& columnasFecha, int n);

// One column of the search: the expression the host's statement gives it and
// whether it holds dates.
struct ColumnaBusqueda {
    std::string expresion;
    bool fecha = false;
};

// The whole day of `dia`: " (expr >= 'YYYYMMDD' AND expr < 'YYYYMMDD') ".
std::string CondicionDia(const std::string& expresion, const ado::DateTime& dia);
// " CONVERT(NVARCHAR,expr) LIKE '%text%'" with the apostrophes doubled.
std::string CondicionTexto(const std::string& expresion, const std::string& texto);
// The search on one column; nullopt for a date column and a text that is no date.
std::optional<std::string> CondicionColumna(const ColumnaBusqueda& c, const std::string& texto);
// The search on every column: date columns only for a date; " ( a or  b) ".
std::string CondicionTodas(const std::vector<ColumnaBusqueda>& columnas, const std::string& texto);
// FiltroGrilla after one more search: the earlier conditions " and " the new one.
std::string AgregaFiltro(const std::string& filtro, const std::string& condicion);

}  // namespace controls::pagedgrid

namespace controls::pagedgrid {

// The sort as the status line shows it: each column of an ORDER BY clause by
// its title and direction ("Descripcion descendente, Articulo ascendente");
// `titulo` gives the title of a sort term ("[Descripcion]" or the expression
// behind an alias). An empty clause gives "".
std::string LeyendaOrden(const std::string& orderBy, const std::function<std::string(const std::string&)>& titulo);

// The statement the "Excel" button writes: the current result in the order
// the grid shows (its ORDER BY in place of the statement's own; statements
// the grid runs whole keep theirs).
std::string SentenciaEnOrden(const std::string& sqlCompleto, const std::string& orderBy);

}  // namespace controls::pagedgrid
