// Copies of pixel rectangles between two different buffers, the last step of every painted cell.
#pragma once

#include "platform/gdi/instruction_sets.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tabrix::gdi {

using CopyRowsFunction = void(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from,
                              std::ptrdiff_t fromStride, std::ptrdiff_t count, std::ptrdiff_t rows);

// Copies `rows` rows of `count` pixels; the strides are in pixels and the two rectangles must
// not overlap. Rows of up to 64 pixels (a cell) are copied with a few fixed-size moves each
// instead of a call per row; wider rows go to memcpy, which is the faster for them. Runs the
// build chosen for this processor.
void CopyRows(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from,
              std::ptrdiff_t fromStride, std::ptrdiff_t count, std::ptrdiff_t rows);

// Every build of CopyRows, the baseline first, for tests: each must copy what a plain loop does.
std::span<const Build<CopyRowsFunction>> CopyRowsBuilds();

} // namespace tabrix::gdi
