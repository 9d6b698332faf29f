// The lot, series and size elements of a grid line as a posting pass reads
// them: an entry's rules, an exit's, and when a line has another element.
#include <optional>
#include <string>
#include <utility>

#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "vouchers/stock/stock_posting.h"

namespace vouchers::posteo_stock {

namespace {

using platform::text::Trim;

bool Booleano(const std::string& celda) { return session::TextoABooleano(Trim(celda), true); }
double Dbl(const std::string& texto) { return platform::suite::gUtilGeneral().ConvierteDoble(texto); }

// The text without its closing mark of code 255 (an exit element's).
std::string SinMarcaFinal(std::string texto) {
    const std::string marca = platform::suite::kCaracter255;
    if (texto.size() >= marca.size() && texto.compare(texto.size() - marca.size(), marca.size(), marca) == 0)
        texto.resize(texto.size() - marca.size());
    return texto;
}

// An element "lot<255>series" split in two; nullopt when it holds no mark.
std::optional<std::pair<std::string, std::string>> Divide(const std::string& elemento) {
    const std::size_t p = elemento.find(platform::suite::kCaracter255);
    if (p == std::string::npos) return std::nullopt;
    return std::make_pair(elemento.substr(0, p),
                          elemento.substr(p + std::string(platform::suite::kCaracter255).size()));
}

// A size line's element: the lot of "lot<255>size" and its quantity.
void Talle(const Lectura& l, Leido& r) {
    if (Trim(l.e24).empty()) return;
    const auto partes = Divide(Trim(l.e24));
    r.lote = Ancho(partes ? partes->first : l.e24, 25);
    r.serie.clear();
    r.cantidad = Dbl(l.e25);
    r.salta = r.cantidad == 0;
}

// A series line's element; a transfer's comes as "lot<255>series" in column
// 24 with its quantity in 25.
void Serie(const Lectura& l, Leido& r) {
    const std::string elemento = l.transferencia ? l.e24 : l.e25;
    if (Trim(elemento).empty()) return;
    if (const auto partes = Divide(Trim(elemento))) {
        r.lote = partes->first;
        r.serie = partes->second;
    }
    r.lote = Ancho(r.lote, 25);
    r.serie = Ancho(r.serie, 25);
    r.cantidad = l.transferencia ? Dbl(l.e25) : 1;
    if (r.cantidad == 0) r.salta = true;
}

// A lot line's quantity: column 25's entry for each of several lots (or a
// transfer's lot); nothing written for 0 when the article asks for lots, else
// the line's quantity.
void CantidadDelLote(const platform::ui::GrillaCeldas& grid, const Lectura& l, Leido& r) {
    const bool pideLote = Booleano(grid.TextMatrix(l.fila, kPideLote));
    if (l.elementos > 1 || (l.transferencia && pideLote)) r.cantidad = Dbl(l.e25);
    if (r.cantidad != 0) return;
    if (pideLote)
        r.salta = true;
    else
        r.cantidad = platform::suite::gUtilGeneral().ConvierteMoneda(grid.TextMatrix(l.fila, kCantidad)).ToDouble();
}

}  // namespace

Leido ElementoDeEntrada(const platform::ui::GrillaCeldas& grid, const Lectura& l) {
    auto cel = [&](int col) { return grid.TextMatrix(l.fila, col); };
    Leido r;
    r.cantidad = Dbl(cel(kCantidad));
    r.lote = Ancho(l.e24, 25);
    r.serie = Ancho(l.e25, 25);
    std::string perecedero = Trim(cel(kPerecedero));
    if (perecedero.empty()) perecedero = "0";
    if (session::TextoABooleano(perecedero, true)) {
        r.lote = Ancho(cel(kLotes), 25);
        if (Trim(r.lote).empty() && !Trim(l.loteFijo).empty()) r.lote = Ancho(l.loteFijo, 25);
        return r;
    }
    if (Booleano(cel(kTalle))) {
        Talle(l, r);
        return r;
    }
    // A lot element "lot<255>series" (a transfer's) or "lot<255>": the lot.
    if (const auto partes = Divide(Trim(r.lote))) r.lote = Ancho(partes->first, 25);
    if (Trim(r.lote).empty() && !Trim(l.loteFijo).empty()) r.lote = Ancho(l.loteFijo, 25);
    if (Booleano(cel(kPideSerie))) {
        Serie(l, r);
        return r;
    }
    // Column 25 holds each lot's quantity, no series.
    r.serie.clear();
    if (l.loteFijo.empty()) CantidadDelLote(grid, l, r);
    return r;
}

Leido ElementoDeSalida(platform::ui::GrillaCeldas& grid, const Lectura& l) {
    Leido r;
    r.cantidad = Dbl(grid.TextMatrix(l.fila, kCantidad));
    if (Trim(grid.TextMatrix(l.fila, kTalle)).empty()) grid.SetTextMatrix(l.fila, kTalle, "0");
    if (Booleano(grid.TextMatrix(l.fila, kTalle))) {
        r.lote = Ancho(SinMarcaFinal(Trim(l.e24)), 25);
        r.cantidad = Dbl(l.e25);
        r.salta = r.cantidad == 0;
    } else if (!Trim(l.e24).empty()) {
        if (const auto partes = Divide(Trim(l.e24))) {
            r.lote = partes->first;
            r.serie = partes->second;
        } else {
            r.lote = l.e24;
        }
        r.lote = Ancho(r.lote, 25);
        r.serie = Ancho(r.serie, 25);
        r.cantidad = Dbl(l.e25);
        r.salta = r.cantidad == 0;
    }
    return r;
}

bool OtroElemento(const platform::ui::GrillaCeldas& grid, int fila, int signo, int j, int32_t elementos) {
    if (!(j < elementos && elementos > 1)) return false;
    if (signo != 1 || Booleano(grid.TextMatrix(fila, kTalle)) || Booleano(grid.TextMatrix(fila, kPideSerie)))
        return true;
    return ado::Currency::FromInt(j) < platform::suite::gUtilGeneral().ConvierteMoneda(grid.TextMatrix(fila, kCantidad));
}

}  // namespace vouchers::posteo_stock
