// Device contexts, bitmaps, selection and deletion, context attributes, pixels.
#include "platform/gdi/gdi_state.h"

#include <cstring>
#include <utility>

namespace tabrix {

using gdi::BitmapObject;
using gdi::DcObject;
using gdi::Kind;
using gdi::State;

// A null hdc is accepted, while a nonzero one must name a live context or the call returns 0. The
// handle serves only for that check: no attribute of hdc is passed on to the new context.
HDC CreateCompatibleDC(HDC hdc) {
    auto& state = State();
    if (hdc != 0 && !state.Dc(hdc)) return 0;
    return state.NewDc();
}

// Undoes the bookkeeping of SelectObject before the context goes: the bitmap loses its owner mark,
// and the brush, pen and font lose one selection each. Without this DeleteObject would go on
// refusing them, since it tests those same fields.
BOOL DeleteDC(HDC hdc) {
    auto& state = State();
    const auto* slot = state.handles.Find(hdc, Kind::Dc);
    if (!slot) return FALSE;
    DcObject* dc = &gdi::GdiState::Object<DcObject>(*slot);
    // Cleared only when the mark names this context, because SelectObject leaves stock bitmaps
    // unmarked.
    if (BitmapObject* bitmap = dc->bitmapObject; bitmap && bitmap->selectedInto == hdc)
        bitmap->selectedInto = 0;
    if (dc->brushObject) --dc->brushObject->selectCount;
    if (dc->penObject) --dc->penObject->selectCount;
    if (dc->fontObject) --dc->fontObject->selectCount;
    // Freed last, since the steps above still read the context held in this slot.
    state.FreeIn(state.dcs, *slot);
    return TRUE;
}

// The new bitmap is monochrome exactly when the target of hdc is. A null hdc gives a colour
// bitmap, an unknown one gives 0.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    auto& state = State();
    bool mono = false;
    if (hdc != 0) {
        DcObject* dc = state.Dc(hdc);
        if (!dc) return 0;
        mono = state.Target(*dc).mono;
    }
    return state.NewBitmap(width, height, mono);
}

// Takes one plane of 1 or 32 bits per pixel and widens either to one 32-bit word per pixel. With
// null `bits` the bitmap is returned just as NewBitmap made it.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return 0;
    auto& state = State();
    const bool mono = bitsPerPixel == 1;
    const HBITMAP handle = state.NewBitmap(width, height, mono);
    if (!handle || !bits) return handle;
    BitmapObject* bitmap = state.Bitmap(handle);
    if (!bitmap) return 0; // cannot happen: the handle is new
    // Every pixel comes from `bits`, so the pending black is never written.
    const gdi::Surface s = bitmap->ViewForOverwrite();
    if (mono) {
        const auto* bytes = static_cast<const std::uint8_t*>(bits);
        // Monochrome input rows are padded to 16 bits: a width of 17 gives (17 + 15) / 16 * 2 = 4
        // bytes a row.
        const std::size_t rowBytes = (static_cast<std::size_t>(width) + 15) / 16 * 2;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = bytes + rowBytes * static_cast<std::size_t>(y);
            std::uint32_t* out = s.Row(y);
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, shifted
                // right by 5.
                const bool set = (row[x >> 3] >> (7 - (x & 7))) & 1;
                out[x] = set ? gdi::White : 0;
            }
        }
    } else {
        const auto* words = static_cast<const std::uint32_t*>(bits);
        // Rows of 32-bit pixels have no padding, so the whole image is one run of words. The mask
        // clears each top byte, which `bits` may have set.
        const std::size_t count = bitmap->pixels.size();
        for (std::size_t i = 0; i < count; ++i)
            s.pixels[i] = words[i] & gdi::PixelMask;
    }
    return handle;
}

// Returns the number of bytes copied, or the full record size when `out` is null. A smaller `size`
// truncates the record rather than failing. Kinds other than bitmap and font give 0.
int GetObjectA(HGDIOBJ object, int size, void* out) {
    auto& state = State();
    const auto* slot = state.handles.Find(object);
    if (!slot || size < 0) return 0;
    auto copy = [&](const auto& record) {
        const int full = static_cast<int>(sizeof(record));
        if (!out) return full;
        const int n = size < full ? size : full;
        std::memcpy(out, &record, static_cast<std::size_t>(n));
        return n;
    };
    if (slot->ObjectKind() == Kind::Bitmap) {
        const BitmapObject& bitmap = gdi::GdiState::Object<BitmapObject>(*slot);
        BITMAP record{};
        record.bmWidth = bitmap.width;
        record.bmHeight = bitmap.height;
        // Reports the row size of the format CreateBitmap reads, not of the stored words: 17
        // pixels make 4 bytes in monochrome and 68 in colour.
        record.bmWidthBytes = bitmap.mono ? (bitmap.width + 15) / 16 * 2 : bitmap.width * 4;
        record.bmPlanes = 1;
        record.bmBitsPixel = bitmap.mono ? 1 : 32;
        return copy(record);
    }
    if (slot->ObjectKind() == Kind::Font) return copy(gdi::GdiState::Object<gdi::FontObject>(*slot).logFont);
    return 0;
}

