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
    static constexpr unsigned GenerationBits = 32 - IndexBits;
    static constexpr std::uint32_t MaxSlots = (1u << IndexBits) - 1; // index MaxSlots stays unused
    static constexpr std::uint32_t MaxGeneration = (1u << GenerationBits) - 1;

    // 16 bytes, so that a look-up is a shift and one compare: every drawing call makes one or two.
    struct Slot {
        void* object = nullptr; // the pool entry itself, saving a lookup per call
        std::uint32_t tag = 1;  // generation | kind << GenerationBits | stock bit
        std::uint32_t link = 0; // live: index into the kind's pool; free: the next free slot

        std::uint32_t Generation() const { return tag & MaxGeneration; }
        Kind ObjectKind() const { return static_cast<Kind>((tag >> GenerationBits) & KindMask); }
        bool IsStock() const { return (tag & StockBit) != 0; } // stock objects are never deleted
        std::uint32_t Payload() const { return link; }
    };

    // 0 when the table is full.
    std::uint32_t Add(Kind kind, std::uint32_t payload, void* object, bool stock = false) {
        return CanReuse() ? Reuse(kind, payload, object, stock) : AddNew(kind, payload, object, stock);
    }
    // Whether a freed slot is waiting, so that Reuse may be called.
    bool CanReuse() const { return freeHead_ != NoSlot; }
    // Add through the oldest freed slot. Inline and free of calls: every object a painter creates
    // takes this path.
    std::uint32_t Reuse(Kind kind, std::uint32_t payload, void* object, bool stock) {
        const std::uint32_t index = freeHead_;
        freeHead_ = slots_[index].link;
        if (freeHead_ == NoSlot) freeTail_ = NoSlot;
        return Fill(index, kind, payload, object, stock);
    }
    // Makes a new free slot for Reuse; false when the table is full.
    [[gnu::noinline]] bool AddFreeSlot();
    // Null for 0, stale or out-of-range handles.
    const Slot* Find(std::uint32_t handle) const {
        const Slot* slot = At(handle);
        if (slot == nullptr || slot->Generation() != handle >> IndexBits || slot->ObjectKind() == Kind::None) return nullptr;
        return slot;
    }
    const Slot* Find(std::uint32_t handle, Kind kind) const {
        const std::uint32_t index = handle & IndexMask;
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        const std::uint32_t expected = (handle >> IndexBits) | static_cast<std::uint32_t>(kind) << GenerationBits;
        return (slot.tag & ~StockBit) == expected && kind != Kind::None ? &slot : nullptr;
    }
    void Remove(std::uint32_t handle) {
        if (Find(handle)) RemoveAt(handle & IndexMask);
    }
    // Removes the live handle found at `slot`.
    void Remove(const Slot& slot) { RemoveAt(static_cast<std::uint32_t>(&slot - slots_.data())); }

private:
    static constexpr std::uint32_t NoSlot = 0xFFFFFFFF;
    static constexpr std::uint32_t IndexMask = (1u << IndexBits) - 1;
    static constexpr std::uint32_t KindMask = 7;
    static constexpr std::uint32_t StockBit = 1u << (GenerationBits + 3);
    static_assert(static_cast<std::uint32_t>(Kind::Icon) <= KindMask && GenerationBits + 4 <= 32);

    const Slot* At(std::uint32_t handle) const {
        const std::uint32_t index = handle & IndexMask;
        return index < slots_.size() ? &slots_[index] : nullptr;
    }
    void RemoveAt(std::uint32_t index) {
        Slot& slot = slots_[index];
        const std::uint32_t generation = slot.Generation();
        // Kind None: free.
        slot.tag = generation == MaxGeneration ? 1 : generation + 1;
        slot.object = nullptr;
        LinkFree(index);
    }
    // Puts a free slot last in the free list: the oldest freed slot is reused first, so that a
    // stale handle meets its own slot again as late as possible.
    void LinkFree(std::uint32_t index) {
        slots_[index].link = NoSlot;
        if (freeTail_ == NoSlot) {
            freeHead_ = freeTail_ = index;
        } else {
            slots_[freeTail_].link = index;
            freeTail_ = index;
        }
    }
    // Add's path through a new slot, out of line so that reusing a freed slot (nearly every
    // call) saves no registers for a growth it never makes.
    [[gnu::noinline]] std::uint32_t AddNew(Kind kind, std::uint32_t payload, void* object, bool stock);
    std::uint32_t Fill(std::uint32_t index, Kind kind, std::uint32_t payload, void* object, bool stock) {
        Slot& slot = slots_[index];
        const std::uint32_t generation = slot.Generation();
        slot.tag = generation | static_cast<std::uint32_t>(kind) << GenerationBits | (stock ? StockBit : 0);
        slot.link = payload;
        slot.object = object;
        return (generation << IndexBits) | index;
    }

    std::vector<Slot> slots_;
    std::uint32_t freeHead_ = NoSlot; // oldest freed slot
    std::uint32_t freeTail_ = NoSlot; // most recently freed slot
};

} // namespace tabrix::gdi
