// A table of text cells as the voucher engines read and write a line grid:
// its size, the current cell, the text of each cell and the colours of the
// current one. The flex grid implements it; GrillaMemoria is a plain table of the same behaviour, on
// which an engine runs without a window.
#pragma once

#include <map>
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

    // What a table that grows and shows may do besides; one that cannot
    // raises vb error 438, as an object without the member.
    // Keeps the texts of the rows that stay; at least 1; the current row
    // stays within them.
    virtual void SetRows(int n);
    // The current cell. Out of range: vb error 30009 (row), 30010 (column).
    virtual void SetRow(int r);
    virtual int Col() const;
    virtual void SetCol(int c);
    // The current cell's own colours (VB colour numbers; -1: none of its own).
    virtual long CellBackColor() const;
    virtual void SetCellBackColor(long color);
    virtual long CellForeColor() const;
    virtual void SetCellForeColor(long color);
    // The name the table goes by: a window's grid its object name.
    virtual std::string Nombre() const { return {}; }
};

// The cells in memory, all blank and without colours at first; the current
// cell is row 1 (0 when there is only one row), column 0; no name at first.
class GrillaMemoria final : public GrillaCeldas {
public:
    GrillaMemoria(int filas, int columnas);
    // The texts of another table, row by row; its current row and name too.
    explicit GrillaMemoria(const GrillaCeldas& otra);

    int Rows() const override { return filas_; }
    void SetRows(int n) override;
    int Cols() const override { return columnas_; }
    int Row() const override { return fila_; }
    void SetRow(int r) override;
    int Col() const override { return columna_; }
    void SetCol(int c) override;
    std::string TextMatrix(int r, int c) const override;
    void SetTextMatrix(int r, int c, const std::string& texto) override;
    long CellBackColor() const override;
    void SetCellBackColor(long color) override;
    long CellForeColor() const override;
    void SetCellForeColor(long color) override;
    // A row of texts from column 0; texts beyond the last column are left out.
    void SetFila(int r, const std::vector<std::string>& textos);
    std::string Nombre() const override { return nombre_; }
    void SetNombre(std::string nombre) { nombre_ = std::move(nombre); }

private:
    void Exige(int r, int c) const;

    // The colours of a cell given its own: back, fore.
    struct Colores {
        long fondo = -1, texto = -1;
    };

    int filas_, columnas_;
    int fila_;
    int columna_ = 0;
    std::vector<std::string> celdas_;
    std::map<std::pair<int, int>, Colores> colores_;
    std::string nombre_;
};

// The texts of `origen` written over `destino`'s cells, as far as both reach.
void CopiaCeldas(const GrillaCeldas& origen, GrillaCeldas& destino);

}  // namespace platform::ui
