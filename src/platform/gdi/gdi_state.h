// The drawing layer's objects and the one place that holds them all.
//
// Objects live in per-kind pools (fixed-size chunks, so references stay valid while other objects
// are created); a handle's slot names the pool entry. A freed entry keeps its vectors' capacity,
// so a bitmap, brush or icon created and deleted for every painted cell stops allocating once
// warm.
#pragma once

#include "platform/gdi/handle_table.h"
#include "platform/gdi/pixel_format.h"
#include "tabrix/platform/gdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tabrix::text {
class RealizedFont;
}

namespace tabrix::gdi {

inline constexpr int MaxBitmapSide = 32767;
inline constexpr std::int64_t MaxBitmapPixels = std::int64_t{1} << 28;

struct BitmapObject {
    int width = 0;
    int height = 0;
    bool mono = false;
    // A new bitmap is one colour until something reads or draws on it: the buffer is written on
    // first use, so a fill of the whole bitmap before that (a painted cell's background) costs
    // nothing and no pixel is written twice. Once written, it never becomes pending again, so a
    // host's pointer to the pixels stays live.
    bool fillPending = false;
    std::uint32_t pendingPixel = 0;    // the colour of every pixel while fillPending
    std::vector<std::uint32_t> pixels; // width * height words, 0x00RRGGBB; mono: 0 or 0xFFFFFF;
                                       // their values count only once fillPending is false
    HDC selectedInto = 0;              // the one context holding it (not tracked for stock)
    // The area drawn on since a host last took it (TakeBitmapChanges), within the bitmap: what a
    // window showing the bitmap must copy again. A new bitmap counts as changed everywhere.
    Box changed;

    void NoteChange(const Box& area) { changed = changed.Union(area.Intersect({0, 0, width, height})); }

    void WritePendingFill() {
        if (!fillPending) return;
        FillSpan(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size()), pendingPixel);
        fillPending = false;
    }
    // The pixels, for reading or drawing.
    Surface View() {
        WritePendingFill();
        return {pixels.data(), width, height, mono};
    }
    const std::vector<std::uint32_t>& Pixels() {
        WritePendingFill();
        return pixels;
    }
    // For a caller about to write every pixel itself.
    Surface ViewForOverwrite() {
        fillPending = false;
        return {pixels.data(), width, height, mono};
    }
};

struct BrushObject {
    bool hollow = false;      // NULL_BRUSH: fills draw nothing
    COLORREF color = 0;       // solid brushes
    bool pattern = false;     // pattern brushes
    bool patternMono = false; // pattern from a monochrome bitmap: 0/1 drawn in text/bk colour
    int patternWidth = 0;
    int patternHeight = 0;
    std::vector<std::uint32_t> patternPixels;
    std::uint32_t selectCount = 0; // contexts it is selected into
};

struct PenObject {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
    std::uint32_t selectCount = 0;
};

struct FontObject {
    LOGFONTA logFont{};
    const text::RealizedFont* realized = nullptr; // found on first use
    std::uint32_t selectCount = 0;
};

// The last logical font the text engine realised for any font object, and its answer.
struct LastRealized {
    LOGFONTA logFont{};
    const text::RealizedFont* font = nullptr;
};

struct IconObject {
    int width = 0;
    int height = 0; // of the picture (the mask of a monochrome icon is 2x)
    bool hasColor = false;
    std::vector<std::uint32_t> color; // width * height words, when hasColor
    std::vector<std::uint32_t> mask;  // 0 / 0xFFFFFF words; height or 2 * height rows
};

struct DcObject {
    HBITMAP bitmap = 0;
    HBRUSH brush = 0;
    HPEN pen = 0;
    HFONT font = 0;
    // The objects behind those four handles, kept so that drawing calls need no table lookup.
    // An object cannot be deleted while it is selected, and pool entries never move.
    BitmapObject* bitmapObject = nullptr;
    BrushObject* brushObject = nullptr;
    PenObject* penObject = nullptr;
    FontObject* fontObject = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    POINT position{};
    int penPhase = 0; // position in the dash pattern of a styled pen, restarted by MoveToEx
};

template <typename T>
class ObjectPool {
public:
    std::uint32_t Acquire() { return HasFree() ? TakeFree() : AcquireNew(); }
    // Whether a freed entry is waiting, so that TakeFree may be called.
    bool HasFree() const { return freeCount_ > 0; }
    std::uint32_t TakeFree() { return free_[--freeCount_]; }
    // Makes a new entry and puts it on the free list.
    [[gnu::noinline]] void AddFree() { Release(AcquireNew()); }
    // A freed entry was handed out and is freed once, so the free list always has room: no
    // check, no growth, on the path every painted cell takes several times.
    void Release(std::uint32_t index) { free_[freeCount_++] = index; }
    T& operator[](std::uint32_t index) { return chunks_[index >> ChunkBits][index & (ChunkSize - 1)]; }
    std::size_t Live() const { return size_ - freeCount_; }

private:
    // Out of line, so that taking a freed entry saves no registers for a growth it never makes.
    [[gnu::noinline]] std::uint32_t AcquireNew() {
        if (size_ == chunks_.size() * ChunkSize) {
            chunks_.push_back(std::make_unique<T[]>(ChunkSize));
            free_.resize(chunks_.size() * ChunkSize);
        }
        return size_++;
    }

    static constexpr unsigned ChunkBits = 6;
    static constexpr std::uint32_t ChunkSize = 1u << ChunkBits;

