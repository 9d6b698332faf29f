// LibroExcel: one workbook being written with libxlsxwriter, with the few cell
// looks the exports use, column widths applied when it is closed, and the
// widths of an AutoFit worked out from the longest text of each column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace controls::pagedgrid {

// Number formats of the cells.
enum class FormatoNumero : int {
    General = 0,
    Importe,     // "#,##0.00"
    Texto,       // "@"
    Fecha,       // "dd/mm/yyyy"
    FechaHora,   // "dd/mm/yyyy hh:mm:ss"
    Hora,        // "hh:mm:ss"
    FechaCorta,  // "d/m/yyyy;@"
};

// The look of one cell.
struct Estilo {
    FormatoNumero numero = FormatoNumero::General;
    int relleno = 0;   // 0 none, 1 grey (192,192,192), 2 blue (0,0,255)
    bool negrita = false;
    int color = 0;     // font: 0 automatic, 1 red, 2 white
    bool borde = false;
    int Clave() const {
        return static_cast<int>(numero) | relleno << 3 | (negrita ? 1 : 0) << 5 | color << 6 | (borde ? 1 : 0) << 8;
    }
};

class LibroExcel {
public:
    // A workbook to be written to `ruta` with `hojas` sheets ("Hoja1"...); the
    // first is the one written. Throws std::runtime_error when it cannot start.
    LibroExcel(const std::string& ruta, int hojas);
    ~LibroExcel();  // a workbook not closed is dropped without being written
    LibroExcel(const LibroExcel&) = delete;
    LibroExcel& operator=(const LibroExcel&) = delete;

    // Cells by sheet row and column counted from 1. Each returns false when
    // the cell was refused (out of the sheet). A text is written as a cell
    // can hold it: broken UTF-8, U+FFFE and U+FFFF become U+FFFD, control
    // characters XML forbids (NUL among them) are left out, and a text past
    // Excel's 32,767 characters is cut there and counted.
    bool Numero(long fila, int col, double valor, const Estilo& e);
    bool Texto(long fila, int col, std::string_view texto, const Estilo& e);
    // An empty cell that keeps its look (nothing is written without one).
    bool Vacia(long fila, int col, const Estilo& e);
    bool Formula(long fila, int col, const std::string& formula, double resultado, const Estilo& e);

    // Column widths in Excel's units; a negative or too wide one keeps the default.
    void Ancho(int col, double ancho);
    // A number format for the whole column.
    void FormatoColumna(int col, FormatoNumero numero);
    // The widths AutoFit gives every column from the longest text written in it.
    void AutoAjustar();

    // The characters shown for a value (for AutoFit).
    void Medir(int col, std::size_t largo);
    static std::size_t LargoTexto(std::string_view texto);  // characters of a UTF-8 text
    static std::size_t LargoNumero(double valor, FormatoNumero numero);

    // Writes the file. False with the reason when it could not be written.
    bool Cerrar(std::string& motivo);
    const std::string& Ruta() const { return ruta_; }
    // Texts cut at Excel's limit so far.
    long TextosCortados() const { return cortados_; }

private:
    lxw_format* Formato(const Estilo& e);
    void Columnas(int col);

    std::string ruta_;
    std::string temporal_;  // the folder of libxlsxwriter's own temporary files
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    std::vector<lxw_format*> formatos_;    // by Estilo::Clave()
    std::vector<double> anchos_;           // by column; < 0: default
    std::vector<int> formatoColumna_;      // by column; -1: none
    std::vector<std::size_t> largos_;      // longest text by column
    long cortados_ = 0;
};

}  // namespace controls::pagedgrid
