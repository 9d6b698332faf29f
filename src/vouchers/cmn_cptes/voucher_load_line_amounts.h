// The article line's unit coefficient, amounts and final prices: plain rules
// over the stored line, the header and the cells earlier stages wrote, and
// the stage that writes them into the grid's last row.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ado/value.h"
#include "vouchers/cmn_cptes/voucher_load_lines.h"

namespace vouchers::carga {

// ---- Unit coefficient and amounts ----

struct DatosUnidadYMontos {
    bool EsSistemaCompras = false;
    bool ConvertirMoneda = false;
    // The stored line, raw.
    ado::Value PorcDto, Equiv_UDBase, IdUnidadBase, IdUnidad, CantidadUd, Cantidad, Presentacion;
    ado::Value Costo, Importe_S_IVA, Impuestos, iTc, Total;
    ado::Value Cotizacion;  // the header's, raw
    // Columns 5 (unit), 8 (quantity) and 30 (unit price with IVA) as the row holds them.
    std::string Col5, Col8, Col30;
};

// The article's current cost in the item view ("" when it is not there).
using CostoActual = std::function<std::string()>;

// Columns 14, 10, 77, 44, 63, then 41, 20, 43, 96 and 18. A Null operand in
// a product leaves its cell empty; a column 30 or 8 that is not a number
// raises error 13. The current cost is asked for a purchase without
// conversion only.
Celdas UnidadYMontos(const DatosUnidadYMontos& d, const CostoActual& costo);

// ---- Sale-list IVA flag and final prices ----

struct DatosPreciosFinales : ContextoLinea {
    bool PreciosFinales = false;
    // The stored line, raw.
    ado::Value idLista, Importe, Importe_S_IVA, Total, TotalFinal, Cantidad, PorcDto;
};

// Whether the line's sale list holds prices with IVA: nullopt when the list
// has no row for the article, else its CONIVA (Null reads false).
using ListaConIva = std::function<std::optional<bool>()>;

// Columns 29, 18 and 17 for a sales line loaded without conversion. The list
// is asked only when the line has one. A zero or Null quantity in a quotient
// leaves column 17 as it was; a Null PorcDto counts as 0.
Celdas PreciosFinalesDeLinea(const DatosPreciosFinales& d, const ListaConIva& lista);

// "SELECT CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = … AND
// IDLISTA = … AND TIPOLISTA = 'V'", the list fitted to 4 characters.
std::string SentenciaListaConIva(const std::string& IdArticulo, const std::string& idLista);

// ---- Lot, series, control and origin ----

struct DatosLote : ContextoLinea {
    bool EsSistemaCompras = false;
    // The stored line, raw.
    ado::Value Nro_Lote, Nro_Serie, ControladoPor, IdOrigen;
    std::string Col49;  // the perishable flag as the row holds it
};

// The lot the stock movements of the stored voucher recorded for the article.
using LoteDeMovimiento = std::function<std::string()>;

// Columns 24, 25, 40 and 39; nothing for an order. The movements are asked
// for a perishable article of a purchase whose line has no lot.
Celdas LoteSerieYOrigen(const DatosLote& d, const LoteDeMovimiento& lote);

// The condition the movements are read by: " TC = … AND IDCOMPROBANTE = …".
std::string CondicionLoteDeMovimiento(const std::string& TC, const std::string& SucNroLetra);

// ---- Exemption, IVA rate, final total and purchase columns ----

struct DatosTotales : ContextoLinea {
    bool EsSistemaCompras = false;
    bool ConvertirMoneda = false;
    bool PreciosFinales = false;
    bool EntregadoMostrador = false;  // the class's counter-delivery flag
    // The stored line and the header's rate, raw.
    ado::Value Exento, EntregadoMOstrador, AlicIVA, Precio_Lista, Total, CodigoArtProveedor, Cotizacion;
    // Columns 8, 18, 43 and 96 as the row holds them.
    std::string Col8, Col18, Col43, Col96;
};

// Columns 19, then 9, 36 and 21 (sales) or 82, 21, 78, 117 and 118
// (purchases). A quantity that is no number raises error 13. A stored FCC's
// own total is converted like the rest of the row when conversion is asked.
Celdas ExencionYTotales(const DatosTotales& d);

// ---- The stages ----

// The unit coefficient and amounts, then (sales without conversion) the
// sale-list flag and the final prices, into the grid's last row.
void UnidadMontosYPreciosFinales(EstadoCarga& s);

// The lot, series, control and origin, then the exemption and totals.
void LoteYTotales(EstadoCarga& s);

}  // namespace vouchers::carga
