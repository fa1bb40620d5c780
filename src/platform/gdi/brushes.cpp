// Brushes, pens and FillRect.
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/pattern.h"
#include "platform/gdi/raster_ops.h"

namespace tabrix {

HBRUSH CreateSolidBrush(COLORREF color) {
    gdi::BrushObject* brush = nullptr;
    const HBRUSH handle = gdi::State().NewBrush(&brush);
    if (handle) brush->color = color & gdi::PixelMask;
    return handle;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto& state = gdi::State();
    const gdi::BitmapObject* source = state.Bitmap(bitmap);
    if (!source || source->width == 0 || source->height == 0) return 0;
    gdi::BrushObject* brush = nullptr;
    const HBRUSH handle = state.NewBrush(&brush);
    if (!handle) return 0;
    try {
        brush->patternPixels.assign(source->pixels.begin(), source->pixels.end());
    } catch (const std::bad_alloc&) {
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
    const gdi::Surface s = state.Target(*dc).View();
    const gdi::Box box = gdi::Box::Of(*rect).Intersect(gdi::Box::Of(s));

    // The platform accepts a system colour index + 1 in place of a brush.
    if (brushHandle >= 1 && brushHandle <= static_cast<HBRUSH>(SysColorCount)) {
        gdi::FillBox(s, box, gdi::DevicePixel(s.mono, gdi::SysColor(static_cast<int>(brushHandle) - 1)));
        return TRUE;
    }
    const gdi::BrushObject* brush = state.Brush(brushHandle);
    if (!brush) return FALSE;
    if (brush->hollow || box.Empty()) return TRUE;
    const gdi::Pattern pattern(*brush, *dc, s.mono);
    if (pattern.Solid()) {
        gdi::FillBox(s, box, pattern.SolidPixel());
        return TRUE;
    }
    const int count = static_cast<int>(box.right - box.left);
    for (std::int64_t y = box.top; y < box.bottom; ++y) {
        gdi::RopSpan(gdi::RopIndex(PATCOPY), s.Row(static_cast<int>(y)) + box.left, nullptr,
                     pattern.Row(box.left, y, count, state.patternRow), 0, count);
    }
    return TRUE;
}

} // namespace tabrix
