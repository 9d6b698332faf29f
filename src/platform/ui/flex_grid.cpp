/*
 * Implements a grid addressed by row and column numbers on top of a Qt table view. The model holds
 * texts and per-cell attributes and asks the grid for the colours, fonts and alignments to draw,
 * so the two refer to each other. The grid keeps its own current cell and selection corner; moves
 * made by code reach the view later through a timer, while moves made in the view come back
 * through currentChanged. Flags keep these two directions from answering each other, and turning
 * redraw off holds back much of the repainting until it is turned on again.
 */
#include "platform/ui/flex_grid.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/vb/error.h"

namespace platform::ui {

namespace {

constexpr long kInvalidRow = 30009;
constexpr long kInvalidCol = 30010;
constexpr long kSubscript = 381;
constexpr long kInvalidValue = 380;
constexpr long kLastNonFixedRow = 30015;

// What a cell has of its own. -1 means not set, and the drawing then falls back on the column or
// the grid; cells given nothing have no entry at all.
struct Atributos {
    long back = -1;
    long fore = -1;
    bool bold = false;
    int align = -1;
};

}  // namespace

QColor ColorDeVB(long color) {
    // The mask drops the sign extension of a negative long, so a system colour compares the same
    // whatever the width of long.
    const auto c = static_cast<unsigned long>(color) & 0xFFFFFFFFul;
    // With the high bit set, the low byte is a system colour index looked up in the application's
    // palette: 0x80000005 gives the palette's Base. Otherwise red is in the lowest byte, so
    // 0x0000FF is pure red and 0xFF0000 pure blue.
    if (c & 0x80000000ul) {
        const QPalette p = QApplication::palette();
        switch (c & 0xFF) {
            case 0x05: return p.color(QPalette::Base);
            case 0x08: return p.color(QPalette::Text);
            case 0x0D: return p.color(QPalette::Highlight);
            case 0x0E: return p.color(QPalette::HighlightedText);
            case 0x12: return p.color(QPalette::ButtonText);
            default: return p.color(QPalette::Button);  // 0x0F, the button face
        }
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The grid's storage: `cells` holds the texts row by row, and `attrs` is a sparse map of
// attributes by cell. Both must follow every change of `rows` and `cols`, and the change has to
// lie between the matching begin and end calls so that the view's indexes stay valid.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid& g) : g_(g) {}

    // A valid parent means a cell is being asked for children; a table has none, so the count is
    // 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        const int r = i.row(), c = i.column();
        switch (role) {
            case Qt::DisplayRole: return QString::fromStdString(cells[Index(r, c)]);
            case Qt::BackgroundRole: return ColorDeVB(g_.ColorDeCelda(r, c));
            case Qt::ForegroundRole: return ColorDeVB(g_.ColorTextoDeCelda(r, c));
            case Qt::FontRole: {
                // An empty value leaves the view's own font in use.
                if (!g_.NegritaDeCelda(r, c)) return {};
                QFont f = g_.font();
                f.setBold(true);
                return f;
            }
            case Qt::TextAlignmentRole: {
                // The cell's own alignment wins, then the column's. Of the values, 4 centres the
                // text; the others, among them the 9 that stands for none set, draw it left and
                // vertically centred.
                auto a = attrs.find(Key(r, c));
                int align = a != attrs.end() ? a->second.align : -1;
                if (align < 0) align = g_.ColAlignment(c);
                if (align == 4) return int(Qt::AlignCenter);
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            }
            default: return {};
        }
    }

    size_t Index(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c); }
    // The row goes in the upper 32 bits and the column in the lower: row 3, column 2 gives
    // 0x0000000300000002. Code that walks `attrs` splits the key the same way.
    static uint64_t Key(int r, int c) { return (static_cast<uint64_t>(r) << 32) | static_cast<uint32_t>(c); }

    void Resize(int nr, int nc) {
        // With the same column count no cell changes its index, so rows are only added or cut at
        // the end. A new column count shifts them: going from 2 to 3 columns, cell (1, 0) moves
        // from index 2 to 3, which is why a new vector is filled.
        if (nc == cols && nr != rows) return ResizeRows(nr);
        beginResetModel();
        if (nc != cols) {
            std::vector<std::string> nuevo(static_cast<size_t>(nr) * static_cast<size_t>(nc));
            for (int r = 0; r < std::min(rows, nr); ++r)
                for (int c = 0; c < std::min(cols, nc); ++c)
                    nuevo[static_cast<size_t>(r) * static_cast<size_t>(nc) + static_cast<size_t>(c)] =
                        std::move(cells[Index(r, c)]);
            cells = std::move(nuevo);
        } else {
            cells.resize(static_cast<size_t>(nr) * static_cast<size_t>(nc));
        }
        // Attributes outside the new size are dropped, or they would show again on blank cells if
        // the grid grew back.
        for (auto it = attrs.begin(); it != attrs.end();) {
            const int r = static_cast<int>(it->first >> 32), c = static_cast<int>(it->first & 0xFFFFFFFFu);
            it = (r >= nr || c >= nc) ? attrs.erase(it) : std::next(it);
        }
        // The old counts had to last until here, because Index() reads `cols` to find the texts
        // being moved.
        rows = nr;
        cols = nc;
        endResetModel();
    }

