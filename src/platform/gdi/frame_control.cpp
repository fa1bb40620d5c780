// DrawFrameControl: the check box.
#include "platform/gdi/edges.h"
#include "platform/gdi/gdi_state.h"

#include <algorithm>

namespace tabrix {

namespace {

// The check mark in an n x n interior, as two strokes of n / 3 pixels meeting near the bottom:
// x + y <= n + w - 2 bounds the long stroke from below, y - x <= n - 1 - w the short one, and
// the notch above the join is cut by requiring x + y >= n - 1 or y - x >= n - 2w. Columns 0
// and n - 1 stay clear. This is the shape the 9x9, 8x8 and 12x12 boxes of the reference show.
bool InCheckMark(std::int64_t x, std::int64_t y, std::int64_t n) {
    const std::int64_t w = n / 3;
    if (w < 1 || x < 1 || x > n - 2) return false;
    const std::int64_t a = x + y;
    const std::int64_t b = y - x;
    return a <= n + w - 2 && b <= n - 1 - w && (a >= n - 1 || b >= n - 2 * w);
}

} // namespace

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state) {
    auto& gdiState = gdi::State();
    gdi::DcObject* dc = gdiState.Dc(hdc);
    if (!dc || !rect || type != DFC_BUTTON || (state & 0xFF) != DFCS_BUTTONCHECK) return FALSE;
    const gdi::Surface s = gdiState.Target(*dc).View();
    const std::int64_t side = std::min<std::int64_t>(std::int64_t{rect->right} - rect->left,
                                                     std::int64_t{rect->bottom} - rect->top);
    if (side <= 0) return TRUE;
    gdi::Box box{rect->left, rect->top, rect->left + side, rect->top + side};
    gdiState.Target(*dc).NoteChange(box);
    auto pixel = [&](int index) { return gdi::DevicePixel(s.mono, gdi::SysColor(index)); };

    if (state & DFCS_MONO) {
        gdi::DrawRing(s, box, BF_RECT, pixel(COLOR_WINDOWFRAME), pixel(COLOR_WINDOWFRAME));
        gdi::Deflate(box, BF_RECT);
        gdi::DrawRing(s, box, BF_RECT, pixel(COLOR_WINDOW), pixel(COLOR_WINDOW));
    } else if (state & DFCS_FLAT) {
        gdi::DrawRing(s, box, BF_RECT, pixel(COLOR_BTNSHADOW), pixel(COLOR_BTNSHADOW));
        gdi::Deflate(box, BF_RECT);
        gdi::DrawRing(s, box, BF_RECT, pixel(COLOR_BTNFACE), pixel(COLOR_BTNFACE));
    } else { // EDGE_SUNKEN
        gdi::DrawRing(s, box, BF_RECT, pixel(COLOR_BTNSHADOW), pixel(COLOR_BTNHIGHLIGHT));
        gdi::Deflate(box, BF_RECT);
        gdi::DrawRing(s, box, BF_RECT, pixel(COLOR_3DDKSHADOW), pixel(COLOR_3DLIGHT));
    }
    gdi::Deflate(box, BF_RECT);
    const bool dimmed = state & (DFCS_INACTIVE | DFCS_PUSHED);
    gdi::FillBox(s, box, pixel(dimmed ? COLOR_BTNFACE : COLOR_WINDOW));

    if (state & DFCS_CHECKED) {
        const std::uint32_t mark = pixel((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
        const std::int64_t n = box.right - box.left;
        const gdi::Box visible = box.Intersect(gdi::Box::Of(s));
        for (std::int64_t y = visible.top; y < visible.bottom; ++y) {
            for (std::int64_t x = visible.left; x < visible.right; ++x) {
                if (InCheckMark(x - box.left, y - box.top, n)) s.Row(static_cast<int>(y))[x] = mark;
            }
        }
    }
    return TRUE;
}

} // namespace tabrix
