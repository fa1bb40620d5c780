// Every cell of the grid in one block, row after row, indexed like the records (-FixedRows ..
// Rows-1, -FixedCols .. Cols-1). Rows come and go at the high end of the block without an
// allocation per row, and each new cell is made once, in place, from the cell a caller names.
// Every change builds its storage before it lets go of the old one, so a change that runs out
// of memory leaves the cells as they were.
//
// Rows and columns are rearranged by relocating cells: a cell is a few pointer-sized words that
// refer to nothing inside the cell itself, so its bytes moved with memmove are the same cell, and
// nothing is counted, copied or released on the way. The rearranging operations cannot fail once
// their scratch room is had (ReserveScratch).
#pragma once

#include "tabrix/automation/error.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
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
        fresh.scratch_ = std::move(scratch_);
        *this = std::move(fresh);
    }

    // Room for count cells in all, so that a later growth to that size cannot fail.
    void ReserveCells(std::size_t count) { cells_.reserve(count); }
    // Room for relocating count cells at a time, had before a rearrangement starts.
    void ReserveScratch(std::size_t count) {
        if (scratch_.size() < count * sizeof(Cell)) scratch_.resize(count * sizeof(Cell));
    }

    // Rows first .. last turned so that row middle comes first. Scratch: the smaller side.
    void RotateRows(int first, int middle, int last) {
        if (first >= middle || middle > last) return;
        Rotate(RowStart(first), RowStart(middle), RowStart(last + 1));
    }
    // In every row, columns first .. last turned so that column middle comes first. Scratch: the
    // smaller side of one row.
    void RotateCols(int first, int middle, int last) {
        if (first >= middle || middle > last) return;
        for (int r = rowLower_; r <= RowUpper(); ++r)
            Rotate(&cells_[Offset(r, first)], &cells_[Offset(r, middle)], &cells_[Offset(r, last)] + 1);
    }
    // A hint that the row's cells are about to be read.
    void PrefetchRow(int row) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(cells_.data() + Offset(row, colLower_));
        const std::size_t size = static_cast<std::size_t>(cols_) * sizeof(Cell);
        for (std::size_t at = 0; at < size; at += 64)
            __builtin_prefetch(bytes + at);
    }
    // Exchanges two rows. Scratch: one row.
    void SwapRows(int a, int b) {
        if (a == b) return;
        const std::size_t bytes = static_cast<std::size_t>(cols_) * sizeof(Cell);
        Relocate(scratch_.data(), RowStart(a), bytes);
        Relocate(RowStart(a), RowStart(b), bytes);
        Relocate(RowStart(b), scratch_.data(), bytes);
    }

    // n new columns before col (colLower_ <= col <= ColUpper() + 1), made by make(row, col) in
    // place after the block has room; make must not fail. Only the growth of the block can fail,
    // and then nothing has changed.
    template <class Make>
    void InsertCols(int col, int n, Make&& make) {
        if (n <= 0) return;
        const int oldCols = cols_;
        const int newCols = oldCols + n;
        const int rows = rows_;
        cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(newCols)); // may fail
        cols_ = newCols;
        const std::size_t left = static_cast<std::size_t>(col - colLower_);
        const std::size_t right = static_cast<std::size_t>(oldCols) - left;
        // From the last row back, so that no row is overwritten before it has moved. The cells
        // made by the resize at the end are empty: overwriting them leaks nothing.
        Cell* base = cells_.data();
        for (int r = rows - 1; r >= 0; --r) {
            Cell* from = base + static_cast<std::size_t>(r) * static_cast<std::size_t>(oldCols);
            Cell* to = base + static_cast<std::size_t>(r) * static_cast<std::size_t>(newCols);
            Relocate(to + left + n, from + left, right * sizeof(Cell));
            Relocate(to, from, left * sizeof(Cell));
            for (int j = 0; j < n; ++j)
                ::new (static_cast<void*>(to + left + j)) Cell(make(rowLower_ + r, col + j));
        }
    }
    // Columns col .. col + n - 1 dropped from every row (within the block).
    void EraseCols(int col, int n) {
        if (n <= 0) return;
        const int oldCols = cols_;
        const int newCols = oldCols - n;
        const std::size_t left = static_cast<std::size_t>(col - colLower_);
        const std::size_t right = static_cast<std::size_t>(oldCols) - left - static_cast<std::size_t>(n);
        Cell* base = cells_.data();
        for (int r = 0; r < rows_; ++r) {
            Cell* from = base + static_cast<std::size_t>(r) * static_cast<std::size_t>(oldCols);
            Cell* to = base + static_cast<std::size_t>(r) * static_cast<std::size_t>(newCols);
            for (int j = 0; j < n; ++j)
                from[left + static_cast<std::size_t>(j)].~Cell();
            Relocate(to, from, left * sizeof(Cell));
            Relocate(to + left, from + left + n, right * sizeof(Cell));
        }
        // The tail holds bytes of cells that now live further up: emptied before the vector lets
        // them go, so that they release nothing.
        const std::size_t kept = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(newCols);
        for (std::size_t i = kept; i < cells_.size(); ++i)
            ::new (static_cast<void*>(base + i)) Cell();
        cells_.resize(kept);
        cols_ = newCols;
    }

private:
    static void Relocate(void* to, const void* from, std::size_t bytes) {
        if (bytes) std::memmove(to, from, bytes);
    }
    Cell* RowStart(int row) { return cells_.data() + Offset(row, colLower_); }
    // The smaller side waits in the scratch room while the larger one moves over.
    void Rotate(Cell* first, Cell* middle, Cell* last) {
        const std::size_t left = static_cast<std::size_t>(middle - first) * sizeof(Cell);
        const std::size_t right = static_cast<std::size_t>(last - middle) * sizeof(Cell);
        auto* bytes = reinterpret_cast<unsigned char*>(first);
        assert(std::min(left, right) <= scratch_.size());
        if (right <= left) {
            Relocate(scratch_.data(), middle, right);
            Relocate(bytes + right, first, left);
            Relocate(first, scratch_.data(), right);
        } else {
            Relocate(scratch_.data(), first, left);
            Relocate(first, middle, right);
            Relocate(bytes + right, scratch_.data(), left);
        }
    }

    std::size_t Offset(int row, int col) const {
        return static_cast<std::size_t>(row - rowLower_) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col - colLower_);
    }

    int rowLower_ = 0;
    int colLower_ = 0;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<Cell> cells_;
    std::vector<unsigned char> scratch_; // bytes of cells between two places, while they move
};

} // namespace tabrix
