#include "items/window/record_load_logic.h"

#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::UCase;

bool EsExentoLey(const std::string& procedencia) { return IEquals(procedencia, "EXENTO LEY"); }
bool EsProduccion(const std::string& procedencia) { return IEquals(procedencia, "PRODUCCION"); }

int IndiceSexo(const std::string& clave) {
    const std::string c = UCase(clave);
    if (c == "H" || c == "D") return 0;
    if (c == "M" || c == "I") return 1;
    if (c == "U") return 2;
    if (c == "J") return 3;
    if (c == "O") return 4;
    return 0;
}

std::string CoeficienteInverso(const std::string& guardado, char separadorDecimal) {
    std::string texto = guardado;
    const ado::Currency valor = platform::suite::gUtilGeneral().ConvierteMoneda(texto);
    if (valor <= ado::Currency()) return {};
    return (ado::Currency::FromInt(1) / valor).Round(4).ToString(separadorDecimal);
}

}  // namespace items::ventana
