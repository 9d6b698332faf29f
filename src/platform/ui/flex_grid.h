// FlexGrid: the suite's flex grid on a QTableView. The cells live in one flat
// table of texts held by the grid's own model (no object per cell); colours,
// bold and alignment are kept only for the cells that were given one.
// The first FixedRows rows and FixedCols columns (1 and 1 unless set) are fixed:
// drawn in the fixed colours, and the user's clicks and keys never make one of
// their cells current. Cell properties
// (CellBackColor, CellFontBold, CellAlignment) act on the current cell (Row, Col),
// as the suite's grid does. Widths and heights are in twips; colours are the
// suite's colour numbers (&HBBGGRR, or a system colour &H800000nn).
#pragma once

#include <QColor>
#include <QTableView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/cell_table.h"

namespace platform::ui {

// The suite's colour number of red, green and blue.
constexpr long ColorRGB(int r, int g, int b) { return static_cast<long>(r) + 256L * g + 65536L * b; }
// System colours: the button face, the window background.
constexpr long vbButtonFace = static_cast<long>(0x8000000F);
constexpr long vbWindowBackground = static_cast<long>(0x80000005);
constexpr long vbBlack = 0;
constexpr long vbWhite = 0xFFFFFF;
QColor ColorDeVB(long color);

class FlexGridModel;

class FlexGrid : public QTableView, public GrillaCeldas {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int Rows() const override;
    void SetRows(int n) override;  // keeps the texts of the rows that stay; at least 1
    int Cols() const override;
    void SetCols(int n);   // at least 1
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);  // 0 to Rows
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);  // 0 to Cols

    // The current cell.
    int Row() const override { return row_; }
    void SetRow(int r) override;  // out of range: vb error 30009 (invalid row)
    int Col() const override { return col_; }
    void SetCol(int c) override;  // out of range: vb error 30010 (invalid column)
    // The far corner of the selection (the current cell when nothing more is selected).
    int RowSel() const { return rowSel_; }
    void SetRowSel(int r);
    int ColSel() const { return colSel_; }
    void SetColSel(int c);

    std::string TextMatrix(int r, int c) const override;  // out of range: vb error 381
    void SetTextMatrix(int r, int c, const std::string& texto) override;
    // The object name.
    std::string Nombre() const override;
    // Cell by flat index r * Cols + c.
    std::string TextArray(int i) const;
    void SetTextArray(int i, const std::string& texto);
    // The current cell's text.
    std::string Text() const { return TextMatrix(row_, col_); }
    void SetText(const std::string& texto) { SetTextMatrix(row_, col_, texto); }

    // Adds a row at `index` (-1: at the end); `texto` fills its cells from
    // column 0, one tab-separated piece per cell. The current cell keeps its
    // row number. Out of range: vb error 30009.
    void AddItem(const std::string& texto, int index = -1);
    // Removes the row; the last row that is not fixed cannot go (vb error 30015).
    void RemoveItem(int index);
    void Refresh();

    // The first scrollable row shown at the top (never a fixed row); setting it
    // scrolls the grid.
    int TopRow() const;
    void SetTopRow(int r);
    // The current cell's place and size in twips, in the grid's own coordinates.
    long CellLeft() const;
    long CellTop() const;
    long CellWidth() const;
    long CellHeight() const;
    // The grid's own height and width in twips.
    long Height() const;
    long Width() const;

    // Replaces the whole table at once: `rows` x `cols` texts, row by row.
    void Fill(int rows, int cols, std::vector<std::string> celdas);

    long ColWidth(int c) const;
    void SetColWidth(int c, long twips);
    // Every column shown (of a width above 0) widened, where it needs it, to
    // its widest text as the grid draws it: no text is cut short.
    void AnchosAlContenido();
    long RowHeight(int r) const;

    // Of the current cell. CellBackColor -1: the grid's colour (none of its own).
    long CellBackColor() const override;
    void SetCellBackColor(long color) override;
    long CellForeColor() const override;  // -1: the grid's text colour
    void SetCellForeColor(long color) override;
    bool CellFontBold() const;
    void SetCellFontBold(bool bold);
    int CellAlignment() const;
    void SetCellAlignment(int alineacion);  // 4: centre-centre; other values: left-centre
    // What the Cell setters act on: 0 the current cell, 1 the selection.
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int v) { fillStyle_ = v; }
    // A column's alignment, for its cells without one of their own (9, the
    // default: general; drawn as the cells' values are).
    int ColAlignment(int c) const;
    void SetColAlignment(int c, int alineacion);
    // The point size of the grid's font.
    double FontSize() const;
    void SetFontSize(double puntos);
    // The colour the cell is drawn in (its own, else the grid's fixed or normal colour).
    long ColorDeCelda(int r, int c) const;
    bool NegritaDeCelda(int r, int c) const;
    // The colour the cell's text is drawn in.
    long ColorTextoDeCelda(int r, int c) const;

    // The cell under the mouse at its last event over the grid (a place past
    // the last row or column gives the last one).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Empties every text (and the cells' colours); the counts stay.
    void Clear();
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool on);

    // Look.
    long BackColor() const { return backColor_; }
    void SetBackColor(long c);
    long BackColorFixed() const { return backColorFixed_; }
    void SetBackColorFixed(long c);
    long ForeColorFixed() const { return foreColorFixed_; }
    void SetForeColorFixed(long c);
    long BackColorSel() const { return backColorSel_; }
    void SetBackColorSel(long c);
    long ForeColorSel() const { return foreColorSel_; }
    void SetForeColorSel(long c);
    long ForeColor() const { return foreColor_; }
    long GridColor() const { return gridColor_; }
    void SetGridColor(long c);
    long GridColorFixed() const { return gridColorFixed_; }
    void SetGridColorFixed(long c) { gridColorFixed_ = c; }
    int GridLines() const { return gridLines_; }
    void SetGridLines(int v);
    int GridLinesFixed() const { return gridLinesFixed_; }
    void SetGridLinesFixed(int v) { gridLinesFixed_ = v; }
    int Appearance() const { return appearance_; }
    void SetAppearance(int v) { appearance_ = v; }
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int v);
    int FocusRect() const { return focusRect_; }
    void SetFocusRect(int v) { focusRect_ = v; }
    int HighLight() const { return highLight_; }
    void SetHighLight(int v) { highLight_ = v; }
    int SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(int v);
    long RowHeightMin() const { return rowHeightMin_; }
    void SetRowHeightMin(long twips);