// Returns the handle that was selected before, so the caller can put it back, or 0 with the
// context unchanged. A bitmap that is not stock belongs to one context at a time, while brushes,
// pens and fonts are counted and may be in several.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    auto& state = State();
    DcObject* dc = state.Dc(hdc);
    const auto* slot = state.handles.Find(object);
    if (!dc || !slot) return 0;
    HGDIOBJ previous = 0;
    switch (slot->ObjectKind()) {
    case Kind::Bitmap: {
        // Must come before the ownership test, which would refuse a bitmap already held by this
        // very context.
        if (object == dc->bitmap) return object;
        BitmapObject& bitmap = gdi::GdiState::Object<BitmapObject>(*slot);
        if (!slot->IsStock() && bitmap.selectedInto != 0) return 0; // held by another context
        // The old bitmap is released only after the new one has been accepted, so a refusal leaves
        // the selection intact.
        if (BitmapObject* old = dc->bitmapObject; old && old->selectedInto == hdc) old->selectedInto = 0;
        if (!slot->IsStock()) bitmap.selectedInto = hdc;
        previous = dc->bitmap;
        dc->bitmap = object;
        dc->bitmapObject = &bitmap;
        break;
    }
    case Kind::Brush: {
        auto& brush = gdi::GdiState::Object<gdi::BrushObject>(*slot);
        // Selecting the same brush again lowers and raises one counter, leaving it as it was. The
        // pen and font cases work the same way.
        if (dc->brushObject) --dc->brushObject->selectCount;
        ++brush.selectCount;
        previous = dc->brush;
        dc->brush = object;
        dc->brushObject = &brush;
        break;
    }
    case Kind::Pen: {
        auto& pen = gdi::GdiState::Object<gdi::PenObject>(*slot);
        if (dc->penObject) --dc->penObject->selectCount;
        ++pen.selectCount;
        previous = dc->pen;
        dc->pen = object;
        dc->penObject = &pen;
        break;
    }
    case Kind::Font: {
        auto& font = gdi::GdiState::Object<gdi::FontObject>(*slot);
        if (dc->fontObject) --dc->fontObject->selectCount;
        ++font.selectCount;
        previous = dc->font;
        dc->font = object;
        dc->fontObject = &font;
        break;
    }
    default:
        return 0;
    }
    return previous;
}

// Refuses an object that is still selected, because contexts keep raw pointers to their selected
// objects and would be left with a dangling one.
BOOL DeleteObject(HGDIOBJ object) {
    auto& state = State();
    const auto* slot = state.handles.Find(object);
    if (!slot) return FALSE;
    // Stock objects report success but stay alive, so callers may delete whatever handle they
    // hold.
    if (slot->IsStock()) return TRUE;
    switch (slot->ObjectKind()) {
    case Kind::Bitmap:
        if (gdi::GdiState::Object<BitmapObject>(*slot).selectedInto != 0) return FALSE;
        state.Free(*slot);
        return TRUE;
    case Kind::Brush:
        if (gdi::GdiState::Object<gdi::BrushObject>(*slot).selectCount != 0) return FALSE;
        state.FreeIn(state.brushes, *slot);
        return TRUE;
    case Kind::Pen:
        if (gdi::GdiState::Object<gdi::PenObject>(*slot).selectCount != 0) return FALSE;
        state.FreeIn(state.pens, *slot);
        return TRUE;
    case Kind::Font:
        if (gdi::GdiState::Object<gdi::FontObject>(*slot).selectCount != 0) return FALSE;
        state.FreeIn(state.fonts, *slot);
        return TRUE;
    default:
        // Contexts end up here too; they are released through DeleteDC.
        return FALSE;
    }
}

HGDIOBJ GetStockObject(int which) {
    const auto& stock = State().stock.byIndex;
    if (which < 0 || static_cast<std::size_t>(which) >= stock.size()) return 0;
    return stock[static_cast<std::size_t>(which)];
}

