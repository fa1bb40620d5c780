/*
 * Finds or makes the one node for a format value: the value is hashed, compared with the nodes of
 * equal hash, and given a new node only if none matches. The table itself counts as no reference,
 * so the last FormatRef to go has Erase unlink and free the node. Nodes that outlive the pool are
 * cut loose and freed by their last reference.
 */
#include "control/core/format_pool.h"

#include <functional>
#include <string_view>

namespace tabrix {

const CellFormat FormatRef::Zero{};

namespace {

std::size_t HashOf(const CellFormat& f) {
    std::size_t h = std::hash<std::string_view>{}(f.FontName.View());
    auto mix = [&h](std::uint64_t v) {
        h ^= std::hash<std::uint64_t>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    };
    mix((std::uint64_t(std::uint32_t(f.CellMode)) << 32) | std::uint32_t(f.CellStyle));
    mix((std::uint64_t(f.BackColor) << 32) | f.ForeColor);
    mix((std::uint64_t(std::uint32_t(f.TextAlignment)) << 32) | std::uint32_t(f.PictureAlignment));
    mix((std::uint64_t(std::uint16_t(f.MarginLeft)) << 48) |
        (std::uint64_t(std::uint16_t(f.MarginRight)) << 32) |
        (std::uint64_t(std::uint16_t(f.FontSize)) << 16));
    // The unsigned casts keep a negative short in its own 16 bits: VARIANT_TRUE is -1, so bold
    // alone gives 0xFFFF000000000000.
    mix((std::uint64_t(std::uint16_t(f.FontBold)) << 48) |
        (std::uint64_t(std::uint16_t(f.FontItalic)) << 32) |
        (std::uint64_t(std::uint16_t(f.FontUnderline)) << 16) | std::uint16_t(f.FontStrikeThrough));
    return h;
}

} // namespace

FormatPool::~FormatPool() {
    for (auto& [hash, node] : nodes_)
        node->Pool = nullptr;
}

FormatRef FormatPool::Intern(const CellFormat& value) {
    const std::size_t hash = HashOf(value);
    auto [first, last] = nodes_.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (it->second->Value == value) return FormatRef(it->second);
    // The count starts at 0; the FormatRef returned below raises it to 1.
    auto* node = new FormatNode{value, hash, 0, this};
    try {
        nodes_.emplace(hash, node);
    } catch (...) {
        delete node;
        throw;
    }
    return FormatRef(node);
}

void FormatPool::Erase(FormatNode* node) {
    if (node == last_.From || node == last_.To) last_ = Change{};
    auto [first, last] = nodes_.equal_range(node->Hash);
    // Different formats can share a hash, so the entry is found by its node.
    for (auto it = first; it != last; ++it)
        if (it->second == node) {
            nodes_.erase(it);
            break;
        }
    delete node;
}

} // namespace tabrix
