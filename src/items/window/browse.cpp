// The browse tab of the standard window (the paged grid laid over the last
// tab of SSTab1) and what the window does on a change of either tab strip.
#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/resume.h"

namespace items::ventana {

namespace {
constexpr int kTabInsumos = 4;
constexpr int kTabPlanilla = 5;
}  // namespace

void FrmMA_Articulos::SSTab1_Click() {
    vb::RunStepsResumeNext({
        [&] { BvDbGrid1->setVisible(false); },
        [&] {
            if (SSTab1->currentIndex() != kTabInsumos) return;
            UtilBriv1->SetConsultaEnabled(true);
            MSFlexGrid2->setFocus();
        },
        [&] {
            if (SSTab1->currentIndex() != kTabPlanilla) return;
            // The grid sits in the browse tab's layout, which keeps it over the
            // whole tab area.
            BvDbGrid1->setVisible(true);
            BvDbGrid1->raise();
            // A failing property or load ends the load only.
            vb::ResumeNext([&] { CargaTabArti(); });
        },
    });
}

void FrmMA_Articulos::SSTab2_Click() {
    vb::RunStepsResumeNext({
        [&] {
            if (SSTab2->currentIndex() == 0)
                if (QWidget* c = Campo("DESCRIPCION")) c->setFocus();
        },
        [&] {
            if (SSTab2->currentIndex() != 1) return;
            QWidget* costo = Campo("COSTO");
            if (costo && costo->isEnabled())
                costo->setFocus();
            else if (QWidget* imp = Campo("Impuestos"))
                imp->setFocus();
        },
        [&] {
            if (SSTab2->currentIndex() == 1) RecalculaUtilidades();
        },
        [&] {
            if (SSTab2->currentIndex() == 2)
                if (QWidget* c = Campo("UD_CPRA")) c->setFocus();
        },
    });
}

void FrmMA_Articulos::CargaTabArti() {
    // Loaded once: more than a header and one item means it was loaded before.
    if (BvDbGrid1->MsFlexGrid->Rows() > 2) return;
    BvDbGrid1->SetPrimaryKey("Articulo");
    BvDbGrid1->SetPageSize(5000L);
    BvDbGrid1->Setsql("SELECT * FROM vt_pl_articulos  with(nolock) ");
    BvDbGrid1->pColorIntercalado = true;
    BvDbGrid1->SetColumnas(true);
    BvDbGrid1->LoadBvDBGrid();
}

void FrmMA_Articulos::EDITAR() {
    vb::RunStepsResumeNext({
        [&] { SSTab1->setCurrentIndex(0); },
        [&] {
            const auto& g = *BvDbGrid1->MsFlexGrid;
            PonTextoControl(txtFields[0], g.TextMatrix(g.Row(), 1));
        },
        [&] { CampoValida(txtFields[0]); },
        [&] { txtFields[1]->setFocus(); },
    });
}

void FrmMA_Articulos::BvDbGrid1_MsFlexGridDblClick() { EDITAR(); }

void FrmMA_Articulos::BvDbGrid1_MSFlexGridKeyPress(int& KeyAscii) {
    if (KeyAscii == 13) EDITAR();
}

}  // namespace items::ventana