    // Rows added or taken at the end: the rows that stay keep their cells and
    // attributes untouched, so growing a grid row by row costs one row each.
    void ResizeRows(int nr) {
        if (nr > rows) {
            // The last row announced is included: growing from 2 to 5 rows announces 2 to 4.
            beginInsertRows({}, rows, nr - 1);
            cells.resize(static_cast<size_t>(nr) * static_cast<size_t>(cols));
            rows = nr;
            endInsertRows();
            return;
        }
        // Here nr is below `rows`, since Resize comes this way only when the two differ and growth
        // has returned above.
        beginRemoveRows({}, nr, rows - 1);
        cells.resize(static_cast<size_t>(nr) * static_cast<size_t>(cols));
        for (auto it = attrs.begin(); it != attrs.end();)
            it = static_cast<int>(it->first >> 32) >= nr ? attrs.erase(it) : std::next(it);
        rows = nr;
        endRemoveRows();
    }

    void Changed(int r, int c) {
        // Nothing is reported while redraw is off; SetRedraw(true) reports the whole table at once
        // instead.
        if (!g_.redraw_) return;
        const QModelIndex i = index(r, c);
        emit dataChanged(i, i);
    }
    void AllChanged() {
        // A table without cells has no valid corner indexes to report.
        if (rows > 0 && cols > 0) emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
    }
    // Takes over a complete list of texts, row by row for `nc` columns. A list that is too short
    // is filled up with blanks and one that is too long is cut, so `cells` ends with exactly nr *
    // nc entries.
    void Reset(std::vector<std::string> nuevas, int nr, int nc) {
        beginResetModel();
        cells = std::move(nuevas);
        cells.resize(static_cast<size_t>(nr) * static_cast<size_t>(nc));
        // The header row keeps its font and alignment; colours go with the old rows.
        for (auto it = attrs.begin(); it != attrs.end();) {
            const int r = static_cast<int>(it->first >> 32), c = static_cast<int>(it->first & 0xFFFFFFFFu);
            if (r == 0 && c < nc) {
                it->second.back = -1;
                it->second.fore = -1;
                ++it;
            } else {
                it = attrs.erase(it);
            }
        }
        rows = nr;
        cols = nc;
        endResetModel();
    }

    // A row added at `at` (cells empty) or removed; the cells' own colours,
    // fonts and alignments go with their rows.
    void InsertRow(int at) {
        beginInsertRows({}, at, at);
        // When `at` equals `rows` this position is the end of the vector, so appending needs no
        // case of its own.
        cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(Index(at, 0)), static_cast<size_t>(cols),
                     std::string());
        ShiftAttrs(at, +1);
        ++rows;
        endInsertRows();
    }
    void RemoveRow(int at) {
        beginRemoveRows({}, at, at);
        const auto first = cells.begin() + static_cast<std::ptrdiff_t>(Index(at, 0));
        cells.erase(first, first + cols);
        ShiftAttrs(at, -1);
        --rows;
        endRemoveRows();
    }
    // Moves the attributes to match an inserted or removed row. With `at` 2, an insertion turns
    // row 2 into 3, while a removal drops row 2's entries and turns row 3 into 2. A second map is
    // filled because changing keys in place could meet entries that have not moved yet.
    void ShiftAttrs(int at, int delta) {
        std::unordered_map<uint64_t, Atributos> nuevos;
        for (auto& [k, a] : attrs) {
            const int r = static_cast<int>(k >> 32), c = static_cast<int>(k & 0xFFFFFFFFu);
            if (r < at) nuevos.emplace(k, a);
            else if (delta > 0) nuevos.emplace(Key(r + 1, c), a);
            else if (r > at) nuevos.emplace(Key(r - 1, c), a);
        }
        attrs = std::move(nuevos);
    }

    FlexGrid& g_;
    // The starting size of 2 by 2 has to agree with the 4 blank cells here and with the two column
    // entries the grid's constructor makes.
    int rows = 2, cols = 2;
    std::vector<std::string> cells = std::vector<std::string>(4);
    std::unordered_map<uint64_t, Atributos> attrs;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<FlexGridModel>(*this)) {
    setModel(model_.get());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The small minimums let sections shrink that far: rows down to one pixel, columns down to 0,
    // which hides them.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(255));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);  // Tab leaves the grid for the next control
    // Scrolling by item makes the scroll bar's value a count of rows, which TopRow and SetTopRow
    // rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // -1 marks a column without a width or alignment set from code.
    colWidths_.assign(2, -1);
    colAligns_.assign(2, -1);
}

