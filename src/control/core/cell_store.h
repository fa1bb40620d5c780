// Every cell of the grid in one block, row after row, indexed like the records (-FixedRows ..
// Rows-1, -FixedCols .. Cols-1). Rows come and go at the high end of the block without an
// allocation per row, and each new cell is made once, in place, from the cell a caller names.
// Every change builds its storage before it lets go of the old one, so a change that runs out
// of memory leaves the cells as they were.
#pragma once

#include "tabrix/automation/error.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tabrix {

template <class Cell>
class CellStore {
public:
    int RowLower() const { return rowLower_; }
    int RowUpper() const { return rowLower_ + rows_ - 1; }
    int ColLower() const { return colLower_; }
    int ColUpper() const { return colLower_ + cols_ - 1; }
    std::size_t Size() const { return cells_.size(); }

    bool Contains(int row, int col) const {
        return row >= rowLower_ && row <= RowUpper() && col >= colLower_ && col <= ColUpper();
    }
    // Checked: Subscript out of range (error 9) outside the block.
    Cell& At(int row, int col) {
        if (!Contains(row, col)) Raise(Err::SubscriptOutOfRange);
        return (*this)(row, col);
    }
    // Unchecked, for indices the caller has validated.
    Cell& operator()(int row, int col) {
        assert(Contains(row, col));
        return cells_[Offset(row, col)];
    }
    const Cell& operator()(int row, int col) const {
        assert(Contains(row, col));
        return cells_[Offset(row, col)];
    }

    // Room for rows up to upper, so that ResizeRows to upper allocates nothing and cannot fail.
    void ReserveRows(int upper) {
        cells_.reserve(static_cast<std::size_t>(upper - rowLower_ + 1) * static_cast<std::size_t>(cols_));
    }

    // Rows rowLower_ .. upper with the same columns. New rows are appended in increasing order:
    // each cell is made empty, all at once, then fill(row, col, store, cell) gives it its value
    // in place and may read every cell filled before it.
    template <class Fill>
    void ResizeRows(int upper, Fill&& fill) {
        const int rows = upper - rowLower_ + 1;
        cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_));
        for (int r = RowUpper() + 1; r <= upper; ++r, ++rows_) {
            Cell* row = cells_.data() + Offset(r, colLower_); // no cells at all without columns
            for (int c = colLower_; c <= ColUpper(); ++c)
                fill(r, c, *this, row[c - colLower_]);
        }
        rows_ = rows;
    }

    // The block laid out anew over rowLower .. rowUpper, colLower .. colUpper: cells whose row
    // and column survive move over, the others are made by make(row, col, fresh), row by row,
    // left to right, where fresh is the new block so far.
    template <class Make>
    void Reshape(int rowLower, int rowUpper, int colLower, int colUpper, Make&& make) {
        CellStore fresh;
        fresh.rowLower_ = rowLower;
        fresh.colLower_ = colLower;
        fresh.cols_ = colUpper - colLower + 1;
        const int rows = rowUpper - rowLower + 1;
        fresh.cells_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(fresh.cols_));
        for (int r = rowLower; r <= rowUpper; ++r) {
            ++fresh.rows_;
            for (int c = colLower; c <= colUpper; ++c) {
                if (Contains(r, c))
                    fresh.cells_.push_back(std::move((*this)(r, c)));
                else
                    fresh.cells_.push_back(make(r, c, fresh));
            }
        }
        *this = std::move(fresh);
    }

private:
    std::size_t Offset(int row, int col) const {
        return static_cast<std::size_t>(row - rowLower_) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col - colLower_);
    }

    int rowLower_ = 0;
    int colLower_ = 0;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<Cell> cells_;
};

} // namespace tabrix
