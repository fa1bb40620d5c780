#include "platform/gdi/handle_table.h"

namespace tabrix::gdi {

std::uint32_t HandleTable::Add(Kind kind, std::uint32_t payload, void* object, bool stock) {
    std::uint32_t index;
    if (freeHead_ != NoSlot) {
        index = freeHead_;
        freeHead_ = slots_[index].link;
        if (freeHead_ == NoSlot) freeTail_ = NoSlot;
    } else if (slots_.size() < MaxSlots) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        return 0;
    }
    Slot& slot = slots_[index];
    const std::uint32_t generation = slot.Generation();
    slot.tag = generation | static_cast<std::uint32_t>(kind) << GenerationBits | (stock ? StockBit : 0);
    slot.link = payload;
    slot.object = object;
    return (generation << IndexBits) | index;
}

void HandleTable::RemoveAt(std::uint32_t index) {
    Slot& slot = slots_[index];
    const std::uint32_t generation = slot.Generation();
    // Kind None: free.
    slot.tag = generation == MaxGeneration ? 1 : generation + 1;
    slot.object = nullptr;
    slot.link = NoSlot;
    if (freeTail_ == NoSlot) {
        freeHead_ = freeTail_ = index;
    } else {
        slots_[freeTail_].link = index;
        freeTail_ = index;
    }
}

} // namespace tabrix::gdi