FlexGrid::~FlexGrid() {
    // The view lets go of the model first: model_ is destroyed before the QTableView base, which
    // would otherwise still point to it.
    setModel(nullptr);
}

int FlexGrid::Rows() const { return model_->rows; }
int FlexGrid::Cols() const { return model_->cols; }
std::string FlexGrid::Nombre() const { return objectName().toStdString(); }

void FlexGrid::SetRows(int n) {
    n = std::max(n, 1);
    if (n == model_->rows) return;
    model_->Resize(n, model_->cols);
    // The current row and the selection corner are pulled back inside the grid directly, so no
    // LeaveCell or EnterCell is sent for a cell that has gone.
    row_ = std::min(row_, n - 1);
    rowSel_ = std::min(rowSel_, n - 1);
    SyncCurrent();
}

void FlexGrid::SetCols(int n) {
    n = std::max(n, 1);
    if (n == model_->cols) return;
    model_->Resize(model_->rows, n);
    colWidths_.resize(static_cast<size_t>(n), -1);
    colAligns_.resize(static_cast<size_t>(n), -1);
    // Widths set from code are applied again after the model's reset, so they do not depend on
    // what the header keeps; columns at -1 are left to the header.
    for (int c = 0; c < n; ++c)
        if (colWidths_[static_cast<size_t>(c)] >= 0) setColumnWidth(c, TwipsToPixels(colWidths_[static_cast<size_t>(c)]));
    col_ = std::min(col_, n - 1);
    colSel_ = std::min(colSel_, n - 1);
    SyncCurrent();
}

// Replaces size and texts in one model reset, much cheaper than setting cells one by one. The
// current cell becomes (1, 1), or 0 along an axis with a single row or column, and neither
// LeaveCell nor EnterCell is sent.
void FlexGrid::Fill(int rows, int cols, std::vector<std::string> celdas) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    model_->Reset(std::move(celdas), rows, cols);
    colWidths_.resize(static_cast<size_t>(cols), -1);
    colAligns_.resize(static_cast<size_t>(cols), -1);
    for (int c = 0; c < cols; ++c)
        if (colWidths_[static_cast<size_t>(c)] >= 0) setColumnWidth(c, TwipsToPixels(colWidths_[static_cast<size_t>(c)]));
    row_ = rowSel_ = std::min(1, rows - 1);
    col_ = colSel_ = std::min(1, cols - 1);
    SyncCurrent();
}

void FlexGrid::RequireCell(int r, int c) const {
    if (r < 0 || c < 0 || r >= model_->rows || c >= model_->cols) throw vb::Error(kSubscript, "Subscript out of range");
}

void FlexGrid::SetRow(int r) {
    if (r < 0 || r >= model_->rows) throw vb::Error(kInvalidRow, "Invalid Row value");
    MueveCelda(r, col_);
}

void FlexGrid::SetCol(int c) {
    if (c < 0 || c >= model_->cols) throw vb::Error(kInvalidCol, "Invalid Column value");
    MueveCelda(row_, c);
}

// The path of all moves through SetRow and SetCol. LeaveCell goes out while row_ and col_ still
// name the old cell, so a handler can store an open editor's text there; EnterCell goes out when
// they name the new one. Setting the same cell again sends neither, yet still shrinks the
// selection to that cell.
void FlexGrid::MueveCelda(int r, int c) {
    const bool otra = r != row_ || c != col_;
    if (otra) emit LeaveCell();
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    SyncCurrent();
    if (otra) emit EnterCell();
}

namespace {

// The fixed count along one axis set to n; a current cell inside the fixed
// band moves just past it. True when it moved.
bool FijaBanda(int n, int total, int& fijas, int& actual, int& seleccion) {
    if (n < 0 || n > total) throw vb::Error(kInvalidValue, "Invalid property value");
    fijas = n;
    // With 5 rows and n at 2, a current row 1 moves to 2. When n covers the whole axis there is no
    // free cell to move to, so the current one stays in the band.
    if (actual >= n || n >= total) return false;
    actual = seleccion = n;
    return true;
}

}  // namespace

void FlexGrid::SetFixedRows(int n) {
    if (FijaBanda(n, model_->rows, fixedRows_, row_, rowSel_)) SyncCurrent();
    // The whole table is reported because the default colours of a cell depend on whether it lies
    // in a fixed band.
    model_->AllChanged();
}

