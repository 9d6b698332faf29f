// The instalments dialog's rules without the dialog: the plan chosen for the
// instalments typed and the surcharge it carries. FrmCuotas shows and asks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace vouchers::cuotas {

// The instalments typed, as a whole number (halves to the even number);
// nothing when the text is no number or no count of instalments.
std::optional<long> CuotasTipeadas(const std::string& texto);

// The first plan (its place among `planes`, the instalments each offers as
// shown) of at least `cuotas` instalments; a blank plan offers none.
std::optional<size_t> EligePlan(const std::vector<std::string>& planes, long cuotas);

// base × porcentaje / 100 at the configured decimals (ties to the even digit).
ado::Currency RecargoSobre(const ado::Currency& base, const ado::Currency& porcentaje);

struct Recargo {
    ado::Currency recargo;  // the surcharge
    ado::Currency importe;  // the amount to pay: the card total plus the surcharge
};
// The plan's surcharge on the card total, without the perceptions when they
// stay out of the plan's base.
Recargo RecargoDelPlan(const ado::Currency& totalTarjeta, const ado::Currency& percepciones, bool percepcionFuera,
                       const ado::Currency& porcentaje);

// An amount to pay typed: what is wrong with it, or the surcharge it leaves.
struct ImportePagado {
    std::string error;                     // the refusal's message; empty when it passes
    std::optional<ado::Currency> recargo;  // a part paid: the surcharge on the amount typed
};
ImportePagado ChequeaImportePagado(const ado::Currency& importe, const ado::Currency& recargo,
                                   const ado::Currency& totalTarjeta, const ado::Currency& percepciones,
                                   const ado::Currency& porcentaje);

}  // namespace vouchers::cuotas
