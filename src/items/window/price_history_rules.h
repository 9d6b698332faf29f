// The price history of an article ("Historial Cambios de Precios") without a
// window: the grid's layout in each window, its statements, and the variation
// of each recorded value against the earlier one of the same column.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ado/value.h"

namespace items::ventana {

// How a window lays its history grid out.
struct DisenoHistorial {
    int anchoImportes = 12;      // width in letters "X" of the cost and class columns
    int limite = 0;              // the newest rows listed; 0: every row
    bool porLista = false;       // a row without a list shows cost and classes 1-3, one with a list 4-8
    bool variaciones = false;    // each value followed by its variation
    bool textoRegional = false;  // cells in the station's format (decimal sign, dd/mm/yyyy)
    bool informaFallo = false;   // a failing history query is reported to the operator
};

// The 15 columns: header (null: the class name), width in letters, column read.
struct ColumnaHistorial {
    const char* titulo;
    int caracteres;
    const char* columna;
    int clase;  // 1..8 for the class columns, 0 for the cost, -1 for the rest
};
std::array<ColumnaHistorial, 15> ColumnasHistorial(const DisenoHistorial& diseno);

// The statement of the history grid: the article's rows, newest first.
std::string SentenciaHistorial(const std::string& codigo, const DisenoHistorial& diseno);

// Whether a value column (clase 0 cost, 1..8 classes) is filled in a row with
// or without a list.
bool MuestraValor(const DisenoHistorial& diseno, int clase, bool conLista);

// The history column name of a value column: "Costo", "Precio1".."Precio8".
std::string ColumnaValor(int clase);

// Whether a column holds an amount (the cost, the taxes, the eight classes).
bool EsImporteHistorial(const ColumnaHistorial& columna);

// The variation text of a value against the earlier value: "" when the value
// reads as 0 (its leading number, the station's decimal sign), there is no
// earlier value, or the variation rounds to 0 at four decimals; otherwise
// " (+ 20,00%)" with the sign of 100 - 100 * earlier / value.
std::string TextoVariacion(const std::string& valor, const std::optional<ado::Currency>& anterior);

// The statement of one earlier value: the latest earlier row (smaller ID) of
// the article with the column above 0, of the same list, or without a list
// for a row without one.
std::string SentenciaValorAnterior(const std::string& codigo, const std::string& columna, const std::string& id,
                                   const std::string& lista);

// ObtenerPorcentajeVariacion: the variation text of one cell, reading its
// earlier value from the database.
std::string ObtenerPorcentajeVariacion(const std::string& codigo, const std::string& columna, const std::string& id,
                                       const std::string& valor, const std::string& lista);

// The earlier values of every row of an article's history, from one read of
// it in ID order: what SentenciaValorAnterior finds, for each row and column.
class AnterioresHistorial {
public:
    // Reads the article's history; false when the read failed (no values then).
    bool Lee(const std::string& codigo);
    // The earlier value of column `clase` (0 cost, 1..8) for the row `id`.
    std::optional<ado::Currency> Anterior(int64_t id, int clase) const;

private:
    std::unordered_map<int64_t, std::array<std::optional<ado::Currency>, 9>> anteriores_;
};

}  // namespace items::ventana