void FlexGrid::SetFixedCols(int n) {
    if (FijaBanda(n, model_->cols, fixedCols_, col_, colSel_)) SyncCurrent();
    model_->AllChanged();
}

void FlexGrid::AddItem(const std::string& texto, int index) {
    // A negative index appends. An index equal to the row count does too; beyond that it is an
    // error.
    if (index < 0) index = model_->rows;
    if (index > model_->rows) throw vb::Error(kInvalidRow, "Invalid Row value");
    model_->InsertRow(index);
    size_t desde = 0;
    // "a\tb" in a grid of 3 columns fills columns 0 and 1 and leaves 2 blank; texts past the last
    // column are dropped. Equality with size() is allowed because after a trailing tab `desde`
    // sits right at the end, where substr returns an empty text.
    for (int c = 0; c < model_->cols && desde <= texto.size(); ++c) {
        const size_t tab = texto.find('\t', desde);
        model_->cells[model_->Index(index, c)] = texto.substr(desde, tab == std::string::npos ? tab : tab - desde);
        if (tab == std::string::npos) break;
        desde = tab + 1;
    }
    // The view's current index moves along with its row when one is inserted above it, while row_
    // keeps its number, so the view is brought back to row_.
    SyncCurrent();
}

void FlexGrid::RemoveItem(int index) {
    if (index < 0 || index >= model_->rows) throw vb::Error(kInvalidRow, "Invalid Row value");
    // One row must remain below the fixed ones: with 1 fixed row and 2 rows in all, removing row 1
    // raises 30015. Removing a fixed row is not held back by this check.
    if (index >= fixedRows_ && model_->rows - 1 <= fixedRows_)
        throw vb::Error(kLastNonFixedRow, "Cannot remove last non-fixed row");
    model_->RemoveRow(index);
    row_ = std::min(row_, model_->rows - 1);
    rowSel_ = std::min(rowSel_, model_->rows - 1);
    SyncCurrent();
}

void FlexGrid::Refresh() { viewport()->update(); }

int FlexGrid::TopRow() const {
    // Scrolled to the start, the bar reads 0 and the first row after the fixed ones is returned.
    // The inner min keeps the lower bound from passing the upper one when all rows are fixed, as
    // std::clamp requires.
    return std::clamp(verticalScrollBar()->value(), std::min(fixedRows_, model_->rows - 1), model_->rows - 1);
}

void FlexGrid::SetTopRow(int r) {
    if (r < 0 || r >= model_->rows) throw vb::Error(kInvalidRow, "Invalid Row value");
    updateGeometries();  // the scroll range knows rows added a moment ago
    // The counterpart of TopRow: a fixed row or the first free one means the start of the scroll
    // range.
    verticalScrollBar()->setValue(r <= fixedRows_ ? 0 : r);
}

// visualRect counts from the viewport's corner; adding the viewport's position gives coordinates
// within the grid itself, frame included. AbreEditorEnCelda needs them so, since it adds the
// grid's own position.
QRect FlexGrid::RectCelda() const {
    const QRect r = visualRect(model_->index(row_, col_));
    return r.translated(viewport()->geometry().topLeft());
}

long FlexGrid::CellLeft() const { return static_cast<long>(PixelsToTwips(RectCelda().left())); }
long FlexGrid::CellTop() const { return static_cast<long>(PixelsToTwips(RectCelda().top())); }
long FlexGrid::CellWidth() const { return static_cast<long>(PixelsToTwips(RectCelda().width())); }
long FlexGrid::CellHeight() const { return static_cast<long>(PixelsToTwips(RectCelda().height())); }
long FlexGrid::Height() const { return static_cast<long>(PixelsToTwips(height())); }
long FlexGrid::Width() const { return static_cast<long>(PixelsToTwips(width())); }

// Moves just the far corner of the selection; the current cell stays and no cell signals are sent.
// SetRow and SetCol bring the corner back to the current cell, so a range is set after them.
void FlexGrid::SetRowSel(int r) {
    if (r < 0 || r >= model_->rows) throw vb::Error(kInvalidRow, "Invalid Row value");
    rowSel_ = r;
    MuestraSeleccion();
}

void FlexGrid::SetColSel(int c) {
    if (c < 0 || c >= model_->cols) throw vb::Error(kInvalidCol, "Invalid Column value");
    colSel_ = c;
    MuestraSeleccion();
}

