#include "platform/gdi/handle_table.h"

namespace tabrix::gdi {

std::uint32_t HandleTable::Add(Kind kind, std::uint32_t payload, void* object, bool stock) {
    std::uint32_t index;
    if (freeHead_ != NoSlot) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
        if (freeHead_ == NoSlot) freeTail_ = NoSlot;
    } else if (slots_.size() < MaxSlots) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        return 0;
    }
    Slot& slot = slots_[index];
    slot.kind = kind;
    slot.stock = stock;
    slot.payload = payload;
    slot.object = object;
    slot.nextFree = NoSlot;
    return (slot.generation << IndexBits) | index;
}

void HandleTable::RemoveAt(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.kind = Kind::None;
    slot.object = nullptr;
    slot.generation = slot.generation == MaxGeneration ? 1 : slot.generation + 1;
    slot.nextFree = NoSlot;
    if (freeTail_ == NoSlot) {
        freeHead_ = freeTail_ = index;
    } else {
        slots_[freeTail_].nextFree = index;
        freeTail_ = index;
    }
}

} // namespace tabrix::gdi
