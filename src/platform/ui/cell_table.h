// A table of text cells as the voucher engines read and write a line grid:
// its size, the current row and the text of each cell. The flex grid
// implements it; GrillaMemoria is a plain table of the same behaviour, on
// which an engine runs without a window.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::ui {

class GrillaCeldas {
public:
    virtual ~GrillaCeldas() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    // The current row.
    virtual int Row() const = 0;
    // A cell out of range: vb error 381.
    virtual std::string TextMatrix(int r, int c) const = 0;
    virtual void SetTextMatrix(int r, int c, const std::string& texto) = 0;
    // The name the table goes by: a window's grid its object name.
    virtual std::string Nombre() const { return {}; }
};

// The cells in memory, all blank at first; the current row is 1 (0 when
// there is only one row); no name at first.
class GrillaMemoria final : public GrillaCeldas {
public:
    GrillaMemoria(int filas, int columnas);
    // The texts of another table, row by row; its current row and name too.
    explicit GrillaMemoria(const GrillaCeldas& otra);

    int Rows() const override { return filas_; }
    int Cols() const override { return columnas_; }
    int Row() const override { return fila_; }
    // Out of range: vb error 30009, as the grid's.
    void SetRow(int r);
    std::string TextMatrix(int r, int c) const override;
    void SetTextMatrix(int r, int c, const std::string& texto) override;
    // A row of texts from column 0; texts beyond the last column are left out.
    void SetFila(int r, const std::vector<std::string>& textos);
    std::string Nombre() const override { return nombre_; }
    void SetNombre(std::string nombre) { nombre_ = std::move(nombre); }

private:
    void Exige(int r, int c) const;

    int filas_, columnas_;
    int fila_;
    std::vector<std::string> celdas_;
    std::string nombre_;
};

// The texts of `origen` written over `destino`'s cells, as far as both reach.
void CopiaCeldas(const GrillaCeldas& origen, GrillaCeldas& destino);

}  // namespace platform::ui