void FlexGrid::MuestraSeleccion() {
    if (!redraw_ || !selectionModel() || row_ >= model_->rows || col_ >= model_->cols) return;
    // The corner may lie above or left of the current cell, so the limits are sorted: Row 4 with
    // RowSel 2 selects rows 2 to 4.
    const QItemSelection rango(model_->index(std::min(row_, rowSel_), std::min(col_, colSel_)),
                               model_->index(std::max(row_, rowSel_), std::max(col_, colSel_)));
    // NoUpdate has no bits set, so in the free mode it adds nothing to the flags below.
    const auto como = selectionMode_ == 1   ? QItemSelectionModel::Rows
                      : selectionMode_ == 2 ? QItemSelectionModel::Columns
                                            : QItemSelectionModel::NoUpdate;
    selectionModel()->select(rango, QItemSelectionModel::ClearAndSelect | como);
}

// The view's current index follows Row and Col once the caller is done moving
// them (a page's painting moves them thousands of times).
void FlexGrid::SyncCurrent() {
    // One waiting call serves all moves made before the event loop runs, since it reads row_ and
    // col_ only when it is carried out. With the grid as the timer's context, the call is dropped
    // if the grid is destroyed first.
    if (syncPending_) return;
    syncPending_ = true;
    QTimer::singleShot(0, this, [this] { AplicaActual(); });
}

void FlexGrid::AplicaActual() {
    // Cleared before the early return, or later moves could not schedule another call. Leaving
    // with redraw off loses nothing, because SetRedraw(true) schedules again.
    syncPending_ = false;
    if (!redraw_ || row_ >= model_->rows || col_ >= model_->cols) return;
    // Moving Row and Col from code does not scroll the grid (TopRow does).
    syncing_ = true;
    const bool desplaza = hasAutoScroll();
    setAutoScroll(false);
    // syncing_ makes currentChanged ignore this change: row_ and col_ already hold the target, and
    // their signals were the business of whoever moved them.
    setCurrentIndex(model_->index(row_, col_));
    setAutoScroll(desplaza);
    syncing_ = false;
}

// Brings the view's own moves, by keyboard or mouse, into row_ and col_. Changes made while
// syncing_ is set come from this class and stop after the base call.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    int r = current.row(), c = current.column();
    if (r < fixedRows_ || c < fixedCols_) {
        // A fixed cell: the nearest scrollable one, else the cell stays.
        const int fr = std::max(r, fixedRows_), fc = std::max(c, fixedCols_);
        if (fr < model_->rows && fc < model_->cols) {
            r = fr;
            c = fc;
        } else {
            r = row_;
            c = col_;
        }
        // The correction calls this method again from within; syncing_ ends that inner call early,
        // and the outer one goes on with the corrected cell.
        syncing_ = true;
        setCurrentIndex(model_->index(r, c));
        syncing_ = false;
    }
    // Back on the same cell, for example after a click on a fixed one: the selection shrinks to
    // it, but nothing was left or entered.
    if (r == row_ && c == col_) {
        rowSel_ = r;
        colSel_ = c;
        return;
    }
    // The same order as in MueveCelda. CeldaActualCambiada follows here alone, so it tells a move
    // made in the view from one made by code.
    emit LeaveCell();
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    emit EnterCell();
    emit CeldaActualCambiada();
}

