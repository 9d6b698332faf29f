// The voucher class's state at creation and its grid helper.
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

using platform::text::IEquals;
using platform::text::Trim;

ClsCmnCptes::ClsCmnCptes() {
    entregadoMostrador_ = IEquals(session::Cfg("entregado_mostrador"), "SI");
    porcentajeIVA_ = platform::suite::gUtilGeneral().ConvierteMoneda(session::Cfg("PIVA")).ToDouble();
}

bool ClsCmnCptes::ExisteEnGrid(const platform::ui::FlexGrid& grilla, const std::string& codigo) const {
    const std::string buscado = Trim(codigo);
    for (int r = 0; r < grilla.Rows(); ++r)
        if (IEquals(Trim(grilla.TextMatrix(r, 0)), buscado)) return true;
    return false;
}

}  // namespace vouchers
