/*
 * Grows, trims and sorts a flat vector in which row r starts at cell r * width_. Both push_back
 * forms go through AddRow, which needs a width; the first row pushed onto a table without one
 * fixes it. cells_ stays rows_ * width_ long, and PopRow and StableSort rely on that.
 */
#include "platform/ado/row_table.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

namespace ado {

RowTable& RowTable::operator=(std::initializer_list<std::initializer_list<Value>> rows) {
    clear();
    width_ = rows.size() ? rows.begin()->size() : 0;
    for (const auto& row : rows) push_back(row);
    return *this;
}

void RowTable::SetWidth(size_t width) {
    if (rows_ != 0 && width != width_) throw std::logic_error("RowTable: width changed with rows held");
    width_ = width;
}

RowTable::Row RowTable::at(size_t r) const {
    if (r >= rows_) throw std::out_of_range("RowTable: no row " + std::to_string(r));
    return (*this)[r];
}

// The pointer lasts until the table next changes size, as cells_ may move. With width 3 the third
// row starts at cell 6.
Value* RowTable::AddRow() {
    if (width_ == 0) throw std::logic_error("RowTable: a row added before the width");
    cells_.resize(cells_.size() + width_);
    ++rows_;
    return cells_.data() + (rows_ - 1) * width_;
}

void RowTable::push_back(std::initializer_list<Value> row) {
    if (rows_ == 0 && width_ == 0) width_ = row.size();
    if (row.size() > width_) throw std::length_error("RowTable: a row wider than the table");
    Value* cell = AddRow();
    for (const Value& v : row) *cell++ = v;
}

void RowTable::push_back(std::vector<Value>&& row) {
    if (rows_ == 0 && width_ == 0) width_ = row.size();
    if (row.size() > width_) throw std::length_error("RowTable: a row wider than the table");
    Value* cell = AddRow();
    for (Value& v : row) *cell++ = std::move(v);
}

void RowTable::PopRow() {
    if (rows_ == 0) return;
    --rows_;
    cells_.resize(rows_ * width_);
}

// The width stays, so rows of the same shape can follow.
void RowTable::clear() {
    cells_.clear();
    rows_ = 0;
}

// Sorts row numbers first and moves the cells once afterwards, so less sees the rows in their old
// places.
void RowTable::StableSort(const std::function<bool(Row, Row)>& less) {
    std::vector<size_t> order(rows_);
    std::iota(order.begin(), order.end(), size_t{0});
    const RowTable& self = *this;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(self[a], self[b]); });
    std::vector<Value> sorted;
    sorted.reserve(cells_.size());
    for (size_t r : order)
        for (size_t c = 0; c < width_; ++c) sorted.push_back(std::move(cells_[r * width_ + c]));
    cells_ = std::move(sorted);
}

}  // namespace ado