// KeyDown comes first, and a handler that sets the code to 0 ends the key there. Tab then goes to
// the view without a KeyPress. Keys that yield no character, such as the arrows, reach the view
// too, which moves its current index and so leads to currentChanged.
void FlexGrid::keyPressEvent(QKeyEvent* e) {
    int codigo = KeyCodeOf(*e);
    if (codigo != 0) {
        emit KeyDown(codigo, ShiftOf(*e));
        if (codigo == 0) {
            e->accept();
            return;
        }
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QTableView::keyPressEvent(e);
        return;
    }
    int ascii = KeyAsciiOf(*e);
    if (ascii != 0) emit KeyPress(ascii);
    // A typed character is the handlers' alone: no keyboard search.
    if (ascii != 0 || (!e->text().isEmpty() && e->text().at(0).isPrint())) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void FlexGrid::NotaRaton(const QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    // rowAt and columnAt give -1 where there is no cell. A point before the start counts as row or
    // column 0, one past the end as the last, so the noted cell exists as long as the grid has
    // cells.
    const int r = rowAt(p.y()), c = columnAt(p.x());
    mouseRow_ = r >= 0 ? r : (p.y() < 0 ? 0 : model_->rows - 1);
    mouseCol_ = c >= 0 ? c : (p.x() < 0 ? 0 : model_->cols - 1);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    // Noted before the base call, because that call may change the current cell and its LeaveCell
    // and EnterCell handlers can then already read the mouse's cell. MouseDown follows once the
    // move is done.
    NotaRaton(*e);
    QTableView::mousePressEvent(e);
    const MouseArgs m = MouseArgsOf(*e, e->button());
    emit MouseDown(m.button, m.shift, m.x, m.y);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    NotaRaton(*e);
    if (e->buttons() & Qt::LeftButton) {
        // The current cell stays where the press put it; the selection's far
        // corner follows the mouse over the scrollable cells.
        const int r = std::max(mouseRow_, std::min(fixedRows_, model_->rows - 1));
        const int c = std::max(mouseCol_, std::min(fixedCols_, model_->cols - 1));
        if (r != rowSel_ || c != colSel_) {
            rowSel_ = r;
            colSel_ = c;
            MuestraSeleccion();
        }
        // The event does not reach the view, whose own drag selection would move the current cell.
        e->accept();
    } else {
        QTableView::mouseMoveEvent(e);
    }
    // A move has no button of its own, so the buttons held down are passed instead.
    const MouseArgs m = MouseArgsOf(*e, e->buttons());
    emit MouseMove(m.button, m.shift, m.x, m.y);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    NotaRaton(*e);
    QTableView::mouseReleaseEvent(e);
    const MouseArgs m = MouseArgsOf(*e, e->button());
    emit MouseUp(m.button, m.shift, m.x, m.y);
    // Click follows MouseUp for the left button, and also at the end of a drag.
    if (e->button() == Qt::LeftButton) emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit DblClick();
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    // A move made by code just before must stand: the view would otherwise
    // take its first cell for a current index it has not been given yet.
    if (syncPending_) AplicaActual();
    QTableView::focusInEvent(e);
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    emit LostFocus();
}

std::string FlexGrid::TextMatrix(int r, int c) const {
    RequireCell(r, c);
    return model_->cells[model_->Index(r, c)];
}

void FlexGrid::SetTextMatrix(int r, int c, const std::string& texto) {
    RequireCell(r, c);
    model_->cells[model_->Index(r, c)] = texto;
    model_->Changed(r, c);
}

std::string FlexGrid::TextArray(int i) const {
    if (i < 0 || model_->cols == 0) throw vb::Error(kSubscript, "Subscript out of range");
    // With 5 columns, index 12 is row 2, column 2. An index past the last cell gives a row that
    // does not exist, which TextMatrix refuses with the same error.
    return TextMatrix(i / model_->cols, i % model_->cols);
}

void FlexGrid::SetTextArray(int i, const std::string& texto) {
    if (i < 0 || model_->cols == 0) throw vb::Error(kSubscript, "Subscript out of range");
    SetTextMatrix(i / model_->cols, i % model_->cols, texto);
}

long FlexGrid::ColWidth(int c) const {
    if (c < 0 || c >= model_->cols) throw vb::Error(kSubscript, "Subscript out of range");
    const long w = colWidths_[static_cast<size_t>(c)];
    // A width set from code is returned as given, not converted back from pixels, so rounding does
    // not alter it.
    return w >= 0 ? w : static_cast<long>(PixelsToTwips(columnWidth(c)));
}

void FlexGrid::SetColWidth(int c, long twips) {
    if (c < 0 || c >= model_->cols) throw vb::Error(kSubscript, "Subscript out of range");
    // Negative widths all become -1, which restores the header's default width.
    if (twips < 0) twips = -1;
    colWidths_[static_cast<size_t>(c)] = twips;
    setColumnWidth(c, twips < 0 ? horizontalHeader()->defaultSectionSize() : TwipsToPixels(twips));
}

void FlexGrid::AnchosAlContenido() {
    // A column's widest text found by its glyphs' advances (read once per
    // character of plain ASCII; bold cells by the bold font); the grid's
    // delegate lays that one out as it draws it for the margins. Kerning may
    // move another text by a pixel or two: they are added, and the grid's
    // line, which takes a pixel of the column.
    QStyleOptionViewItem opcion;
    // Carries the grid's font and drawing options into the delegate's size hint below.
    initViewItemOption(&opcion);
    const int linea = showGrid() ? 1 : 0;
    constexpr int kKerning = 2;
    QFont negrita = font();
    negrita.setBold(true);
    const QFontMetricsF normal(font()), gruesa(negrita);
    std::array<qreal, 128> avanceNormal{}, avanceGruesa{};
    for (int ch = 32; ch < 127; ++ch) {
        avanceNormal[static_cast<size_t>(ch)] = normal.horizontalAdvance(QChar(ch));
        avanceGruesa[static_cast<size_t>(ch)] = gruesa.horizontalAdvance(QChar(ch));
    }
    auto estimado = [&](const std::string& texto, bool bold) {
        const auto& avance = bold ? avanceGruesa : avanceNormal;
        qreal a = 0;
        for (const char ch : texto) {
            const auto u = static_cast<unsigned char>(ch);
            // A byte outside 32 to 126 has no entry in the table and may be part of a UTF-8
            // sequence, so the whole text is measured instead of the sum so far.
            if (u < 32 || u >= 127) return (bold ? gruesa : normal).horizontalAdvance(QString::fromStdString(texto));
            a += avance[u];
        }
        return a;
    };
    for (int c = 0; c < model_->cols; ++c) {
        // Hidden columns stay hidden.
        if (columnWidth(c) <= 0) continue;
        qreal mayor = -1;
        int filaMayor = -1;
        for (int r = 0; r < model_->rows; ++r) {
            const std::string& texto = model_->cells[model_->Index(r, c)];
            if (texto.empty()) continue;
            const qreal a = estimado(texto, NegritaDeCelda(r, c));
            if (a > mayor) mayor = a, filaMayor = r;
        }
        if (filaMayor < 0) continue;
        const QModelIndex i = model_->index(filaMayor, c);
        const QString texto = QString::fromStdString(model_->cells[model_->Index(filaMayor, c)]);
        // Measured as a whole to separate the delegate's margins from the glyphs: the same font
        // must be used as in the hint, so bold is checked again.
        const qreal exacto = (NegritaDeCelda(filaMayor, c) ? gruesa : normal).horizontalAdvance(texto);
        // With an estimate of 80.4, an exact width of 79.2 and a hint of 86, the margin is 86 - 80
        // = 6, and with grid lines shown the column needs 81 + 6 + 2 + 1 = 90 pixels.
        const int margen = itemDelegateForIndex(i)->sizeHint(opcion, i).width() - static_cast<int>(std::ceil(exacto));
        const int ancho = static_cast<int>(std::ceil(std::max(mayor, exacto))) + margen + kKerning + linea;
        // Columns are only widened; one that is already wide enough keeps its width.
        if (ancho > columnWidth(c)) setColumnWidth(c, ancho);
    }
}

long FlexGrid::RowHeight(int r) const {
    if (r < 0 || r >= model_->rows) throw vb::Error(kSubscript, "Subscript out of range");
    return static_cast<long>(PixelsToTwips(rowHeight(r)));
}

// The current cell's own colour or -1, not the colour it is drawn with; ColorDeCelda gives that.
long FlexGrid::CellBackColor() const {
    auto a = model_->attrs.find(FlexGridModel::Key(row_, col_));
    return a == model_->attrs.end() ? -1 : a->second.back;
}

void FlexGrid::SetCellBackColor(long color) {
    EnCeldasActuales([&](Atributos& a) { a.back = color; });
}

long FlexGrid::CellForeColor() const {
    auto a = model_->attrs.find(FlexGridModel::Key(row_, col_));
    return a == model_->attrs.end() ? -1 : a->second.fore;
}

void FlexGrid::SetCellForeColor(long color) {
    EnCeldasActuales([&](Atributos& a) { a.fore = color; });
}

// The colour used for drawing: the cell's own first, then that of the fixed band, then the grid's.
// ColorDeCelda follows the same order for the background.
long FlexGrid::ColorTextoDeCelda(int r, int c) const {
    auto a = model_->attrs.find(FlexGridModel::Key(r, c));
    if (a != model_->attrs.end() && a->second.fore != -1) return a->second.fore;
    return r < fixedRows_ || c < fixedCols_ ? foreColorFixed_ : foreColor_;
}

bool FlexGrid::CellFontBold() const { return NegritaDeCelda(row_, col_); }

void FlexGrid::SetCellFontBold(bool bold) {
    EnCeldasActuales([&](Atributos& a) { a.bold = bold; });
}

int FlexGrid::CellAlignment() const {
    auto a = model_->attrs.find(FlexGridModel::Key(row_, col_));
    // 9 is returned when the cell has no alignment of its own, even if its column has one.
    return a == model_->attrs.end() || a->second.align < 0 ? 9 : a->second.align;
}

void FlexGrid::SetCellAlignment(int alineacion) {
    EnCeldasActuales([&](Atributos& a) { a.align = alineacion; });
}

long FlexGrid::ColorDeCelda(int r, int c) const {
    auto a = model_->attrs.find(FlexGridModel::Key(r, c));
    if (a != model_->attrs.end() && a->second.back != -1) return a->second.back;
    return r < fixedRows_ || c < fixedCols_ ? backColorFixed_ : backColor_;
}

bool FlexGrid::NegritaDeCelda(int r, int c) const {
    auto a = model_->attrs.find(FlexGridModel::Key(r, c));
    return a != model_->attrs.end() && a->second.bold;
}

// Applies `f` to the attributes of the current cell, or with fill style 1 to each cell of the
// selected rectangle, sorted because the corner may precede the current cell. The map's [] creates
// a missing entry with nothing set, so `f` changes one attribute and leaves the others as they
// were.
template <class F>
void FlexGrid::EnCeldasActuales(F f) {
    if (fillStyle_ != 1) {
        f(model_->attrs[FlexGridModel::Key(row_, col_)]);
        model_->Changed(row_, col_);
        return;
    }
    for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
        for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) {
            f(model_->attrs[FlexGridModel::Key(r, c)]);
            model_->Changed(r, c);
        }
}

