/*
 * Checks that the article is stored, then builds the variants window, hands it the item window's
 * texts and shows it modally. The check and the opening are separate runs of steps, joined by the
 * `guardado` flag.
 */
#include "items/variants/variants_opener.h"

#include <memory>

#include "items/variants/frm_art_talles.h"
#include "items/variants/variant_records.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace items::variantes {

namespace ui = platform::ui;
using platform::text::Trim;

void AbreVariantes(QWidget* Dueno, const std::string& CodigoCampo, const std::string& DescripcionCampo,
                   const std::function<bool()>& UsaProcedenciaComoId) {
    bool guardado = false;
    std::unique_ptr<FrmArtTalles> w;
    vb::RunStepsResumeNext({
        [&] {
            std::string codigo = Trim(CodigoCampo);
            ado::Recordset rs = ado::Recordset::Nothing();
            guardado = !codigo.empty() && BuscaArticuloPorCodigo(codigo, rs);
            if (!guardado)
                ui::MsgBox("Debe grabar el articulo para poder ingresar al detalle.", ui::vbInformation, "Aviso");
        },
    });
    // The flag starts as false, so a check that fails with an error also ends here, without the
    // box.
    if (!guardado) return;
    vb::RunStepsResumeNext({
        [&] { w = std::make_unique<FrmArtTalles>(Dueno); },
        [&] { w->pLados = session::CfgSi("SincronizaPrecios", "DATOS"); },
        [&] {
            w->pCodArtPadre = CodigoCampo;
            w->pDescPadre = DescripcionCampo;
            w->UsaProcedenciaComoId = UsaProcedenciaComoId;
        },
        [&] {
            // Load and show share one step: an error in the load skips the show.
            w->Form_Load();
            ui::ShowModal(*w, "frmArtTalles");
        },
    });
}

}  // namespace items::variantes
