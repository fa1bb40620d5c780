/*
 * Grows the slot table by one free slot at a time up to MaxSlots; AddNew fills it through Reuse or
 * returns 0.
 */
#include "platform/gdi/handle_table.h"

namespace tabrix::gdi {

std::uint32_t HandleTable::AddNew(Kind kind, std::uint32_t payload, void* object, bool stock) {
    return AddFreeSlot() ? Reuse(kind, payload, object, stock) : 0;
}

bool HandleTable::AddFreeSlot() {
    if (slots_.size() >= MaxSlots) return false;
    const auto index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    LinkFree(index);
    return true;
}

} // namespace tabrix::gdi
