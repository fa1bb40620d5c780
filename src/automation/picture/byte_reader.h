// Little- and big-endian reads from a byte span, with the bounds check the caller does first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tabrix::picture {

using Bytes = std::span<const std::uint8_t>;

// Whether `count` bytes starting at `offset` lie inside `bytes`; safe against overflow.
constexpr bool Fits(Bytes bytes, std::uint64_t offset, std::uint64_t count) {
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

// The reads below expect the caller to have checked Fits for their width.
constexpr std::uint16_t Le16(Bytes b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
constexpr std::uint32_t Le32(Bytes b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
constexpr std::int32_t LeI32(Bytes b, std::size_t at) {
    return static_cast<std::int32_t>(Le32(b, at));
}
constexpr std::uint16_t Be16(Bytes b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
constexpr std::uint32_t Be32(Bytes b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

} // namespace tabrix::picture