signals:
    // The current cell changed by the user (click or keys).
    void CeldaActualCambiada();
    // The suite grid's events. LeaveCell comes while Row and Col still give the
    // cell being left, EnterCell once they give the new one; both come for a
    // change made by code (Row, Col) as well as for the user's.
    void EnterCell();
    void LeaveCell();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    // A handler that sets the code to 0 swallows the key. Typed characters
    // never move the current cell (no keyboard search); the arrows, page keys,
    // Home and End move it after KeyDown.
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    // The mouse over the grid: the button pressed or released (1 left, 2
    // right, 4 middle; for a move, the buttons held), the shift state and the
    // place in twips. MouseDown comes once a press has made its cell current,
    // MouseUp before Click. A move with the left button held extends the
    // selection (RowSel, ColSel) from the current cell, which stays.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class FlexGridModel;
    void RequireCell(int r, int c) const;
    void SyncCurrent();
    void AplicaActual();            // the view's current cell made Row, Col now
    void MueveCelda(int r, int c);  // Row/Col by code, with LeaveCell and EnterCell
    QRect RectCelda() const;        // the current cell, pixels, grid coordinates
    void NotaRaton(const QMouseEvent& e);  // MouseRow, MouseCol from the event's place
    void MuestraSeleccion();        // the view's selection from Row, Col to RowSel, ColSel
    // Calls `f` with the attributes of every cell the Cell setters act on.
    template <class F>
    void EnCeldasActuales(F f);

    std::unique_ptr<FlexGridModel> model_;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int fixedRows_ = 1, fixedCols_ = 1;
    bool redraw_ = true;
    bool syncing_ = false;
    bool syncPending_ = false;
    std::vector<long> colWidths_;
    std::vector<int> colAligns_;  // -1: not set
    int fillStyle_ = 0;
    long backColor_ = vbWindowBackground, backColorFixed_ = vbButtonFace, foreColorFixed_ = vbBlack;
    long backColorSel_ = ColorRGB(0, 120, 215), foreColorSel_ = vbWhite, foreColor_ = vbBlack;
    long gridColor_ = ColorRGB(192, 192, 192), gridColorFixed_ = vbBlack;
    int gridLines_ = 1, gridLinesFixed_ = 2, appearance_ = 1, borderStyle_ = 1, focusRect_ = 1, highLight_ = 1;
    int selectionMode_ = 0;
    long rowHeightMin_ = 0;
    int mouseRow_ = 0, mouseCol_ = 0;
};

}  // namespace platform::ui
