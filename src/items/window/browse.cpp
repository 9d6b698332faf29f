// The browse tab of both item windows (the paged grid shown over the last tab
// of SSTab1) and what a window does on a change of either tab strip; each
// window adds its own steps (tabs.cpp, retail/tabs.cpp).
#include <QTabBar>

#include <algorithm>

#include "controls/pagedgrid/bv_db_grid.h"
#include "items/forms/control_utility.h"
#include "items/window/item_window_base.h"
#include "items/forms/control_utility.h"
#include "items/window/window_variant.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/vb/resume.h"

namespace items::ventana {

namespace {

// How each window loads its browse grid.
struct DisenoPlanilla {
    const char* objeto;  // key of the user's column choice; null: the grid's own
    const char* sql;
    bool anchoColFijo;
    bool avisaError;  // a failing load is shown in a box
};

const DisenoPlanilla& PlanillaDe(const VarianteVentana& v) {
    static const DisenoPlanilla estandar{nullptr, "SELECT * FROM vt_pl_articulos  with(nolock) ", false, false};
    static const DisenoPlanilla retail{"PlanArt", "SELECT * FROM vt_pl_articulos", true, true};
    return v.retail ? retail : estandar;
}

}  // namespace

void FrmArticulosBase::ConectaPestanas() {
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) { SSTab2_Click(); });
    connect(BvDbGrid1, &controls::pagedgrid::BvDbGrid::MsFlexGridDblClick, this,
            [this] { BvDbGrid1_MsFlexGridDblClick(); });
    connect(BvDbGrid1, &controls::pagedgrid::BvDbGrid::MSFlexGridKeyPress, this,
            [this](int& KeyAscii) { BvDbGrid1_MSFlexGridKeyPress(KeyAscii); });
}

// A page shown only so that a refused field can take the focus is no change
// of tab: its reactions do not run (they would check the fields again).
void FrmArticulosBase::SSTab1_Click() {
    if (enfocandoRechazo_) return;
    const int tab = SSTab1->currentIndex();
    vb::RunStepsResumeNext({
        [&] { BvDbGrid1->setVisible(false); },
        [&] { PestanaElegida(tab); },
        [&] {
            // The browse tab is the last one.
            if (tab != SSTab1->count() - 1) return;
            if (QWidget* panel = PanelBajoPlanilla()) {
                // Over the tab area and the panel below it: on the window
                // itself, out of the tab's layout.
                using platform::ui::TwipsToPixels;
                if (BvDbGrid1->parentWidget() != this) BvDbGrid1->setParent(this);
                const QPoint origen = SSTab1->mapTo(this, QPoint(0, 0));
                // Below the tab strip, which stays in sight.
                const int arriba = origen.y() + std::max(TwipsToPixels(300), SSTab1->tabBar()->height());
                const int abajo = panel->mapTo(this, QPoint(0, panel->height())).y();
                // As wide as the tabs and the panel, whichever reaches further.
                const int derecha = std::max(SSTab1->mapTo(this, QPoint(SSTab1->width(), 0)).x(),
                                             panel->mapTo(this, QPoint(panel->width(), 0)).x());
                BvDbGrid1->setGeometry(origen.x(), arriba, std::max(width() - TwipsToPixels(100), derecha - origen.x()),
                                       abajo - arriba);
            }
            // Otherwise the grid sits in the browse tab's layout, which keeps
            // it over the whole tab area.
            BvDbGrid1->setVisible(true);
            BvDbGrid1->raise();
            // A failing property or load ends the load only.
            vb::ResumeNext([&] { CargaTabArti(); });
        },
    });
}

void FrmArticulosBase::SSTab2_Click() {
    if (enfocandoRechazo_) return;
    const int tab = SSTab2->currentIndex();
    vb::RunStepsResumeNext({
        [&] {
            if (tab == 0)
                if (QWidget* c = Campo("DESCRIPCION")) c->setFocus();
        },
        [&] {
            if (tab == 1) SubpestanaPrecios();
        },
        [&] {
            if (tab == 2)
                if (QWidget* c = Campo("UD_CPRA")) c->setFocus();
        },
    });
}

void FrmArticulosBase::CargaTabArti() {
    const DisenoPlanilla& d = PlanillaDe(variante_);
    const auto carga = [&] {
        // Loaded once: more than a header and one item means it was loaded before.
        if (BvDbGrid1->MsFlexGrid->Rows() > 2) return;
        if (d.objeto) BvDbGrid1->pOnlyObjectName = d.objeto;
        BvDbGrid1->SetPrimaryKey("Articulo");
        BvDbGrid1->SetPageSize(5000L);
        BvDbGrid1->Setsql(d.sql);
        BvDbGrid1->pColorIntercalado = true;
        BvDbGrid1->SetColumnas(true);
        if (d.anchoColFijo) BvDbGrid1->SetAnchoColFijo(true);
        BvDbGrid1->LoadBvDBGrid();
    };
    if (!d.avisaError) {
        carga();
        return;
    }
    vb::RunSteps({carga}, [](const vb::ErrObject& e) -> vb::Resume {
        platform::ui::MsgBox("Error cargando Planilla: " + e.Description, platform::ui::vbCritical);
        return vb::Resume::Leave();
    });
}

void FrmArticulosBase::EDITAR() {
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

void FrmArticulosBase::BvDbGrid1_MsFlexGridDblClick() { EDITAR(); }

void FrmArticulosBase::BvDbGrid1_MSFlexGridKeyPress(int& KeyAscii) {
    if (KeyAscii == 13) EDITAR();
}

}  // namespace items::ventana
