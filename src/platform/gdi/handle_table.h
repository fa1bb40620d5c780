// Handles of the drawing layer: 32-bit values naming a slot and the slot's generation.
//
// handle = generation << IndexBits | index. A slot's generation advances each time the slot is
// freed, so a deleted handle stops matching. Freed slots are reused oldest first, which spreads
// the generations: a stale handle could only match again after its own slot has gone through
// 2^18 - 1 further lives. Generations start at 1, so no handle is 0 or below 2^14 (FillRect's
// system-colour brushes use the values 1 .. 31).
#pragma once

#include <cstdint>
#include <vector>

namespace tabrix::gdi {

enum class Kind : std::uint8_t { None, Dc, Bitmap, Brush, Pen, Font, Icon };

class HandleTable {
public:
    static constexpr unsigned IndexBits = 14;
    static constexpr std::uint32_t MaxSlots = (1u << IndexBits) - 1; // index MaxSlots stays unused
    static constexpr std::uint32_t MaxGeneration = (1u << (32 - IndexBits)) - 1;

    struct Slot {
        std::uint32_t generation = 1;
        Kind kind = Kind::None;          // None: free
        bool stock = false;              // stock objects are never deleted
        std::uint32_t payload = 0;       // index into the kind's pool
        std::uint32_t nextFree = NoSlot; // free list link
        void* object = nullptr;          // the pool entry itself, saving a lookup per call
    };

    // 0 when the table is full.
    std::uint32_t Add(Kind kind, std::uint32_t payload, void* object, bool stock = false);
    // Null for 0, stale or out-of-range handles.
    const Slot* Find(std::uint32_t handle) const {
        const std::uint32_t index = handle & ((1u << IndexBits) - 1);
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        if (slot.kind == Kind::None || slot.generation != handle >> IndexBits) return nullptr;
        return &slot;
    }
    const Slot* Find(std::uint32_t handle, Kind kind) const {
        const Slot* slot = Find(handle);
        return slot && slot->kind == kind ? slot : nullptr;
    }
    void Remove(std::uint32_t handle) {
        if (Find(handle)) RemoveAt(handle & ((1u << IndexBits) - 1));
    }
    // Removes the live handle found at `slot`.
    void Remove(const Slot& slot) { RemoveAt(static_cast<std::uint32_t>(&slot - slots_.data())); }

private:
    static constexpr std::uint32_t NoSlot = 0xFFFFFFFF;

    void RemoveAt(std::uint32_t index);

    std::vector<Slot> slots_;
    std::uint32_t freeHead_ = NoSlot; // oldest freed slot
    std::uint32_t freeTail_ = NoSlot; // most recently freed slot
};

} // namespace tabrix::gdi
