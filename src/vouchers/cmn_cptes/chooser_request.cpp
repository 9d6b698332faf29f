// The voucher chooser asked for a voucher of a type: the window's side of the
// voucher class's queries.
#include <memory>
#include <optional>
#include <string>

#include "database/db_dll.h"
#include "platform/vb/resume.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/dialogs/frm_cons_comprobantes.h"

namespace vouchers {

// Input and result travel through the window's own fields: type and filter go in before Mostrar,
// and the choice is read back right after it, before the window is destroyed. NroComprobante is
// cleared first, so the caller gets an empty number, not an old one, if the window sets none. An
// absent Filtro is passed as empty text.
void ClsCmnCptes::ConsultaComprobante(std::string& TC, std::string& NroComprobante,
                                      const std::optional<std::string>& Filtro, std::string& IdComplemento,
                                      std::string& Proveedor) {
    auto& db = database::gDBPrincipal();
    std::unique_ptr<FrmConsComprobantes> frm;
    vb::RunSteps(
        {
            [&] { frm = std::make_unique<FrmConsComprobantes>(); },
            [&] { frm->TC = TC; },
            [&] { frm->Filtro = Filtro.value_or(std::string()); },
            [&] { frm->NroComprobante.clear(); },
            [&] { frm->Mostrar(); },
            [&] { NroComprobante = frm->NroComprobante; },
            [&] { IdComplemento = frm->IdComplemento; },
            [&] { Proveedor = frm->Proveedor; },
            [&] { frm.reset(); },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "ConsultaComprobante"); });
}

}  // namespace vouchers