    std::vector<std::unique_ptr<T[]>> chunks_; // entries never move once made
    std::uint32_t size_ = 0;                   // entries handed out so far, live or freed
    std::vector<std::uint32_t> free_;          // room for every entry; the first freeCount_ are free,
    std::uint32_t freeCount_ = 0;              // the most recent last
};

struct StockObjects {
    HBITMAP bitmap = 0; // the 1x1 monochrome bitmap of fresh memory contexts
    std::array<HGDIOBJ, 18> byIndex{};
};

class GdiState {
public:
    GdiState();

    HandleTable handles;
    ObjectPool<DcObject> dcs;
    ObjectPool<BitmapObject> bitmaps;
    ObjectPool<BrushObject> brushes;
    ObjectPool<PenObject> pens;
    ObjectPool<FontObject> fonts;
    ObjectPool<IconObject> icons;
    StockObjects stock;
    std::array<COLORREF, SysColorCount> sysColors{};
    GdiObjectCounts stockCounts; // pool entries taken by the stock objects
    LastRealized lastRealized;
    BlitObserver blitObserver = nullptr; // a host's count of block transfers
    void* blitObserverContext = nullptr;

    // Scratch rows of the blitters, kept so that warm calls do not allocate.
    std::vector<std::uint32_t> sourceRow;
    std::vector<std::uint32_t> patternRow;
    std::vector<std::uint32_t> sourceCopy;
    std::vector<int> columnMap;

    // The live object of that kind behind a handle, or null.
    DcObject* Dc(HDC handle) { return Find<DcObject>(handle, Kind::Dc); }
    BitmapObject* Bitmap(HBITMAP handle) { return Find<BitmapObject>(handle, Kind::Bitmap); }
    BrushObject* Brush(HBRUSH handle) { return Find<BrushObject>(handle, Kind::Brush); }
    PenObject* Pen(HPEN handle) { return Find<PenObject>(handle, Kind::Pen); }
    FontObject* Font(HFONT handle) { return Find<FontObject>(handle, Kind::Font); }
    IconObject* Icon(HICON handle) { return Find<IconObject>(handle, Kind::Icon); }

    // The bitmap a live context draws on; the empty fallback only guards against a broken
    // invariant.
    BitmapObject& Target(DcObject& dc) { return dc.bitmapObject ? *dc.bitmapObject : noBitmap_; }

    // New objects; 0 when the table is full. The pool entry may hold a previous life's
    // vectors with their capacity; a bitmap's old pixels stay in the buffer, unread, until its
    // pending fill overwrites them.
    HGDIOBJ NewBitmap(int width, int height, bool mono, bool stock = false);
    HBRUSH NewBrush(BrushObject** out, bool stock = false);
    HPEN NewPen(int style, int width, COLORREF color, bool stock = false);
    HFONT NewFont(const LOGFONTA& font, bool stock = false);
    HICON NewIcon(IconObject** out);
    HDC NewDc();

    void Free(HGDIOBJ handle);
    // The same for a handle already found, non-stock.
    void Free(const HandleTable::Slot& slot);
    // The same for a slot already known to hold an object of `pool` (not a bitmap, whose buffer
    // may need to go too). Inline: every painted cell frees several objects.
    template <typename T>
    void FreeIn(ObjectPool<T>& pool, const HandleTable::Slot& slot) {
        pool.Release(slot.Payload());
        handles.Remove(slot);
    }

    // The object of a slot found with its kind.
    template <typename T>
    static T& Object(const HandleTable::Slot& slot) {
        return *static_cast<T*>(slot.object);
    }

private:
    // The constructors' paths when the pool or the handle table has no freed entry: they make
    // room and call the constructor again. Kept out of line and reached by a tail call, so that
    // the constructors themselves call nothing and save no registers.
    [[gnu::noinline]] HBRUSH NewBrushAfterGrowth(BrushObject** out, bool stock);
    [[gnu::noinline]] HPEN NewPenAfterGrowth(int style, int width, COLORREF color, bool stock);
    [[gnu::noinline]] HFONT NewFontAfterGrowth(const LOGFONTA& font, bool stock);
    [[gnu::noinline]] HDC NewDcAfterGrowth();
    // A freed entry in the pool and a freed handle slot; false when the handle table is full.
    template <typename T>
    bool MakeRoom(ObjectPool<T>& pool) {
        if (!pool.HasFree()) pool.AddFree();
        return handles.CanReuse() || handles.AddFreeSlot();
    }

    BitmapObject noBitmap_;
    DcObject freshDc_; // a new context's state: the stock objects selected, default attributes

    template <typename T>
    T* Find(std::uint32_t handle, Kind kind) {
        const HandleTable::Slot* slot = handles.Find(handle, kind);
        return slot ? static_cast<T*>(slot->object) : nullptr;
    }
};

namespace state_detail {
// Made while the runtime loads, before any other of its initialisers runs, so that a drawing
// call reaches it with one load: no test, and no initialisation path whose register saving
// every caller would pay.
extern GdiState* made;
} // namespace state_detail

// The process's one drawing state.
inline GdiState& State() {
    return *state_detail::made;
}

// Pixel value of a colour on a surface of the given format.
inline std::uint32_t DevicePixel(bool mono, COLORREF color) {
    return mono ? MonoPixel(PixelFromColorref(color)) : PixelFromColorref(color);
}

// The colour of a system colour index as a COLORREF (0 outside the table).
COLORREF SysColor(int index);
const std::array<COLORREF, SysColorCount>& DefaultSysColors();

// Checks width and height against the layer's limits (0 allowed).
bool BitmapSizeAllowed(std::int64_t width, std::int64_t height);

} // namespace tabrix::gdi
