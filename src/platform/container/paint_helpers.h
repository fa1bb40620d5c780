// Small drawing steps the containers' child controls and snapshots share. Each creates what it
// needs and deletes it before returning.
#pragma once

#include "tabrix/automation/picture.h"
#include "tabrix/platform/child_controls.h"
#include "tabrix/platform/gdi_types.h"

namespace tabrix::paint {

// OLE_COLOR (system colours included) as COLORREF; black when the colour is invalid.
COLORREF ToColorRef(OLE_COLOR color);

void FillSolid(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel line from (x0, y0) to (x1, y1), the end point excluded.
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color);
// A raised or sunken two-pixel 3-D frame around rect.
void Bevel(HDC dc, const RECT& rect, bool raised);
// A small solid triangle centred in rect pointing left, up, right or down (0 .. 3).
void Arrow(HDC dc, const RECT& rect, int direction, COLORREF color);
// The picture at its own size with its top-left corner at (x, y).
void DrawPicture(HDC dc, IPicture* picture, int x, int y);
// Text in the given font and colour, with DrawTextA's flags (and no prefix characters): by
// default a single line, vertically centred in rect.
void DrawLabel(HDC dc, const std::string& text, RECT rect, const ControlFont& font, COLORREF color,
               double pixelsPerPoint, UINT flags = DT_SINGLELINE | DT_VCENTER | DT_LEFT);

// A memory device context with a colour bitmap of its own; deletes both.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    // False when the context or the bitmap could not be made (a size the drawing layer refuses,
    // no memory, a full object table): drawing then lands on the context's 1 x 1 bitmap or
    // nowhere.
    bool Made() const { return dc_ != 0 && bitmap_ != 0 && original_ != 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    HDC Dc() const { return dc_; }
    // Gives up the bitmap and its context to the caller, who deletes them.
    void Release(HDC& dc, HBITMAP& bitmap, HGDIOBJ& original);

private:
    int width_ = 0;
    int height_ = 0;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ original_ = 0;
};

} // namespace tabrix::paint
