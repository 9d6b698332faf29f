// The retail window's price chain without the window: the date window of
// discounts 4 to 6, the recalculation of the supplier's list price with its
// discounts, surcharges, freight, insurance and internal taxes into the cost,
// then the policy's class coefficients or its formulas (RecalculaPrecios);
// the margin of the sale class (RecalculaUtilidad) and the sale-class price
// from that margin (the UTILIDAD field).
#pragma once

#include <optional>
#include <string>

#include "items/forms/price_fields.h"
#include "items/window/price_policy.h"
#include "platform/ado/value.h"

namespace items::ventana {

// Discounts 4 to 6 apply: both dates empty, or both dates with
// desde <= hoy <= hasta. One date alone, or a text that is not a date, does not.
bool VigenciaDescuentos(const std::string& desde, const std::string& hasta, const ado::DateTime& hoy);

// What one run of the recalculation leaves for the window.
struct ResultadoRecalculo {
    bool hayError = false;                // a formula was refused: every field written is back
    std::string mensaje;                  // the refusal, for the operator
    ado::Currency importeDescuento;       // list price less the net list price
    std::optional<ado::Currency> neto;    // the net price (list less discounts plus taxes); none without a list class
    std::string textoNeto;                // the net price as the label shows it
};

// RecalculaPrecios over the fields, in this order: the discount chain of the
// list class (`ajustes.clasePrecioListaProv`; none: no chain, no net price, no
// cost), the insurance into "Precio3" (none: "Precio3" and "PorcSeguro" "0"),
// the cost, then the policy in "PoliticaPrecios": coefficients adding up to
// other than 0 put each class above 0 at its mark-up over the cost; else the
// nine formulas, cost first (its <COSTO> the cost before the list discount,
// the discount taken off its result), each written before the next is read.
// A code without a row derives nothing. A formula refused restores the cost,
// the eight prices and "PorcSeguro".
ResultadoRecalculo RecalculaPrecios(CamposPrecios& campos, const AjustesPrecios& ajustes, const ado::DateTime& hoy,
                                    const LectorPolitica& lector = LeePoliticaPrecios);

// The margin of the sale class in percent from "COSTO" and its price (never
// a price, whatever "RespetarMKUP" says), as written into "Utilidad"; nullopt
// without a sale class or without a sale price above 0.
std::optional<std::string> MargenVenta(const CamposPrecios& campos, const AjustesPrecios& ajustes);

// The UTILIDAD field's check: the sale-class price from the cost and the
// margin, to the article decimals, written only when the margin differs from
// the one cost and price give (a margin derived from the price keeps the
// price); an empty margin writes nothing. True when written.
bool PrecioDesdeUtilidad(CamposPrecios& campos, const AjustesPrecios& ajustes);

}  // namespace items::ventana
