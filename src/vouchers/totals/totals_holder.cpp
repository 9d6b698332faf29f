/*
 * Makes the exact-total write raise unless a holder overrides it, and keeps the one shared hook
 * for creating holders.
 */
#include "vouchers/totals/totals_holder.h"

#include "platform/vb/error.h"

namespace vouchers {

void FrmMvVentasTotales::pTotalExacto(const ado::Currency&) {
    throw vb::Error(vb::err::kNoSuchMember, "Object doesn't support this property or method");
}

CreacionTotales& CreaFrmMvVentasTotales() {
    static CreacionTotales hook;
    return hook;
}

}  // namespace vouchers
