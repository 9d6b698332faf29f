// The voucher window's side of the line checks: the current line written into
// the status bar's panels.
#include <QLabel>
#include <QString>

#include <cstdint>
#include <string>

#include "platform/ui/cell_table.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/window_setup.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

using platform::ui::GrillaCeldas;

// Writes the current line of a grid into the status bar. The text comes from DetalleDeLinea and
// StockDeLinea, and MuestraDetalle puts the detail into a numbered panel. Tasks and other concepts
// use panel 4, while articles take the caller's panel and add the stock.
void ClsCmnCptes::MuestraDetalleTareas(GrillaCeldas& MSFlexGrid1, session::BarraEstado& StatB) {
    MuestraDetalle(DetalleDeLinea(MSFlexGrid1), StatB, 4);
}

void ClsCmnCptes::MuestraDetalleArticulos(GrillaCeldas& MSFlexGrid2, session::BarraEstado& StatB, int32_t Columna) {
    // Two separate steps, so a missing detail panel, which raises an error in MuestraDetalle, does
    // not keep the stock from being shown.
    vb::RunStepsResumeNext({
        [&] { MuestraDetalle(DetalleDeLinea(MSFlexGrid2), StatB, Columna); },
        [&] {
            QLabel* panel = StatB.Panel(QStringLiteral("Stock"));
            // The stock panel is optional, unlike the detail one.
            if (!panel) return;
            panel->setText(QString::fromStdString(StockDeLinea(MSFlexGrid2)));
        },
    });
}

void ClsCmnCptes::MuestraDetalleOtrosConceptos(GrillaCeldas& MSFlexGrid3, session::BarraEstado& StatB) {
    MuestraDetalle(DetalleDeLinea(MSFlexGrid3, false), StatB, 4);
}

void ClsCmnCptes::MuestraDetalle(const std::string& Detalle, session::BarraEstado& StatB, int32_t Columna) {
    QLabel* panel = StatB.Panel(Columna);
    if (!panel) throw vb::Error(35600, "Index out of bounds");
    panel->setText(QString::fromStdString(Detalle));
}

}  // namespace vouchers
