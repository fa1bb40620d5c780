#include "platform/gdi/row_copy.h"

#include <cstring>

namespace tabrix::gdi {

namespace {

// Unaligned vectors of 16 and 32 bytes: one move each where the processor has them (a 32-byte
// one is two 16-byte moves in the baseline build).
typedef unsigned char Bytes16 __attribute__((vector_size(16), aligned(1), may_alias));
typedef unsigned char Bytes32 __attribute__((vector_size(32), aligned(1), may_alias));

template <bool Wide>
__attribute__((always_inline)) inline void Move(unsigned char* to, const unsigned char* from) {
    if constexpr (Wide)
        *reinterpret_cast<Bytes32*>(to) = *reinterpret_cast<const Bytes32*>(from);
    else
        *reinterpret_cast<Bytes16*>(to) = *reinterpret_cast<const Bytes16*>(from);
}

// Rows of `bytes` (Moves vectors < bytes <= 2 * Moves vectors) as Moves vectors from the start
// of the row and Moves from its end, overlapping in the middle: the same moves for every row,
// whatever the exact width. (The vector type is chosen inside Move: its attributes would not pass
// through a template argument.)
template <int Moves, bool Wide>
__attribute__((always_inline)) inline void CopyNarrow(unsigned char* to, std::ptrdiff_t toStride,
                                                      const unsigned char* from, std::ptrdiff_t fromStride,
                                                      std::ptrdiff_t bytes, std::ptrdiff_t rows) {
    constexpr std::ptrdiff_t Size = Wide ? sizeof(Bytes32) : sizeof(Bytes16);
    for (; rows > 0; --rows, to += toStride, from += fromStride) {
        const unsigned char* fromEnd = from + bytes;
        unsigned char* toEnd = to + bytes;
#pragma GCC unroll 4
        for (int i = 0; i < Moves; ++i) {
            Move<Wide>(to + i * Size, from + i * Size);
            Move<Wide>(toEnd - (Moves - i) * Size, fromEnd - (Moves - i) * Size);
        }
    }
}

// The one body of every build: each inlines it, and the moves with it, for its instruction set.
__attribute__((always_inline)) inline void CopyRowsBody(std::uint32_t* to, std::ptrdiff_t toStride,
                                                        const std::uint32_t* from, std::ptrdiff_t fromStride,
                                                        std::ptrdiff_t count, std::ptrdiff_t rows) {
    if (count <= 0 || rows <= 0) return;
    constexpr std::ptrdiff_t Pixel = sizeof(std::uint32_t);
    const std::ptrdiff_t bytes = count * Pixel;
    auto* out = reinterpret_cast<unsigned char*>(to);
    const auto* in = reinterpret_cast<const unsigned char*>(from);
    const std::ptrdiff_t outStride = toStride * Pixel;
    const std::ptrdiff_t inStride = fromStride * Pixel;
    if (bytes > 256 || bytes < 16) {
        for (; rows > 0; --rows, out += outStride, in += inStride)
            std::memcpy(out, in, static_cast<std::size_t>(bytes));
    } else if (bytes > 128) {
        CopyNarrow<4, true>(out, outStride, in, inStride, bytes, rows);
    } else if (bytes > 64) {
        CopyNarrow<2, true>(out, outStride, in, inStride, bytes, rows);
    } else if (bytes > 32) {
        CopyNarrow<1, true>(out, outStride, in, inStride, bytes, rows);
    } else {
        CopyNarrow<1, false>(out, outStride, in, inStride, bytes, rows);
    }
}

void CopyRowsBaseline(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from, std::ptrdiff_t fromStride,
                      std::ptrdiff_t count, std::ptrdiff_t rows) {
    CopyRowsBody(to, toStride, from, fromStride, count, rows);
}

#if TABRIX_AVX2_BUILDS
// With AVX2 a 32-byte move is one instruction.
TABRIX_TARGET_AVX2 void CopyRowsAvx2(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from,
                                     std::ptrdiff_t fromStride, std::ptrdiff_t count, std::ptrdiff_t rows) {
    CopyRowsBody(to, toStride, from, fromStride, count, rows);
}
#endif

constexpr Build<CopyRowsFunction> Builds[] = {
    {"baseline", InstructionSet::Baseline, CopyRowsBaseline},
#if TABRIX_AVX2_BUILDS
    {"avx2", InstructionSet::Avx2, CopyRowsAvx2},
#endif
};

} // namespace

void CopyRows(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from, std::ptrdiff_t fromStride,
              std::ptrdiff_t count, std::ptrdiff_t rows) {
    ChosenBuild<CopyRowsFunction, Builds>::Call(to, toStride, from, fromStride, count, rows);
}

std::span<const Build<CopyRowsFunction>> CopyRowsBuilds() { return Builds; }

} // namespace tabrix::gdi
