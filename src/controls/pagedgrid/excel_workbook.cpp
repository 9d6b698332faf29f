/*
 * Wraps one libxlsxwriter workbook whose first sheet receives all the cells. Each cell call checks
 * its position, turns the look into a shared format and passes the cell on with counts from 0. The
 * book is opened in constant memory mode, which lets go of a row once a later one begins, so cells
 * have to arrive in row order. Column widths and formats are only noted meanwhile, and Cerrar
 * hands them to the library just before it writes the file. AutoAjustar works from lengths
 * reported through Medir, so it has to run after those calls and before Cerrar.
 */
#include "controls/pagedgrid/excel_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/suite/ansi_text.h"
#include "platform/suite/system_info.h"
#include "platform/util/text.h"

namespace controls::pagedgrid {

namespace {

constexpr int kMaxFilas = 1048576;
constexpr int kMaxColumnas = 16384;
constexpr std::size_t kMaxUnidades = 32767;  // UTF-16 units of one cell's text

// nullptr means that no number format is set, which leaves the cell in Excel's General.
const char* TextoFormato(FormatoNumero n) {
    switch (n) {
        case FormatoNumero::Importe: return "#,##0.00";
        case FormatoNumero::Texto: return "@";
        case FormatoNumero::Fecha: return "dd/mm/yyyy";
        case FormatoNumero::FechaHora: return "dd/mm/yyyy hh:mm:ss";
        case FormatoNumero::Hora: return "hh:mm:ss";
        case FormatoNumero::FechaCorta: return "d/m/yyyy;@";
        case FormatoNumero::General: break;
    }
    return nullptr;
}

// Also guards the casts after it: the library's column type has 16 bits, so column 65537 would
// turn into index 0 and land in the first column.
bool Dentro(long fila, int col) { return fila >= 1 && fila <= kMaxFilas && col >= 1 && col <= kMaxColumnas; }

// The text as a cell can hold it: valid UTF-8 (a broken sequence becomes
// U+FFFD, as do U+FFFE and U+FFFF), without the control characters XML does
// not allow (all below U+0020 but tab, line feed and carriage return, NUL
// among them), and no longer than Excel's limit, counted as Excel counts
// (UTF-16 units: a character beyond U+FFFF takes two). `cortado` tells
// whether the limit cut it.
std::string TextoDeCelda(std::string_view texto, bool& cortado) {
    cortado = false;
    // Most texts are plain ASCII within the limit: as they are.
    if (texto.size() <= kMaxUnidades &&
        std::all_of(texto.begin(), texto.end(), [](char ch) {
            const auto b = static_cast<unsigned char>(ch);
            return (b >= 0x20 && b < 0x80) || b == '\t' || b == '\n' || b == '\r';
        }))
        return std::string(texto);
    // The walk below trusts the lead byte alone for the length of a character, so it needs
    // repaired text; a sequence broken off at the end would make it read past the buffer.
    const std::string valido = platform::suite::Utf8Reparado(texto);
    std::string r;
    r.reserve(valido.size());
    std::size_t unidades = 0;
    for (std::size_t i = 0; i < valido.size();) {
        const auto b = static_cast<unsigned char>(valido[i]);
        const std::size_t largo = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        const std::string_view c(valido.data() + i, largo);
        i += largo;
        // Skipped before the count, so a dropped control character uses none of the limit and does
        // not mark the text as cut.
        if (largo == 1 && b < 0x20 && b != '\t' && b != '\n' && b != '\r') continue;
        const bool noCaracter = c == "\xEF\xBF\xBE" || c == "\xEF\xBF\xBF";  // U+FFFE, U+FFFF
        const std::size_t u = largo == 4 ? 2 : 1;
        // Tested before adding, so a surrogate pair is never split: with 32766 units taken, a
        // four-byte character would make 32768, and the text ends at 32766.
        if (unidades + u > kMaxUnidades) {
            cortado = true;
            break;
        }
        unidades += u;
        if (noCaracter) r += "\xEF\xBF\xBD";
        else r.append(c);
    }
    return r;
}

}  // namespace

// The 512 slots cover the nine bits of Estilo::Clave(), provided relleno and color stay within 0
// to 3. Importe on grey in bold gives 1 + 8 + 32 = 41.
LibroExcel::LibroExcel(const std::string& ruta, int hojas) : ruta_(ruta), formatos_(512, nullptr) {
    temporal_ = platform::suite::InfoSistema().DirectorioTemporal();
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    opciones.tmpdir = const_cast<char*>(temporal_.c_str());
    opciones.use_zip64 = LXW_TRUE;
    libro_ = workbook_new_opt(ruta_.c_str(), &opciones);
    if (!libro_) throw std::runtime_error("no se pudo crear el libro");
    // Zero or a negative count still makes one sheet, because hoja_ must point to one.
    for (int i = 1; i <= std::max(1, hojas); ++i) {
        const std::string nombre = "Hoja" + std::to_string(i);
        lxw_worksheet* h = workbook_add_worksheet(libro_, nombre.c_str());
        if (!h) {
            // A constructor that throws gets no destructor call, so the book has to be freed here.
            lxw_workbook_free(libro_);
            libro_ = nullptr;
            throw std::runtime_error("no se pudo crear la hoja " + nombre);
        }
        if (i == 1) hoja_ = h;
    }
}

LibroExcel::~LibroExcel() {
    if (libro_) lxw_workbook_free(libro_);
}

// Makes each look once and then reuses it, since cells with the same key share one format. The
// formats belong to the workbook and go with it. Key 0, the plain look, is nullptr, the library's
// own default.
lxw_format* LibroExcel::Formato(const Estilo& e) {
    const int clave = e.Clave();
    if (clave == 0) return nullptr;
    lxw_format*& f = formatos_[static_cast<std::size_t>(clave)];
    if (f) return f;
    f = workbook_add_format(libro_);
    if (const char* n = TextoFormato(e.numero)) format_set_num_format(f, n);
    if (e.relleno) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, e.relleno == 1 ? 0xC0C0C0 : 0x0000FF);
    }
    if (e.negrita) format_set_bold(f);
    if (e.color) format_set_font_color(f, e.color == 1 ? 0xFF0000 : 0xFFFFFF);
    if (e.borde) format_set_border(f, LXW_BORDER_THIN);
    return f;
}

