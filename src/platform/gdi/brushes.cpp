// Brushes, pens and FillRect.
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/pattern.h"
#include "platform/gdi/raster_ops.h"

namespace tabrix {

HBRUSH CreateSolidBrush(COLORREF color) {
    gdi::BrushObject* brush = nullptr;
    const HBRUSH handle = gdi::State().NewBrush(&brush);
    // `brush` is set only when a handle comes back, so the handle is tested before the colour is
    // stored.
    if (handle) brush->color = color & gdi::PixelMask;
    return handle;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto& state = gdi::State();
    gdi::BitmapObject* source = state.Bitmap(bitmap);
    // An empty bitmap is refused because it gives no tile to repeat.
    if (!source || source->width == 0 || source->height == 0) return 0;
    gdi::BrushObject* brush = nullptr;
    const HBRUSH handle = state.NewBrush(&brush);
    if (!handle) return 0;
    try {
        const std::vector<std::uint32_t>& pixels = source->Pixels();
        // The pixels are copied, so later drawing into the bitmap does not alter the brush.
        // `assign` can reuse the buffer that `NewBrush` keeps from an earlier brush.
        brush->patternPixels.assign(pixels.begin(), pixels.end());
    } catch (const std::bad_alloc&) {
        // The brush already has a handle here, so it must be freed or its entry would stay
        // occupied with nobody holding the handle.
        state.Free(handle);
        return 0;
    }
    brush->pattern = true;
    brush->patternMono = source->mono;
    brush->patternWidth = source->width;
    brush->patternHeight = source->height;
    return handle;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    const bool known = (style >= PS_SOLID && style <= PS_INSIDEFRAME) || style == PS_ALTERNATE;
    if (!known || width < 0) return 0;
    return gdi::State().NewPen(style, width, color);
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brushHandle) {
    auto& state = gdi::State();
    gdi::DcObject* dc = state.Dc(hdc);
    if (!dc || !rect) return FALSE;
    gdi::BitmapObject& bitmap = state.Target(*dc);
    const gdi::Box whole{0, 0, bitmap.width, bitmap.height};
    const gdi::Box box = gdi::Box::Of(*rect).Intersect(whole);

    // The platform accepts a system colour index + 1 in place of a brush.
    std::uint32_t pixel = 0;
    const gdi::BrushObject* brush = nullptr;
    // Handle 16 means index 15, COLOR_BTNFACE. This branch leaves `brush` null, which the code
    // below treats as a solid fill.
    if (brushHandle >= 1 && brushHandle <= static_cast<HBRUSH>(SysColorCount)) {
        pixel = gdi::DevicePixel(bitmap.mono, gdi::SysColor(static_cast<int>(brushHandle) - 1));
    } else {
        brush = state.Brush(brushHandle);
        if (!brush) return FALSE;
        if (brush->hollow || box.Empty()) return TRUE;
        if (!brush->pattern) pixel = gdi::DevicePixel(bitmap.mono, brush->color);
    }
    bitmap.NoteChange(box);
    if (!brush || !brush->pattern) {
        // A new bitmap filled whole: it becomes that colour without a pixel written yet.
        if (bitmap.fillPending && box.left == 0 && box.top == 0 && box.right == whole.right &&
            box.bottom == whole.bottom) {
            // `box` is already clipped, so a larger rectangle counts as whole too: {-5, -5, 200,
            // 200} on a 100 x 50 bitmap becomes {0, 0, 100, 50}. `fillPending` stays set, so a
            // second whole fill just replaces the colour.
            bitmap.pendingPixel = pixel;
            return TRUE;
        }
        gdi::FillBox(bitmap.View(), box, pixel);
        return TRUE;
    }
    const gdi::Surface s = bitmap.View();
    const gdi::Pattern pattern(*brush, *dc, s.mono);
    const int count = static_cast<int>(box.right - box.left);
    for (std::int64_t y = box.top; y < box.bottom; ++y) {
        // PATCOPY uses no source, hence the null pointer. The pattern row is built in
        // `state.patternRow`, a scratch buffer shared through the state, and is used up before the
        // next row is asked for.
        gdi::RopSpan(gdi::RopIndex(PATCOPY), s.Row(static_cast<int>(y)) + box.left, nullptr,
                     pattern.Row(box.left, y, count, state.patternRow), 0, count);
    }
    return TRUE;
}

} // namespace tabrix