int FlexGrid::ColAlignment(int c) const {
    if (c < 0 || c >= model_->cols) throw vb::Error(kSubscript, "Subscript out of range");
    const int a = colAligns_[static_cast<size_t>(c)];
    // Not set reads as 9, which the model draws to the left.
    return a < 0 ? 9 : a;
}

void FlexGrid::SetColAlignment(int c, int alineacion) {
    if (c < 0 || c >= model_->cols) throw vb::Error(kSubscript, "Subscript out of range");
    colAligns_[static_cast<size_t>(c)] = alineacion;
    // Only this column's cells are redrawn; cells with an alignment of their own keep it.
    if (redraw_ && model_->rows > 0) emit model_->dataChanged(model_->index(0, c), model_->index(model_->rows - 1, c));
}

double FlexGrid::FontSize() const { return font().pointSizeF(); }

void FlexGrid::SetFontSize(double puntos) {
    // Qt accepts point sizes above 0 only, so others are refused before they reach the font.
    if (puntos <= 0) throw vb::Error(kInvalidValue, "Invalid property value");
    QFont f = font();
    f.setPointSizeF(puntos);
    setFont(f);
}

// Blanks texts and drops all cell attributes, the header row's too, where Fill keeps that row's
// font and alignment. Size, current cell, column widths and column alignments stay.
void FlexGrid::Clear() {
    for (auto& s : model_->cells) s.clear();
    model_->attrs.clear();
    if (redraw_) model_->AllChanged();
}