bool LibroExcel::Numero(long fila, int col, double valor, const Estilo& e) {
    // A worksheet number cannot be NaN or infinite, so those are refused like a cell out of the
    // sheet.
    if (!Dentro(fila, col) || !std::isfinite(valor)) return false;
    return worksheet_write_number(hoja_, static_cast<lxw_row_t>(fila - 1), static_cast<lxw_col_t>(col - 1), valor,
                                  Formato(e)) == LXW_NO_ERROR;
}

bool LibroExcel::Texto(long fila, int col, std::string_view texto, const Estilo& e) {
    if (!Dentro(fila, col)) return false;
    bool cortado = false;
    const std::string copia = TextoDeCelda(texto, cortado);
    if (cortado) ++cortados_;
    return worksheet_write_string(hoja_, static_cast<lxw_row_t>(fila - 1), static_cast<lxw_col_t>(col - 1),
                                  copia.c_str(), Formato(e)) == LXW_NO_ERROR;
}

bool LibroExcel::Vacia(long fila, int col, const Estilo& e) {
    if (!Dentro(fila, col)) return false;
    lxw_format* f = Formato(e);
    if (!f) return true;
    return worksheet_write_blank(hoja_, static_cast<lxw_row_t>(fila - 1), static_cast<lxw_col_t>(col - 1), f) ==
           LXW_NO_ERROR;
}

// `resultado` is stored beside the formula as its value, for programs that show the file without
// recalculating.
bool LibroExcel::Formula(long fila, int col, const std::string& formula, double resultado, const Estilo& e) {
    if (!Dentro(fila, col)) return false;
    return worksheet_write_formula_num(hoja_, static_cast<lxw_row_t>(fila - 1), static_cast<lxw_col_t>(col - 1),
                                       formula.c_str(), Formato(e), resultado) == LXW_NO_ERROR;
}

