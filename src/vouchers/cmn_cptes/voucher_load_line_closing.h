// The article line's quantity to apply, voucher number and timber measures,
// the line's closing (packages, proforma and exemption flags, order cost),
// and the measure columns of an articles-grid row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ado/value.h"
#include "vouchers/cmn_cptes/voucher_load_lines.h"

namespace platform::ui {
class GrillaCeldas;
}

namespace vouchers::carga {

// ---- Quantity to apply, voucher number and timber measures ----

struct DatosMedidas : ContextoLinea {
    bool EsSistemaCompras = false;
    bool ConvertirMoneda = false;
    bool Maderera = false;    // gMaderera
    std::string MadTiras;     // gMadTiras
    std::string SucNroLetra;  // the stored voucher's number
    double Aplicada = 0, Pendiente = 0;
    // The stored line and the header's rate, raw.
    ado::Value Cantidad, Espesor, ancho, Equiv_UDBase, Ud_Pr, Importe_Ud, Cotizacion;
    std::string Col5;  // the row's unit
};

struct Medidas {
    Celdas celdas;
    std::vector<int> ocultas;  // columns whose text is painted white
    bool Maderera = false;     // the timber block ran: the line may merge
};

// The article's PIDEMEDIDAS as the item view holds it ("" when not there).
using PideMedidas = std::function<std::string()>;

// Columns 26 and 72, then in timber mode for sales 86, 3, 4, 10, 15 and 16
// and the cells to hide. A Null operand leaves its cell empty.
Medidas AplicarNumeroYMedidas(const DatosMedidas& d, const PideMedidas& pide);

// The white a hidden cell's text is painted.
inline constexpr long kBlanco = 16777215;

// ---- The line's closing ----

struct DatosCierre : ContextoLinea {
    bool esModificacion = false;
    bool NoConvertirBLaKG = false;
    bool PideBultosAPP = false;
    bool ArticuloEncontrado = false;
    std::string UnidadKG;  // gUnidadMedidaKG
    // The stored line and the header, raw.
    ado::Value TCLinea, IdUnidadBase, IdUnidad, Equiv_UDBase, Cant_BL, CANT_KG, CANT_M3, CondicionIva;
    // The article's abbreviated description and origin class.
    std::string DescripAbrev, Procedencia;
    std::string Col41;  // the row's cost
    // A line merged into an earlier row adds its packages, kilograms and
    // cubic metres to what that row held.
    bool Agrupada = false;
    std::string Previo66, Previo67, Previo65;
};

struct Cierre {
    Celdas antes;    // before the measure columns are worked out
    Celdas despues;  // after them
};

// The article's current cost in the item view ("" when it is not there).
using CostoVigente = std::function<std::string()>;

// Columns 66, 67, 65, 19, 36 and 41, then (packages asked) 66 again. The
// proforma and exemption flags need the article found.
Cierre CierreDeLinea(const DatosCierre& d, const CostoVigente& costo);

// ---- Timber merge ----

// Folds the grid's last row into the first earlier row of the same board
// (code, unit, thickness, width and price per unit of measure; "*" never):
// pieces, equivalent quantities and totals added, length, unit price and the
// per-unit cost, taxes and ITC weighted by the pieces; the last row goes.
// Answers the row the line went into, 0 when none (also when the pieces add
// up to 0).
int AgrupaLineaMaderera(platform::ui::GrillaCeldas& g);

// ---- Measure columns ----

struct FilaMedidas {
    std::string Col0, Col5, Col8, Col11, Col12, Col97;
};

// Converts a quantity of the article from a unit into another.
using Conversion = std::function<double(const std::string& articulo, const std::string& unidad, double cantidad,
                                        const std::string& destino)>;

// Columns 66 (not for an article asking for an equivalent quantity), 65 and
// 67 of a row from its quantities and the package, cubic-metre and kilogram
// units.
Celdas CantidadesDeMedida(const FilaMedidas& f, const std::string& BL, const std::string& M3,
                          const std::string& KG, const Conversion& convierte);

}  // namespace vouchers::carga

namespace vouchers {
// The measure columns of the grid's current row.
void ConvierteCantidadesGrilla(platform::ui::GrillaCeldas& grid);
}  // namespace vouchers

namespace vouchers::carga {
struct EstadoCarga;
// The quantity to apply, the number and the timber measures, then the line's
// closing, on the row the line ended in.
void AplicarMedidasYCierre(EstadoCarga& s);
}  // namespace vouchers::carga
