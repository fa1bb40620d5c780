/*
 * Creates and frees the drawing objects behind the handles: each kind has its own pool, and one
 * handle table maps handles to pool entries. The constructor sets the system colours, makes the
 * stock objects and then fills a template device context that `NewDc` copies. Brushes, pens, fonts
 * and device contexts take a free entry and a free handle at once, or first make room and try
 * again. Bitmaps and icons acquire an entry and give it back if no handle can be had. Entries are
 * reused with their old contents, so creation has to reset what the last owner left. A single
 * state is built at program start, before ordinary static initialisers.
 */
#include "platform/gdi/gdi_state.h"

#include <cstring>

namespace tabrix::gdi {

namespace {

LOGFONTA DefaultLogFont() {
    LOGFONTA font{};
    // 8 x 96 / 72 is 10.67, rounded to 11. The minus sign asks for character height, not cell
    // height.
    font.lfHeight = -11; // 8 points at 96 dots per inch
    font.lfWeight = FW_NORMAL;
    // The structure starts zeroed and the copy stops one byte short, so the name always ends in a
    // NUL.
    std::strncpy(font.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
    return font;
}

} // namespace

GdiState::GdiState() {
    sysColors = DefaultSysColors();
    stock.bitmap = NewBitmap(1, 1, true, true);
    // Passing true marks the brush as stock, which makes `Free` by handle ignore it.
    auto solid = [this](COLORREF color) {
        BrushObject* brush = nullptr;
        const HBRUSH handle = NewBrush(&brush, true);
        brush->color = color;
        return handle;
    };
    stock.byIndex[WHITE_BRUSH] = solid(0xFFFFFF);
    stock.byIndex[LTGRAY_BRUSH] = solid(0xC0C0C0);
    stock.byIndex[GRAY_BRUSH] = solid(0x808080);
    stock.byIndex[DKGRAY_BRUSH] = solid(0x404040);
    stock.byIndex[BLACK_BRUSH] = solid(0x000000);
    BrushObject* hollow = nullptr;
    stock.byIndex[NULL_BRUSH] = NewBrush(&hollow, true);
    hollow->hollow = true;
    stock.byIndex[WHITE_PEN] = NewPen(PS_SOLID, 0, 0xFFFFFF, true);
    stock.byIndex[BLACK_PEN] = NewPen(PS_SOLID, 0, 0x000000, true);
    stock.byIndex[NULL_PEN] = NewPen(PS_NULL, 0, 0, true);
    // Two stock indices share this one font, so it counts once among the live fonts.
    const HFONT font = NewFont(DefaultLogFont(), true);
    stock.byIndex[SYSTEM_FONT] = font;
    stock.byIndex[DEFAULT_GUI_FONT] = font;
    // Taken when only the stock objects exist, so these counts are the baseline before callers
    // create anything.
    stockCounts = {dcs.Live(), bitmaps.Live(), brushes.Live(), pens.Live(), fonts.Live(), icons.Live()};

    freshDc_.bitmap = stock.bitmap;
    freshDc_.brush = stock.byIndex[WHITE_BRUSH];
    freshDc_.pen = stock.byIndex[BLACK_PEN];
    freshDc_.font = stock.byIndex[SYSTEM_FONT];
    // The template holds object pointers beside the handles, and `NewDc` copies both without any
    // lookup. The handles above must be set first, and the stock entries must keep their addresses
    // for as long as contexts use these pointers.
    freshDc_.bitmapObject = Bitmap(freshDc_.bitmap);
    freshDc_.brushObject = Brush(freshDc_.brush);
    freshDc_.penObject = Pen(freshDc_.pen);
    freshDc_.fontObject = Font(freshDc_.font);
}

// The null is a constant initialiser, set before any code runs, so it cannot overwrite what
// `MakeState` stores later.
GdiState* state_detail::made = nullptr;

namespace {
// The highest priority an initialiser may ask for: it runs before the runtime's own.
[[gnu::constructor(101)]] void MakeState() {
    // Being local to the function, the state is built at this call and not in the usual order of
    // static initialisers.
    static GdiState state;
    state_detail::made = &state;
}
} // namespace

bool BitmapSizeAllowed(std::int64_t width, std::int64_t height) {
    // The sides are checked first, so the product is formed only for sizes within the limit. Zero
    // passes, so a bitmap may have no pixels.
    return width >= 0 && height >= 0 && width <= MaxBitmapSide && height <= MaxBitmapSide &&
           width * height <= MaxBitmapPixels;
}

HGDIOBJ GdiState::NewBitmap(int width, int height, bool mono, bool isStock) {
    if (!BitmapSizeAllowed(width, height)) return 0;
    const std::uint32_t index = bitmaps.Acquire();
    BitmapObject& bitmap = bitmaps[index];
    // The entry keeps its previous life's buffer and size, so only growth beyond that is
    // initialised here; the black of a new bitmap is written on first use.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (count > bitmap.pixels.capacity()) bitmap.pixels.clear(); // nothing stale to copy over
    try {
        bitmap.pixels.resize(count);
    } catch (const std::bad_alloc&) {
        bitmap.pixels = {};
        bitmaps.Release(index);
        return 0;
    }
    bitmap.width = width;
    bitmap.height = height;
    bitmap.mono = mono;
    // The buffer may still hold an earlier bitmap's pixels. This flag says that they do not count
    // and that the bitmap reads as `pendingPixel`, so it must be set whenever an entry is reused.
    bitmap.fillPending = true;
    bitmap.pendingPixel = 0;
    bitmap.selectedInto = 0;
    bitmap.changed = {0, 0, width, height};
    const HGDIOBJ handle = handles.Add(Kind::Bitmap, index, &bitmap, isStock);
    // Without a handle nobody could free the entry, so it goes back to the pool at once.
    if (!handle) bitmaps.Release(index);
    return handle;
}

HBRUSH GdiState::NewBrush(BrushObject** out, bool isStock) {
    // Both the pool and the handle table are checked before anything is taken, so the steps below
    // need no undoing.
    if (!brushes.HasFree() || !handles.CanReuse()) return NewBrushAfterGrowth(out, isStock);
    const std::uint32_t index = brushes.TakeFree();
    BrushObject& brush = brushes[index];
    // The pattern buffer is set aside while the rest of the brush is reset. `clear` drops the
    // pixels but keeps the capacity for the next pattern.
    std::vector<std::uint32_t> keep = std::move(brush.patternPixels);
    keep.clear();
    brush = BrushObject{};
    brush.patternPixels = std::move(keep);
    *out = &brush;
    return handles.Reuse(Kind::Brush, index, &brush, isStock);
}

HBRUSH GdiState::NewBrushAfterGrowth(BrushObject** out, bool isStock) {
    // `MakeRoom` may return true only when a free entry and a reusable handle both exist.
    // Otherwise the two methods would call each other without end.
    return MakeRoom(brushes) ? NewBrush(out, isStock) : 0;
}

HPEN GdiState::NewPen(int style, int width, COLORREF color, bool isStock) {
    if (!pens.HasFree() || !handles.CanReuse()) return NewPenAfterGrowth(style, width, color, isStock);
    const std::uint32_t index = pens.TakeFree();
    PenObject& pen = pens[index];
    pen = PenObject{style, width, color & PixelMask, 0};
    return handles.Reuse(Kind::Pen, index, &pen, isStock);
}

HPEN GdiState::NewPenAfterGrowth(int style, int width, COLORREF color, bool isStock) {
    return MakeRoom(pens) ? NewPen(style, width, color, isStock) : 0;
}

HFONT GdiState::NewFont(const LOGFONTA& font, bool isStock) {
    if (!fonts.HasFree() || !handles.CanReuse()) return NewFontAfterGrowth(font, isStock);
    const std::uint32_t index = fonts.TakeFree();
    FontObject& object = fonts[index];
    object.logFont = font;
    // A caller's structure may fill all the bytes of the name, so the last one is forced to NUL.
    object.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    // The entry may point to the previous font's realisation. Null makes the first text call look
    // it up for the new logical font.
    object.realized = nullptr;
    object.selectCount = 0;
    return handles.Reuse(Kind::Font, index, &object, isStock);
}

HFONT GdiState::NewFontAfterGrowth(const LOGFONTA& font, bool isStock) {
    return MakeRoom(fonts) ? NewFont(font, isStock) : 0;
}

HICON GdiState::NewIcon(IconObject** out) {
    const std::uint32_t index = icons.Acquire();
    IconObject& icon = icons[index];
    icon.width = icon.height = 0;
    icon.hasColor = false;
    icon.color.clear();
    icon.mask.clear();
    const HICON handle = handles.Add(Kind::Icon, index, &icon);
    // `*out` is written only on success, so on failure the caller's pointer keeps its value.
    if (!handle) {
        icons.Release(index);
        return 0;
    }
    *out = &icon;
    return handle;
}

HDC GdiState::NewDc() {
    if (!dcs.HasFree() || !handles.CanReuse()) return NewDcAfterGrowth();
    const std::uint32_t index = dcs.TakeFree();
    DcObject& dc = dcs[index];
    // Copying the whole template wipes the previous context's settings and selects the default
    // stock objects.
    dc = freshDc_;
    return handles.Reuse(Kind::Dc, index, &dc, false);
}

HDC GdiState::NewDcAfterGrowth() {
    return MakeRoom(dcs) ? NewDc() : 0;
}

void GdiState::Free(HGDIOBJ handle) {
    const auto* slot = handles.Find(handle);
    // Unknown handles and stock objects are silently ignored. The overload taking a slot has no
    // stock test, so its callers must make it themselves.
    if (slot && !slot->IsStock()) Free(*slot);
}

void GdiState::Free(const HandleTable::Slot& slot) {
    const std::uint32_t index = slot.Payload();
    switch (slot.ObjectKind()) {
    case Kind::Dc:
        dcs.Release(index);
        break;
    case Kind::Bitmap:
        // A cell-sized buffer is kept, contents and all, for the next bitmap; a large one goes
        // back to the system.
        if (bitmaps[index].pixels.capacity() > (std::size_t{1} << 20)) bitmaps[index].pixels = {};
        bitmaps.Release(index);
        break;
    case Kind::Brush:
        brushes.Release(index);
        break;
    case Kind::Pen:
        pens.Release(index);
        break;
    case Kind::Font:
        fonts.Release(index);
        break;
    case Kind::Icon:
        icons.Release(index);
        break;
    case Kind::None:
        // An empty slot has no pool entry, so this returns before the handle is removed.
        return;
    }
    // The handle goes last, because `slot` supplies both the kind and the index used above.
    handles.Remove(slot);
}

} // namespace tabrix::gdi
