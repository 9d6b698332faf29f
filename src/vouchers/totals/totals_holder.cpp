#include "vouchers/totals/totals_holder.h"

#include "vouchers/totals/totals_holder_form.h"
#include "platform/vb/error.h"

namespace vouchers {

void FrmMvVentasTotales::pTotalExacto(const ado::Currency&) {
    throw vb::Error(vb::err::kNoSuchMember, "Object doesn't support this property or method");
}

CreacionTotales& CreaFrmMvVentasTotales() {
    static CreacionTotales hook;
    return hook;
}

std::unique_ptr<FrmMvVentasTotales> NuevoFrmMvVentasTotales() {
    if (const CreacionTotales& hook = CreaFrmMvVentasTotales()) return hook();
    return std::make_unique<FormularioTotales>();
}

}  // namespace vouchers
