/*
 * Turns the instalments typed into a plan and works out the surcharge that goes with it.
 * CuotasTipeadas yields the count that EligePlan looks for; the percentage is then passed in by
 * the caller and goes through RecargoSobre, for the whole total or for a part payment. Nothing is
 * kept between calls.
 */
#include "vouchers/dialogs/instalment_plan.h"

#include "items/services/number_reader.h"
#include "items/services/rounding.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace vouchers::cuotas {

using ado::Currency;

std::optional<long> CuotasTipeadas(const std::string& texto) {
    const std::optional<Currency> v = items::LeeImporte(texto);
    if (!v || *v > Currency::FromInt(32767) || *v < Currency::FromInt(-32768)) return std::nullopt;
    // Raw carries the currency's scale, so dividing the rounded value by kScale leaves the whole
    // number.
    return static_cast<long>(items::RedondeoPar(*v, 0).Raw() / Currency::kScale);
}

// The order of the list decides, not the closest fit: for 4 instalments, plans of 3, 12 and 6 give
// place 1.
std::optional<size_t> EligePlan(const std::vector<std::string>& planes, long cuotas) {
    for (size_t i = 0; i < planes.size(); ++i) {
        if (platform::text::Trim(planes[i]).empty()) continue;
        if (platform::suite::gUtilGeneral().ConvierteEntero(planes[i]) >= cuotas) return i;
    }
    return std::nullopt;
}

Currency RecargoSobre(const Currency& base, const Currency& porcentaje) {
    // The product of the amounts, divided in double precision.
    return session::RedondeoImporte(Currency::FromDouble((base * porcentaje).ToDouble() / 100.0), -1);
}

Recargo RecargoDelPlan(const Currency& totalTarjeta, const Currency& percepciones, bool percepcionFuera,
                       const Currency& porcentaje) {
    const Currency base = percepcionFuera ? totalTarjeta - percepciones : totalTarjeta;
    const Currency recargo = RecargoSobre(base, porcentaje);
    return {recargo, totalTarjeta + recargo};
}

// With a total of 1000, perceptions of 100 left out and 10 percent, the surcharge is 90. More than
// 1090 is refused; 500 is below 990 and carries 50; from 990 to 1090 no new surcharge is returned.
ImportePagado ChequeaImportePagado(const Currency& importe, const Currency& recargo, const Currency& totalTarjeta,
                                   const Currency& percepciones, const Currency& porcentaje) {
    if (importe <= Currency()) return {"Debe ingresar un valor mayor a cero!!!", std::nullopt};
    if (importe > recargo + totalTarjeta)
        return {"Importe Incorrecto, no puede superar el total mas recargos", std::nullopt};
    // Less than the whole: the surcharge is taken on the amount typed.
    if (items::RedondeoPar(importe, 2) < items::RedondeoPar(recargo + (totalTarjeta - percepciones), 2))
        return {{}, RecargoSobre(importe, porcentaje)};
    return {};
}

}  // namespace vouchers::cuotas
