// The voucher class's state at creation and its grid helper.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

using platform::text::IEquals;
using platform::text::Trim;

// Turns the stored settings into the class's starting state and answers whether a code already
// stands in a grid. The constructor reads each setting once, so a later change to one does not
// reach an existing object. The length helper rounds the setting's text and keeps the result
// between 1 and 32767, with 100 for zero or less.
int16_t LargoDeDescripcion(const std::string& valor) {
    // Halves go to the even neighbour (the default rounding mode).
    const double n = std::nearbyint(platform::suite::LecturaNumerica(valor));
    // Text that reads as 0.5 rounds to 0 and so gives 100 as well.
    if (n <= 0) return 100;
    // The cap comes before the cast so that the value fits an int16_t.
    if (n > 32767) return 32767;
    return static_cast<int16_t>(n);
}

ClsCmnCptes::ClsCmnCptes() {
    auto& util = platform::suite::gUtilGeneral();
    porcentajeIVA_ = util.ConvierteMoneda(session::Cfg("PIVA")).ToDouble();
    porcentajeIVARecargo_ = util.ConvierteMoneda(session::Cfg("PIVARec")).ToDouble();
    asientosXStock_ = session::CfgSi("AsientosXStock");
    entregadoMostrador_ = session::CfgSi("entregado_mostrador");
    gLenDesc = LargoDeDescripcion(session::Cfg("LenDescripcion"));
}

bool ClsCmnCptes::ExisteEnGrid(const platform::ui::GrillaCeldas& grilla, const std::string& codigo) const {
    const std::string buscado = Trim(codigo);
    // Row 0 is compared too, and a blank code matches the first blank row.
    for (int r = 0; r < grilla.Rows(); ++r)
        if (IEquals(Trim(grilla.TextMatrix(r, 0)), buscado)) return true;
    return false;
}

}  // namespace vouchers
