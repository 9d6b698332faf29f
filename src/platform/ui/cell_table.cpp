/*
 * Implements a text table held in memory, and the default answers of the table interface for
 * operations a simple table does not offer. The texts lie row after row in one vector, while
 * colours are kept in a map holding just the cells given one. The current row and column choose
 * the cell that the colour methods act on; the text methods take their own indices and check them
 * first.
 */
#include "platform/ui/cell_table.h"

#include <algorithm>
#include <iterator>

#include "platform/vb/error.h"

namespace platform::ui {

namespace {
// Being noreturn, it lets the members below that have a result type end without a return
// statement.
[[noreturn]] void SinMiembro() { throw vb::Error(vb::err::kNoSuchMember, "Object doesn't support this property or method"); }
}  // namespace

void GrillaCeldas::SetRows(int) { SinMiembro(); }
void GrillaCeldas::SetRow(int) { SinMiembro(); }
int GrillaCeldas::Col() const { SinMiembro(); }
void GrillaCeldas::SetCol(int) { SinMiembro(); }
long GrillaCeldas::CellBackColor() const { SinMiembro(); }
void GrillaCeldas::SetCellBackColor(long) { SinMiembro(); }
long GrillaCeldas::CellForeColor() const { SinMiembro(); }
void GrillaCeldas::SetCellForeColor(long) { SinMiembro(); }

GrillaMemoria::GrillaMemoria(int filas, int columnas)
    : filas_(std::max(filas, 0)),
      columnas_(std::max(columnas, 0)),
      fila_(filas_ > 1 ? 1 : 0),
      celdas_(static_cast<size_t>(filas_) * static_cast<size_t>(columnas_)) {}

// The column stays 0 and no colours are copied: Col and the colour members raise 438 in tables
// that do not override them.
GrillaMemoria::GrillaMemoria(const GrillaCeldas& otra) : GrillaMemoria(otra.Rows(), otra.Cols()) {
    CopiaCeldas(otra, *this);
    fila_ = otra.Row();
    nombre_ = otra.Nombre();
}

void GrillaMemoria::SetRows(int n) {
    n = std::max(n, 1);
    // Rows lie one after another, so resizing the vector adds or cuts whole rows at the end and
    // moves no remaining cell.
    celdas_.resize(static_cast<size_t>(n) * static_cast<size_t>(columnas_));
    for (auto it = colores_.begin(); it != colores_.end();) it = it->first.first >= n ? colores_.erase(it) : std::next(it);
    filas_ = n;
    fila_ = std::min(fila_, n - 1);
}

void GrillaMemoria::SetRow(int r) {
    if (r < 0 || r >= filas_) throw vb::Error(30009, "Invalid Row value");
    fila_ = r;
}

void GrillaMemoria::SetCol(int c) {
    if (c < 0 || c >= columnas_) throw vb::Error(30010, "Invalid Col value");
    columna_ = c;
}

long GrillaMemoria::CellBackColor() const {
    const auto it = colores_.find({fila_, columna_});
    return it == colores_.end() ? -1 : it->second.fondo;
}

// A new entry starts with both colours at -1, so setting one leaves the other as none.
void GrillaMemoria::SetCellBackColor(long color) { colores_[{fila_, columna_}].fondo = color; }

long GrillaMemoria::CellForeColor() const {
    const auto it = colores_.find({fila_, columna_});
    return it == colores_.end() ? -1 : it->second.texto;
}

void GrillaMemoria::SetCellForeColor(long color) { colores_[{fila_, columna_}].texto = color; }

void GrillaMemoria::Exige(int r, int c) const {
    // Both indices are checked, since with 3 columns cell (0, 3) would otherwise land on (1, 0).
    if (r < 0 || c < 0 || r >= filas_ || c >= columnas_) throw vb::Error(381, "Subscript out of range");
}

std::string GrillaMemoria::TextMatrix(int r, int c) const {
    Exige(r, c);
    return celdas_[static_cast<size_t>(r) * static_cast<size_t>(columnas_) + static_cast<size_t>(c)];
}

void GrillaMemoria::SetTextMatrix(int r, int c, const std::string& texto) {
    Exige(r, c);
    celdas_[static_cast<size_t>(r) * static_cast<size_t>(columnas_) + static_cast<size_t>(c)] = texto;
}

// When `textos` is shorter than the row, the remaining columns keep their texts.
void GrillaMemoria::SetFila(int r, const std::vector<std::string>& textos) {
    const int n = std::min(static_cast<int>(textos.size()), columnas_);
    for (int c = 0; c < n; ++c) SetTextMatrix(r, c, textos[static_cast<size_t>(c)]);
}

void CopiaCeldas(const GrillaCeldas& origen, GrillaCeldas& destino) {
    const int filas = std::min(origen.Rows(), destino.Rows());
    const int columnas = std::min(origen.Cols(), destino.Cols());
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < columnas; ++c) destino.SetTextMatrix(r, c, origen.TextMatrix(r, c));
}

}  // namespace platform::ui
