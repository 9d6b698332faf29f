// The standard window's own steps on a tab change: the components tab opens
// the lookup and takes the focus to its grid; the prices sub-tab focuses the
// cost (or the taxes) and recomputes the margins.
#include "controls/commandbar/util_briv.h"
#include "items/window/frm_ma_articulos.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/resume.h"

namespace items::ventana {

namespace {
constexpr int kTabInsumos = 4;
}  // namespace

void FrmMA_Articulos::PestanaElegida(int Tab) {
    if (Tab != kTabInsumos) return;
    UtilBriv1->SetConsultaEnabled(true);
    MSFlexGrid2->setFocus();
}

void FrmMA_Articulos::SubpestanaPrecios() {
    vb::RunStepsResumeNext({
        [&] {
            QWidget* costo = Campo("COSTO");
            if (CampoAbierto(costo))
                costo->setFocus();
            else if (QWidget* imp = Campo("Impuestos"))
                imp->setFocus();
        },
        [&] { RecalculaUtilidades(); },
    });
}

}  // namespace items::ventana
