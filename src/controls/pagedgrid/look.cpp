// BvDbGrid's look: the inner grid's fixed flat style and the painting of a row.
#include "controls/pagedgrid/bv_db_grid.h"
#include "platform/vb/resume.h"

namespace controls::pagedgrid {

using platform::ui::ColorRGB;

// The cell setters work on the grid's current cell, so the header loop moves it along row 0 and it
// ends at row 0, column 0, wherever it stood before. The loop covers the columns present at the
// time of the call; columns added later don't get the header format from here.
void BvDbGrid::ConfigurarFlexGridModern() {
    auto& g = *MSFlexGrid1;
    g.SetAppearance(0);
    g.SetBorderStyle(0);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSize(9);
    g.setFont(f);
    g.SetGridLines(1);
    g.SetGridLinesFixed(1);
    g.SetGridColor(ColorRGB(220, 220, 220));
    g.SetGridColorFixed(ColorRGB(180, 180, 180));
    g.SetBackColor(ColorRGB(250, 250, 250));
    g.SetBackColorFixed(ColorRGB(230, 230, 230));
    g.SetForeColorFixed(platform::ui::vbBlack);
    // The header row: bold, centred.
    g.SetRow(0);
    g.SetCol(0);
    g.SetColSel(g.Cols() - 1);
    for (int c = 0; c < g.Cols(); ++c) {
        g.SetCol(c);
        g.SetCellFontBold(true);
        g.SetCellAlignment(4);
    }
    g.SetCol(0);
    g.SetSelectionMode(0);
    g.SetBackColorSel(g.BackColor());
    g.SetForeColorSel(g.ForeColor());
    g.SetFocusRect(0);
    g.SetHighLight(1);
    g.SetRowHeightMin(300);
    g.SetSelectionMode(0);
    g.SetHighLight(1);
    // Set after the grid's own colours were given to the selection above, so these values are the
    // ones that hold.
    g.SetBackColorSel(ColorRGB(200, 220, 255));
    g.SetForeColorSel(platform::ui::vbBlack);
}

// Column 0 is left as it is. The current cell is not put back: it ends on Fila in the last column.
void BvDbGrid::PintarFila(int Fila) {
    auto& g = *MSFlexGrid1;
    g.SetRedraw(false);
    for (int c = 1; c < g.Cols(); ++c) {
        g.SetRow(Fila);
        g.SetCol(c);
        g.SetCellBackColor(0xC0C0C0);
    }
    g.SetRedraw(true);
}

void BvDbGrid::DespintarFila(int Fila) {
    auto& g = *MSFlexGrid1;
    // Each step is guarded by itself, so a failure on one cell neither stops the remaining cells
    // nor skips the last step, which turns redrawing on again.
    vb::ResumeNext([&] { g.SetRedraw(false); });
    for (int c = 1; c < g.Cols(); ++c) {
        vb::ResumeNext([&] { g.SetRow(Fila); });
        vb::ResumeNext([&] { g.SetCol(c); });
        vb::ResumeNext([&] { g.SetCellBackColor(0xFFFFFF); });
    }
    vb::ResumeNext([&] { g.SetRedraw(true); });
}

}  // namespace controls::pagedgrid
