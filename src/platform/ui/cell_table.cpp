#include "platform/ui/cell_table.h"

#include <algorithm>

#include "platform/vb/error.h"

namespace platform::ui {

GrillaMemoria::GrillaMemoria(int filas, int columnas)
    : filas_(std::max(filas, 0)),
      columnas_(std::max(columnas, 0)),
      fila_(filas_ > 1 ? 1 : 0),
      celdas_(static_cast<size_t>(filas_) * static_cast<size_t>(columnas_)) {}

GrillaMemoria::GrillaMemoria(const GrillaCeldas& otra) : GrillaMemoria(otra.Rows(), otra.Cols()) {
    CopiaCeldas(otra, *this);
    fila_ = otra.Row();
    nombre_ = otra.Nombre();
}

void GrillaMemoria::SetRow(int r) {
    if (r < 0 || r >= filas_) throw vb::Error(30009, "Invalid Row value");
    fila_ = r;
}

void GrillaMemoria::Exige(int r, int c) const {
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
