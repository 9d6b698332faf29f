/*
 * Interprets an article's origin text as flags and inverts a stored unit equivalence; each
 * function works from its arguments alone and keeps no state.
 */
#include "items/window/record_load_logic.h"

#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;

bool EsExentoLey(const std::string& procedencia) { return IEquals(procedencia, "EXENTO LEY"); }
bool EsProduccion(const std::string& procedencia) { return IEquals(procedencia, "PRODUCCION"); }

std::string CoeficienteInverso(const std::string& guardado, char separadorDecimal) {
    const ado::Currency valor = platform::suite::gUtilGeneral().ConvierteMoneda(guardado);
    // Also keeps a zero divisor away from the division below.
    if (valor <= ado::Currency()) return {};
    return (ado::Currency::FromInt(1) / valor).Round(4).ToString(separadorDecimal);
}

}  // namespace items::ventana
