#include "platform/gdi/gdi_state.h"

#include <cstring>

namespace tabrix::gdi {

namespace {

LOGFONTA DefaultLogFont() {
    LOGFONTA font{};
    font.lfHeight = -11; // 8 points at 96 dots per inch
    font.lfWeight = FW_NORMAL;
    std::strncpy(font.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
    return font;
}

} // namespace

GdiState::GdiState() {
    sysColors = DefaultSysColors();
    stock.bitmap = NewBitmap(1, 1, true, true);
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
    const HFONT font = NewFont(DefaultLogFont(), true);
    stock.byIndex[SYSTEM_FONT] = font;
    stock.byIndex[DEFAULT_GUI_FONT] = font;
    stockCounts = {dcs.Live(), bitmaps.Live(), brushes.Live(), pens.Live(), fonts.Live(), icons.Live()};
}

bool BitmapSizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= MaxBitmapSide && height <= MaxBitmapSide &&
           width * height <= MaxBitmapPixels;
}

HGDIOBJ GdiState::NewBitmap(int width, int height, bool mono, bool isStock) {
    if (!BitmapSizeAllowed(width, height)) return 0;
    const std::uint32_t index = bitmaps.Acquire();
    BitmapObject& bitmap = bitmaps[index];
    try {
        bitmap.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        bitmap.pixels = {};
        bitmaps.Release(index);
        return 0;
    }
    bitmap.width = width;
    bitmap.height = height;
    bitmap.mono = mono;
    bitmap.selectedInto = 0;
    const HGDIOBJ handle = handles.Add(Kind::Bitmap, index, isStock);
    if (!handle) bitmaps.Release(index);
    return handle;
}

HBRUSH GdiState::NewBrush(BrushObject** out, bool isStock) {
    const std::uint32_t index = brushes.Acquire();
    BrushObject& brush = brushes[index];
    std::vector<std::uint32_t> keep = std::move(brush.patternPixels);
    keep.clear();
    brush = BrushObject{};
    brush.patternPixels = std::move(keep);
    const HBRUSH handle = handles.Add(Kind::Brush, index, isStock);
    if (!handle) {
        brushes.Release(index);
        return 0;
    }
    *out = &brush;
    return handle;
}

HPEN GdiState::NewPen(int style, int width, COLORREF color, bool isStock) {
    const std::uint32_t index = pens.Acquire();
    pens[index] = PenObject{style, width, color & PixelMask, 0};
    const HPEN handle = handles.Add(Kind::Pen, index, isStock);
    if (!handle) pens.Release(index);
    return handle;
}

HFONT GdiState::NewFont(const LOGFONTA& font, bool isStock) {
    const std::uint32_t index = fonts.Acquire();
    fonts[index] = FontObject{font, nullptr, 0};
    fonts[index].logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    const HFONT handle = handles.Add(Kind::Font, index, isStock);
    if (!handle) fonts.Release(index);
    return handle;
}

HICON GdiState::NewIcon(IconObject** out) {
    const std::uint32_t index = icons.Acquire();
    IconObject& icon = icons[index];
    icon.width = icon.height = 0;
    icon.hasColor = false;
    icon.color.clear();
    icon.mask.clear();
    const HICON handle = handles.Add(Kind::Icon, index);
    if (!handle) {
        icons.Release(index);
        return 0;
    }
    *out = &icon;
    return handle;
}

HDC GdiState::NewDc() {
    const std::uint32_t index = dcs.Acquire();
    DcObject& dc = dcs[index];
    dc = DcObject{};
    dc.bitmap = stock.bitmap;
    dc.brush = stock.byIndex[WHITE_BRUSH];
    dc.pen = stock.byIndex[BLACK_PEN];
    dc.font = stock.byIndex[SYSTEM_FONT];
    const HDC handle = handles.Add(Kind::Dc, index);
    if (!handle) dcs.Release(index);
    return handle;
}

void GdiState::Free(HGDIOBJ handle) {
    const auto* slot = handles.Find(handle);
    if (!slot || slot->stock) return;
    const std::uint32_t index = slot->payload;
    switch (slot->kind) {
    case Kind::Dc:
        dcs.Release(index);
        break;
    case Kind::Bitmap:
        // A cell-sized buffer is kept for the next bitmap; a large one goes back to the system.
        if (bitmaps[index].pixels.capacity() > (std::size_t{1} << 20)) {
            bitmaps[index].pixels = {};
        } else {
            bitmaps[index].pixels.clear();
        }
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
        return;
    }
    handles.Remove(handle);
}

} // namespace tabrix::gdi
