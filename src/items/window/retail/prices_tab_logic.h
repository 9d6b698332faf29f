// The prices sub-tab's logic that needs no window: the cost panel's header
// lines and the draft comparison of the sale lists (the statement of a list's
// draft row, the summary's labels, the comparison of a draft value with a
// grid cell and one list's summary line).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace items::ventana {

// The five header lines of the cost panel (LblDesc1(0) .. LblDesc1(4)) from
// the code, description, bar code, unit, presentation and article type.
std::array<std::string, 5> CabeceraCosto(const std::string& codigo, const std::string& descripcion,
                                         const std::string& codigoBarra, const std::string& unidad,
                                         const std::string& presentacion, const std::string& tipo);

// The sale, survey, suggested and offer classes of the draft comparison:
// each key must read as a whole number 1 to 8 (blanks around it allowed);
// nullopt when one does not, and then nothing is compared.
std::optional<std::array<int, 4>> ClasesBorrador(const std::array<std::string, 4>& claves);

// The statement of one sale list's draft row: NOMBRE, UTILIDAD, the four
// class prices under fixed names, the offer dates. `codigo` and `nombre` are
// SQL literals (quoted by the data layer).
std::string SentenciaListaBorrador(const std::array<int, 4>& clases, const std::string& codigo,
                                   const std::string& nombre);

// The summary's labels of the seven compared columns: "MK REAL", the sale
// class's name, the other three names each followed by a blank,
// "Oferta_Desde", "Oferta_Hasta". `nombres` are the four "NOM_PCLASE" names.
std::array<std::string, 7> EtiquetasBorrador(const std::array<std::string, 4>& nombres);

// A draft value against the grid cell's text: both as amounts with the
// configured decimals when both read as numbers, dates as dd/mm/yyyy, else
// trimmed texts without regard to case. Nullopt when they are equal, else the
// draft value in that form.
std::optional<std::string> DiferenciaBorrador(const ado::Value& borrador, const std::string& celda);

// One sale list compared: `fila` the draft row's eight values (NOMBRE, then
// the seven compared columns), `celdas` the grid row (its column j + 1 shows
// the draft row's column j). With `respetarMKUP` every column counts as
// different.
struct ListaComparada {
    std::string linea;             // "<name>: " and "\t<label> = <draft value>" per difference
    std::vector<int> columnas;     // grid columns to mark
};
ListaComparada ComparaListaBorrador(const std::vector<ado::Value>& fila, const std::vector<std::string>& celdas,
                                    const std::array<std::string, 7>& etiquetas, bool respetarMKUP);

}  // namespace items::ventana