// Stored colours have a clear top byte, so the previous colour returned here can't be mistaken for
// CLR_INVALID, which has all bits set.
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DcObject* dc = State().Dc(hdc);
    if (!dc) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    dc->textColor = color & gdi::PixelMask;
    return previous;
}
COLORREF GetTextColor(HDC hdc) {
    DcObject* dc = State().Dc(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DcObject* dc = State().Dc(hdc);
    if (!dc) return CLR_INVALID;
    const COLORREF previous = dc->bkColor;
    dc->bkColor = color & gdi::PixelMask;
    return previous;
}
COLORREF GetBkColor(HDC hdc) {
    DcObject* dc = State().Dc(hdc);
    return dc ? dc->bkColor : CLR_INVALID;
}
// An unknown mode changes nothing and returns 0, which is neither TRANSPARENT nor OPAQUE.
int SetBkMode(HDC hdc, int mode) {
    DcObject* dc = State().Dc(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}
int GetBkMode(HDC hdc) {
    DcObject* dc = State().Dc(hdc);
    return dc ? dc->bkMode : 0;
}
int SetStretchBltMode(HDC hdc, int mode) {
    DcObject* dc = State().Dc(hdc);
    // The modes are consecutive numbers, so a range test covers them.
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    const int previous = dc->stretchMode;
    dc->stretchMode = mode;
    return previous;
}
int GetStretchBltMode(HDC hdc) {
    DcObject* dc = State().Dc(hdc);
    return dc ? dc->stretchMode : 0;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto& state = State();
    DcObject* dc = state.Dc(hdc);
    if (!dc) return CLR_INVALID;
    const gdi::Surface s = state.Target(*dc).View();
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return CLR_INVALID;
    return gdi::ColorrefFromPixel(s.Row(y)[x]);
}

// Returns the colour actually stored, which can differ from `color` once converted to the format
// of the target.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    auto& state = State();
    DcObject* dc = state.Dc(hdc);
    if (!dc) return CLR_INVALID;
    const gdi::Surface s = state.Target(*dc).View();
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return CLR_INVALID;
    const std::uint32_t pixel = gdi::DevicePixel(s.mono, color);
    s.Row(y)[x] = pixel;
    // Right and bottom are exclusive: the pixel (3, 5) is noted as {3, 5, 4, 6}. TakeBitmapChanges
    // hands out the recorded area.
    state.Target(*dc).NoteChange({x, y, std::int64_t{x} + 1, std::int64_t{y} + 1});
    return gdi::ColorrefFromPixel(pixel);
}

// Counts what callers have created: the stock counts are subtracted from the live ones. The values
// are positional and must follow the field order of GdiObjectCounts.
GdiObjectCounts GdiLiveObjects() {
    auto& state = State();
    const GdiObjectCounts& stock = state.stockCounts;
    return {state.dcs.Live() - stock.dcs,         state.bitmaps.Live() - stock.bitmaps,
            state.brushes.Live() - stock.brushes, state.pens.Live() - stock.pens,
            state.fonts.Live() - stock.fonts,     state.icons.Live() - stock.icons};
}

namespace {

// Tries the handle as a bitmap first, then as a context, whose target bitmap it returns; null when
// it is neither.
BitmapObject* BitmapOrSelected(HGDIOBJ dcOrBitmap) {
    auto& state = State();
    if (BitmapObject* bitmap = state.Bitmap(dcOrBitmap)) return bitmap;
    DcObject* dc = state.Dc(dcOrBitmap);
    return dc ? &state.Target(*dc) : nullptr;
}

} // namespace

// The view borrows the bitmap's pixels, so it must not be used after the bitmap is deleted. A null
// pointer means an unknown handle, not an empty bitmap.
BitmapPixels GetBitmapPixels(HGDIOBJ dcOrBitmap) {
    BitmapObject* bitmap = BitmapOrSelected(dcOrBitmap);
    if (!bitmap) return {};
    static const std::uint32_t none = 0; // an empty bitmap still answers with a pointer
    const std::vector<std::uint32_t>& words = bitmap->Pixels();
    const std::uint32_t* pixels = words.empty() ? &none : words.data();
    return {pixels, bitmap->width, bitmap->height, bitmap->width, bitmap->mono};
}

// Reading resets the record: a second call with no drawing in between returns an empty rectangle.
RECT TakeBitmapChanges(HGDIOBJ dcOrBitmap) {
    BitmapObject* bitmap = BitmapOrSelected(dcOrBitmap);
    if (!bitmap) return {};
    const gdi::Box box = std::exchange(bitmap->changed, {});
    if (box.Empty()) return {};
    return {static_cast<LONG>(box.left), static_cast<LONG>(box.top), static_cast<LONG>(box.right),
            static_cast<LONG>(box.bottom)};
}

} // namespace tabrix
