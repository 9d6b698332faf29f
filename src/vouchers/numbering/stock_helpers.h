// What the stock posting and the control totals ask while they walk the
// article lines of a voucher: the lots a line's quantity is drawn from, the
// components of an article, the dispatch of a lot, cleaned lot and series
// texts, the counted items, quantities between an article's units and the
// stock balance of an article in a unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "session/statement_builder.h"

namespace vouchers::numeracion {

// An element of a lot list (Codigo the lot, IdUnidad empty) or a component
// list (Codigo the component's article code, IdUnidad its unit, Cantidad per
// unit of the article). The texts are fixed-width: Asigna fills them with
// blanks or cuts them; an element not yet filled holds NUL characters and 0,
// which callers skip (NormalizaSerieLote of its texts is empty).
struct ItemCantidad {
    static constexpr int kAnchoCodigo = 25;
    static constexpr int kAnchoUnidad = 4;
    std::string Codigo = std::string(kAnchoCodigo, '\0');
    std::string IdUnidad = std::string(kAnchoUnidad, '\0');
    double Cantidad = 0;
    void Asigna(const std::string& codigo, const std::string& unidad, double cantidad);
};

// A quantity column: a number as it is, a text read by the utility library's
// rules (either decimal sign), a Null as 0.
double CantidadDe(const ado::Field& campo);

// The counted items of the voucher's control totals: Campo the key, Valor the
// quantity. Sized and filled by the control totals.
extern std::vector<session::ParCampoValor> gItemsContados;

// Spreads `Cantidad` over the article's lots with stock in the deposit, lowest
// lot first: one element per lot drawn, the last one drawn only up to the
// quantity. When the lots end at or before the quantity an unfilled element
// follows them, and a shortfall adds an element without lot for the rest. A
// quantity of 0 or less goes whole to the lowest lot. True when a lot has
// stock; the deposit "ELDELGRID" (each line names its own) gives false and
// leaves the list alone. Errors go to the error box under "ArticuloTieneLotes".
bool ArticuloTieneLotes(const std::string& IdArticulo, const std::string& IdDeposito, std::vector<ItemCantidad>& Lotes,
                        double Cantidad);

// True when the article has components; unless SoloVerifica the list holds
// them followed by one unfilled element (with SoloVerifica only that element).
// Errors go to the error box under "IdArticuloTieneInsumos".
bool IdArticuloTieneInsumos(const std::string& IdArticulo, std::vector<ItemCantidad>& Insumos, bool SoloVerifica);

// The dispatch of a lot: its ControladoPor, and its IdOrigen when the dispatch
// has a Descripcion; each output keeps what it held when the dispatch gives no
// value. Errors reach the caller.
void DatosDespachoLote(const std::string& NroLote, std::string& ControladoPor, std::string& IdOrigen);

// The text without NUL characters, code-255 marks and line feeds, trimmed.
std::string NormalizaSerieLote(const ado::Value& Texto);

// A counted item's key without code-255 marks and NULs, trimmed.
std::string ClaveContada(const std::string& Campo);

// The index of the first counted item whose key (without code-255 marks and
// NULs, trimmed) equals the trimmed key, letter case ignored; -1 when none.
int32_t IndiceItemContado(const std::string& Clave);

// `Cantidad` in `Unidad` converted into `UnidadEquiv`, to four decimals; 0 for
// 0 and when the units have no equivalence; unchanged for the same unit. A
// blank Unidad is the article's own, written back. A division by a zero
// coefficient raises error 11.
double ConvierteCantidadUnidad(const std::string& IdArticulo, std::string& Unidad, double Cantidad,
                               const std::string& UnidadEquiv);
// `Cantidad` in `UnidadEquiv` converted back into `Unidad`, not rounded; 0 for
// 0; unchanged for the same unit and when the units have no equivalence.
double ConvierteCantidadUnidadInversa(const std::string& IdArticulo, std::string& Unidad, double Cantidad,
                                      const std::string& UnidadEquiv);

// The article's balance in the unit, in the deposit or (blank deposit) over
// every deposit; 0 without a balance. With gUsaStockUDKG the balance in units
// of STK_STOCK_UDKG, whatever the unit. A blank article leaves Stock as it
// was. Errors go to the error box under "ControlStock".
void ControlStock(const std::string& IdDeposito, const std::string& IdArticulo, const std::string& Unidad,
                  double& Stock);

}  // namespace vouchers::numeracion
