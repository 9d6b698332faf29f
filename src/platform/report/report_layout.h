// Report layouts: a small text file per report, "<name>.qrl", in the report
// folder. One setting per line, "key: value"; blank lines and lines starting
// with "#" are skipped; keys in any case.
//
//   titulo:   Asiento contable                 the title of the first page
//   origen:   MV_ASIENTOS                      the table the rows come from
//   seleccion: Quendaril                      the table the print's selection formula
//                                              names, when not the origin (a sub-report
//                                              read with its main report's selection)
//   une:      TA_CLIENTES | IDCLIENTE, SUCURSAL   LEFT JOIN of a table on equal
//                                              same-named columns (repeatable)
//   orden:    [NUMERO ASIENTO], RENGLON        ORDER BY, plain column names
//   cabecera: Asiento {NUMERO ASIENTO}         one header line (repeatable)
//   columna:  Debe | IMPORTE | 16 | importe | DEBE-HABER=D
//             caption | field | relative width | kind | condition (optional)
//   totales:  Debe, Haber                      captions of the columns summed
//   pie:      Impreso por Quendaril            one footer line (repeatable)
//
// Kinds: texto, importe (two decimals, thousands grouped), numero, fecha
// (dd/mm/yyyy). A column with a condition FIELD=VALUE shows its value only on
// the rows whose FIELD, trimmed, equals VALUE without regard to case (so one
// amount column makes a debit and a credit column). In header and footer lines
// {NAME} stands for a named formula of the print (EMPRESA) or, failing that,
// for the field of the first row; an unknown name gives "". A column, a
// condition or an order column may read TABLA.CAMPO, TABLA being the origin or
// a joined table; a bare name reads the origin's column first.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::report {

enum class TipoColumna { Texto, Importe, Numero, Fecha };

struct ColumnaLayout {
    std::string titulo;
    std::string campo;
    int ancho = 10;
    TipoColumna tipo = TipoColumna::Texto;
    std::string campoCondicion;  // empty: always shown
    std::string valorCondicion;
};

struct UnionLayout {
    std::string tabla;
    std::vector<std::string> columnas;  // joined on origin.COL = tabla.COL
};

struct Layout {
    std::string nombre;
    std::string titulo;
    std::string origen;
    std::string seleccion;  // empty: the origin
    std::vector<UnionLayout> uniones;
    std::vector<std::string> orden;
    std::vector<std::string> cabecera;
    std::vector<ColumnaLayout> columnas;
    std::vector<std::string> totales;
    std::vector<std::string> pie;
};

// Reads "<carpeta>/<nombre>.qrl" (the name matched without regard to case).
// Throws vb::Error 53 when there is no such file, vb::Error 5 for a line that
// does not read (naming the file and the line).
Layout LeeLayout(const std::string& carpeta, const std::string& nombre);

// The layout of a report as a caller names it. A bare name is LeeLayout's; a
// path (holding "/" or "\", or ending ".rpt", any case) is mapped by `mapea`
// (without it, by platform::MapeaRutaWindows with no prefixes), completed
// against `carpeta` when relative, and read as a layout whatever its
// extension. A missing file throws vb::Error 53; a file that is not a layout
// (binary, or a line that does not read) or a name holding NUL vb::Error 5
// naming it. `archivo` gets the file read.
Layout LeeReporte(const std::string& carpeta, const std::string& reporte,
                  const std::function<std::string(const std::string&)>& mapea, std::string* archivo = nullptr);

// The same from the text of a layout.
Layout InterpretaLayout(const std::string& texto, const std::string& nombre);

}  // namespace platform::report
