// Report layouts: a small text file per report, "<name>.qrl", in the report
// folder. One setting per line, "key: value"; blank lines and lines starting
// with "#" are skipped; keys in any case.
//
//   titulo:   Asiento contable                 the title of the first page
//   origen:   MV_ASIENTOS                      the table the rows come from
//   seleccion: Quendaril                      the table the print's selection formula
//                                              names, when not the origin (a sub-report
//                                              read with its main report's selection)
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
// for the field of the first row; an unknown name gives "".
#pragma once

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

struct Layout {
    std::string nombre;
    std::string titulo;
    std::string origen;
    std::string seleccion;  // empty: the origin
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

// The same from the text of a layout.
Layout InterpretaLayout(const std::string& texto, const std::string& nombre);

}  // namespace platform::report
