/*
 * Small drawing routines over GDI device contexts, plus an off-screen canvas that owns a context
 * and its bitmap. The routines that select a pen, font or bitmap put the previous object back
 * before deleting what they created, because GDI objects must not be deleted while selected.
 * Colours arrive as COLORREF, so an OLE colour goes through the translation first.
 */
#include "platform/container/paint_helpers.h"

#include "tabrix/platform/gdi.h"

#include <algorithm>
#include <cmath>

namespace tabrix::paint {

COLORREF ToColorRef(OLE_COLOR color) {
    COLORREF out = 0;
    // A colour that cannot be translated is drawn as black.
    return Succeeded(OleTranslateColor(color, 0, &out)) ? out : 0;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 0, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Bevel(HDC dc, const RECT& rect, bool raised) {
    // DrawEdge takes a rectangle it may modify, so it gets a copy.
    RECT r = rect;
    DrawEdge(dc, &r, raised ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
}

void Arrow(HDC dc, const RECT& rect, int direction, COLORREF color) {
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    // A quarter of the shorter side, at least one pixel so that a tiny rectangle still shows a
    // mark.
    const int size = std::max(1, std::min(rect.right - rect.left, rect.bottom - rect.top) / 4);
    // Rows of the triangle from its tip, each one pixel longer on either side.
    for (int i = 0; i < size; ++i) {
        // Direction 0 points left, 1 up, 2 right and anything else down. LineTo leaves out its end
        // point, hence the + 1. In a 16 by 16 rectangle at the origin, size is 4 and an up arrow
        // has rows 6 to 9, which are 1, 3, 5 and 7 pixels wide.
        switch (direction) {
        case 0:
            Line(dc, cx - size / 2 + i, cy - i, cx - size / 2 + i, cy + i + 1, color);
            break;
        case 1:
            Line(dc, cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i, color);
            break;
        case 2:
            Line(dc, cx + size / 2 - i, cy - i, cx + size / 2 - i, cy + i + 1, color);
            break;
        default:
            Line(dc, cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i, color);
            break;
        }
    }
}

void DrawPicture(HDC dc, IPicture* picture, int x, int y) {
    if (!picture) return;
    OLE_HANDLE handle = 0;
    short type = PICTYPE_NONE;
    picture->get_Handle(&handle);
    picture->get_Type(&type);
    if (handle == 0) return;
    if (type == PICTYPE_ICON) {
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
        DrawIconEx(dc, x, y, handle, 0, 0, 0, 0, DI_NORMAL);
        return;
    }
    BITMAP info{};
    if (GetObjectA(handle, sizeof info, &info) == 0) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, handle);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    // The bitmap still belongs to the picture, so it is only deselected here, not deleted.
    SelectObject(source, old);
    DeleteDC(source);
}

void DrawLabel(HDC dc, const std::string& text, RECT rect, const ControlFont& font, COLORREF color,
               double pixelsPerPoint, UINT flags) {
    if (text.empty()) return;
    // A negative height asks for the character height without internal leading: 9 points at 4/3
    // pixels per point gives -12.
    const int height = -static_cast<int>(std::lround(font.Size * pixelsPerPoint));
    HFONT hfont = CreateFontA(height, 0, 0, 0, font.Bold ? 700 : 400, font.Italic, font.Underline,
                              font.Strikethrough, 0, 0, 0, 0, 0, font.Name.c_str());
    HGDIOBJ old = SelectObject(dc, hfont);
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), -1, &rect, flags | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(hfont);
}

MemoryCanvas::MemoryCanvas(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateCompatibleBitmap(0, width_, height_);
    original_ = SelectObject(dc_, bitmap_);
}

MemoryCanvas::~MemoryCanvas() {
    if (dc_) {
        SelectObject(dc_, original_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
}

// Hands the context, the bitmap and the object first selected to the caller, who must now free
// them. The bitmap is still selected, so the original has to be selected back before the bitmap is
// deleted. Zeroing the members makes the destructor skip them.
void MemoryCanvas::Release(HDC& dc, HBITMAP& bitmap, HGDIOBJ& original) {
    dc = dc_;
    bitmap = bitmap_;
    original = original_;
    dc_ = 0;
    bitmap_ = 0;
    original_ = 0;
}

} // namespace tabrix::paint