// Grows both vectors together, because Cerrar walks anchos_ and reads formatoColumna_ at the same
// index. Slot 0 stays unused.
void LibroExcel::Columnas(int col) {
    const auto n = static_cast<std::size_t>(col);
    if (anchos_.size() <= n) {
        anchos_.resize(n + 1, -1);
        formatoColumna_.resize(n + 1, -1);
    }
}

void LibroExcel::Ancho(int col, double ancho) {
    if (col < 1 || col > kMaxColumnas) return;
    Columnas(col);
    // A NaN fails both comparisons and so also becomes -1. A refused width erases one set earlier.
    anchos_[static_cast<std::size_t>(col)] = (ancho >= 0 && ancho <= 255) ? ancho : -1;
}

void LibroExcel::FormatoColumna(int col, FormatoNumero numero) {
    if (col < 1 || col > kMaxColumnas) return;
    Columnas(col);
    formatoColumna_[static_cast<std::size_t>(col)] = static_cast<int>(numero);
}

void LibroExcel::Medir(int col, std::size_t largo) {
    if (col < 1 || col > kMaxColumnas) return;
    const auto n = static_cast<std::size_t>(col);
    if (largos_.size() <= n) largos_.resize(n + 1, 0);
    if (largo > largos_[n]) largos_[n] = largo;
}

std::size_t LibroExcel::LargoTexto(std::string_view texto) { return platform::text::CharCount(texto); }

std::size_t LibroExcel::LargoNumero(double valor, FormatoNumero numero) {
    switch (numero) {
        case FormatoNumero::Fecha: return 10;
        case FormatoNumero::FechaCorta: return 10;
        case FormatoNumero::FechaHora: return 19;
        case FormatoNumero::Hora: return 8;
        case FormatoNumero::Importe: {
            // Adding half a cent lets the rounding carry into a new digit: 999.996 becomes 1000,
            // shown as 1,000.00.
            double entero = std::floor(std::fabs(valor) + 0.005);
            std::size_t cifras = 1;
            // The limit of 20 also ends the loop for an infinite value, which dividing never makes
            // smaller.
            while (entero >= 10 && cifras < 20) {
                entero /= 10;
                ++cifras;
            }
            // Digits, separators, the point with two decimals, and the sign: -1234567.5 gives 7 +
            // 2 + 3 + 1 = 13, as in -1,234,567.50.
            return cifras + (cifras - 1) / 3 + 3 + (valor < 0 ? 1 : 0);
        }
        default: {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, valor);
            return r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - buf) : 11;
        }
    }
}

void LibroExcel::AutoAjustar() {
    // Excel's AutoFit for the default font: about one unit per character and
    // a little room; a column with nothing in it keeps the default width.
    for (std::size_t c = 1; c < largos_.size(); ++c) {
        if (largos_[c] == 0) continue;
        // Twelve characters give 13.2, rounded up to 14, plus 1: 15. Without the cap at 255, Ancho
        // would refuse a longer column and leave it at the default.
        const double ancho = std::min(255.0, std::ceil(static_cast<double>(largos_[c]) * 1.1) + 1);
        Ancho(static_cast<int>(c), ancho);
    }
}

bool LibroExcel::Cerrar(std::string& motivo) {
    if (!libro_) {
        motivo = "el libro ya fue cerrado";
        return false;
    }
    for (std::size_t c = 1; c < anchos_.size(); ++c) {
        // The library sets width and format in one call, so a column with only a format must be
        // given the default width explicitly.
        const double ancho = anchos_[c] >= 0 ? anchos_[c] : LXW_DEF_COL_WIDTH;
        const int fmt = formatoColumna_[c];
        if (anchos_[c] < 0 && fmt < 0) continue;
        lxw_format* f = fmt >= 0 ? Formato(Estilo{static_cast<FormatoNumero>(fmt)}) : nullptr;
        worksheet_set_column(hoja_, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), ancho, f);
    }
    const lxw_error e = workbook_close(libro_);
    // workbook_close frees the book even when it fails, so the pointer is cleared in both cases
    // and the destructor does not free it again. The sheet goes too: no cell may be written
    // afterwards.
    libro_ = nullptr;
    if (e == LXW_NO_ERROR) return true;
    motivo = lxw_strerror(e);
    return false;
}

}  // namespace controls::pagedgrid
