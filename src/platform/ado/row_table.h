// The rows of a result held in one block of values, row after row: a large
// query costs one allocation that grows, not one per row.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/ado/value.h"

namespace ado {

class RowTable {
public:
    // One row's values, seen in place.
    template <class V>
    class RowOf {
    public:
        RowOf(V* first, size_t width) : first_(first), width_(width) {}
        V& operator[](size_t i) const { return first_[i]; }
        V& at(size_t i) const;  // throws std::out_of_range
        size_t size() const { return width_; }
        V* begin() const { return first_; }
        V* end() const { return first_ + width_; }

    private:
        V* first_;
        size_t width_;
    };
    using Row = RowOf<const Value>;
    using MutableRow = RowOf<Value>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Row;
        const_iterator(const RowTable* t, size_t r) : t_(t), r_(r) {}
        Row operator*() const { return (*t_)[r_]; }
        const_iterator& operator++() {
            ++r_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return r_ == o.r_; }
        bool operator!=(const const_iterator& o) const { return r_ != o.r_; }

    private:
        const RowTable* t_;
        size_t r_;
    };

    RowTable() = default;
    explicit RowTable(size_t width) : width_(width) {}
    // Rows as written in a test or a schema rowset; all as wide as the first.
    RowTable& operator=(std::initializer_list<std::initializer_list<Value>> rows);

    // Values per row. Set before the first row; a first row added sets it too.
    size_t Width() const { return width_; }
    void SetWidth(size_t width);

    size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }
    Row operator[](size_t r) const { return Row(cells_.data() + r * width_, width_); }
    MutableRow operator[](size_t r) { return MutableRow(cells_.data() + r * width_, width_); }
    Row at(size_t r) const;  // throws std::out_of_range
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, rows_); }

    // A row added at the end; fewer values than the width are padded with
    // Empty, more are an error (std::length_error).
    void push_back(std::initializer_list<Value> row);
    void push_back(std::vector<Value>&& row);
    // A row of Empty values added at the end: its first value.
    Value* AddRow();
    // The last row taken off.
    void PopRow();
    void Reserve(size_t rows) { cells_.reserve(rows * width_); }
    void clear();

    // Rows put in order, equal ones kept as they were.
    void StableSort(const std::function<bool(Row, Row)>& less);

private:
    size_t width_ = 0;
    size_t rows_ = 0;
    std::vector<Value> cells_;
};

template <class V>
V& RowTable::RowOf<V>::at(size_t i) const {
    if (i >= width_) throw std::out_of_range("RowTable row: no value " + std::to_string(i));
    return first_[i];
}

}  // namespace ado