// While off, single cell changes are not reported and neither the selection nor the current index
// is passed to the view. Turning it on makes up for both, so code that turns it off must turn it
// on again.
void FlexGrid::SetRedraw(bool on) {
    if (on == redraw_) return;
    redraw_ = on;
    setUpdatesEnabled(on);
    if (on) {
        model_->AllChanged();
        SyncCurrent();
    }
}

namespace {

// Gives the "#rrggbb" form that a style sheet reads, with system colours already resolved.
QString Css(long c) { return ColorDeVB(c).name(); }

}  // namespace

void FlexGrid::SetBackColor(long c) {
    backColor_ = c;
    model_->AllChanged();
}
void FlexGrid::SetBackColorFixed(long c) {
    backColorFixed_ = c;
    model_->AllChanged();
}
void FlexGrid::SetForeColorFixed(long c) {
    foreColorFixed_ = c;
    model_->AllChanged();
}

void FlexGrid::SetBackColorSel(long c) {
    backColorSel_ = c;
    QPalette p = palette();
    // Selected cells are painted with the palette's highlight, so this colour goes there and not
    // through the model's data.
    p.setColor(QPalette::Highlight, ColorDeVB(c));
    setPalette(p);
}

void FlexGrid::SetForeColorSel(long c) {
    foreColorSel_ = c;
    QPalette p = palette();
    p.setColor(QPalette::HighlightedText, ColorDeVB(c));
    setPalette(p);
}

void FlexGrid::SetGridColor(long c) {
    gridColor_ = c;
    // The view takes its line colour from a style sheet. This call replaces any sheet set on the
    // grid before.
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(Css(c)));
}

void FlexGrid::SetGridLines(int v) {
    gridLines_ = v;
    // Every value but 0 shows the same plain lines.
    setShowGrid(v != 0);
}

void FlexGrid::SetBorderStyle(int v) {
    borderStyle_ = v;
    setFrameShape(v == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void FlexGrid::SetSelectionMode(int v) {
    selectionMode_ = v;
    // This governs selections made in the view; MuestraSeleccion applies the same mode to those
    // made by code, so the two must agree on 1 for rows and 2 for columns.
    setSelectionBehavior(v == 1 ? QAbstractItemView::SelectRows
                                : v == 2 ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectItems);
}

void FlexGrid::SetRowHeightMin(long twips) {
    rowHeightMin_ = twips;
    const int px = TwipsToPixels(twips);
    // A height of 0 or less still leaves rows one pixel high.
    verticalHeader()->setMinimumSectionSize(std::max(px, 1));
    // The default height is raised to the minimum when it is lower, and a larger one is kept.
    if (verticalHeader()->defaultSectionSize() < px) verticalHeader()->setDefaultSectionSize(px);
}

}  // namespace platform::ui
