// frmPlanillaDatos: layout, load and resize.
#include "controls/pagedgrid/frm_planilla_datos.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include "controls/commandbar/property_bag.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "platform/ui/twips.h"
#include "platform/vb/resume.h"
#include "session/theme.h"

namespace controls::pagedgrid {

using platform::ui::PixelsToTwips;
using platform::ui::TwipsToPixels;

// Qt::Window keeps this a window of its own even with a parent. The grid is a child, so Qt deletes
// it along with the window.
frmPlanillaDatos::frmPlanillaDatos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmPlanillaDatos");
    setWindowTitle(QStringLiteral("Planilla de Datos"));
    resize(TwipsToPixels(11430), TwipsToPixels(6690));
    BvDbGrid1 = new BvDbGrid(this);
    BvDbGrid1->setObjectName("BvDbGrid1");
    // The grid's stored design in this window.
    PropertyBag diseno;
    // These are starting values: Form_Load later replaces the key, the page size (4000 becomes
    // 2000) and the Columnas setting.
    diseno.WriteProperty("PrimaryKey", ado::Value("ID"));
    diseno.WriteProperty("PageSize", ado::Value(static_cast<int64_t>(4000)));
    diseno.WriteProperty("AnchoColFijo", ado::Value(false));
    diseno.WriteProperty("Columnas", ado::Value(false));
    diseno.WriteProperty("OcultarOrdenar", ado::Value(false));
    diseno.WriteProperty("OrdenSent", ado::Value(static_cast<int64_t>(0)));
    diseno.WriteProperty("FormatDate", ado::Value(static_cast<int64_t>(103)));
    BvDbGrid1->ReadProperties(diseno);
    BvDbGrid1->setGeometry(0, 0, TwipsToPixels(11415), TwipsToPixels(6735));
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

// Runs once, so `sql` and `PrimaryKey` must be set before the first show; changing them later does
// not reload the grid. The flag is raised before the steps, so a call made during the load returns
// at once.
void frmPlanillaDatos::Form_Load() {
    if (cargado_) return;
    cargado_ = true;
    // Each step stands alone, so a failed one does not stop those after it. The order matters: the
    // key, page size, statement and connection must be in place before LoadBvDBGrid.
    vb::RunStepsResumeNext({
        [&] { BvDbGrid1->pColorIntercalado = true; },
        [&] { BvDbGrid1->SetColumnas(true); },
        [&] { BvDbGrid1->SetPrimaryKey(PrimaryKey); },
        [&] { BvDbGrid1->SetPageSize(2000L); },
        [&] { BvDbGrid1->Setsql(sql); },
        [&] { BvDbGrid1->pConnString = database::gDBPrincipal().gConnString; },
        [&] { BvDbGrid1->LoadBvDBGrid(); },
        [&] { session::AplicarSkin(*this, true, -1); },
    });
}

// Loads before the base class handles the event. Hiding and showing the window again does not load
// anew.
void frmPlanillaDatos::showEvent(QShowEvent* evento) {
    Form_Load();
    QWidget::showEvent(evento);
}

// The grid follows the window's outer size, less 100 twips each way.
void frmPlanillaDatos::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // frameGeometry takes in the title bar and borders, unlike size().
    const QSize exterior = frameGeometry().size();
    vb::RunStepsResumeNext({
        [&] {
            // At 15 twips per pixel, an outer width of 1000 pixels gives 15000 - 100 = 14900 twips
            // for the grid.
            const long w = static_cast<long>(PixelsToTwips(exterior.width())) - 100;
            // Below 100 twips the error abandons this step only: the grid keeps its width and the
            // height is still adjusted.
            if (w < 0) throw vb::Error(380, "Invalid property value");
            BvDbGrid1->resize(TwipsToPixels(static_cast<double>(w)), BvDbGrid1->height());
        },
        [&] {
            const long h = static_cast<long>(PixelsToTwips(exterior.height())) - 100;
            if (h < 0) throw vb::Error(380, "Invalid property value");
            // Reads the width the step above has just set, so the two changes add up.
            BvDbGrid1->resize(BvDbGrid1->width(), TwipsToPixels(static_cast<double>(h)));
        },
    });
}

}  // namespace controls::pagedgrid
