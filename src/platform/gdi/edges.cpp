// DrawEdge and DrawFocusRect.
#include "platform/gdi/edges.h"

#include "platform/gdi/gdi_state.h"

namespace tabrix {

namespace gdi {

void DrawRing(const Surface& s, const Box& box, UINT sides, std::uint32_t topLeft,
              std::uint32_t bottomRight) {
    // Without this test a box of zero width would still get a left line, because that strip is
    // always one pixel wide.
    if (box.Empty()) return;
    if (sides & BF_TOP) FillBox(s, {box.left, box.top, box.right, box.top + 1}, topLeft);
    if (sides & BF_LEFT) FillBox(s, {box.left, box.top, box.left + 1, box.bottom}, topLeft);
    if (sides & BF_BOTTOM) FillBox(s, {box.left, box.bottom - 1, box.right, box.bottom}, bottomRight);
    if (sides & BF_RIGHT) FillBox(s, {box.right - 1, box.top, box.right, box.bottom}, bottomRight);
}

// Nothing stops a small box from collapsing: left 5 and right 6 become 6 and 5 when both sides are
// named. Callers rely on the later drawing to cope with such a box.
void Deflate(Box& box, UINT sides) {
    if (sides & BF_LEFT) ++box.left;
    if (sides & BF_TOP) ++box.top;
    if (sides & BF_RIGHT) --box.right;
    if (sides & BF_BOTTOM) --box.bottom;
}

} // namespace gdi

namespace {

// These are system colour indices, not pixels. `DrawEdge` turns them into pixels for the target
// surface.
struct RingColours {
    int topLeft;
    int bottomRight;
};

// The system colours of one border. `second` is true for the ring drawn after another one.
RingColours BorderColours(UINT border, UINT flags, bool second) {
    // Mono is tested before flat and so wins when both flags are set. In both modes only the
    // position of the ring counts, not whether it is raised or sunken.
    if (flags & BF_MONO)
        return second ? RingColours{COLOR_WINDOW, COLOR_WINDOW}
                      : RingColours{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    if (flags & BF_FLAT)
        return second ? RingColours{COLOR_BTNFACE, COLOR_BTNFACE}
                      : RingColours{COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    // BF_SOFT swaps the top-left colours of the outer and the inner border of the same kind.
    const bool soft = flags & BF_SOFT;
    switch (border) {
    case BDR_RAISEDOUTER:
        return {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    case BDR_SUNKENOUTER:
        return {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    case BDR_RAISEDINNER:
        return {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    default:
        return {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT}; // BDR_SUNKENINNER
    }
}

} // namespace

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
    auto& state = gdi::State();
    gdi::DcObject* dc = state.Dc(hdc);
    if (!dc || !rect || (flags & BF_DIAGONAL)) return FALSE;
    const gdi::Surface s = state.Target(*dc).View();
    gdi::Box box = gdi::Box::Of(*rect);
    const UINT sides = flags & BF_RECT;
    // The change is noted while `box` still covers the whole rectangle, since the loop below
    // shrinks it.
    state.Target(*dc).NoteChange(box);

    // Outer border first, then inner; raised wins when both kinds of one border are asked for.
    UINT borders[2];
    int count = 0;
    // `borders` holds at most one outer and one inner entry. EDGE_SUNKEN gives BDR_SUNKENOUTER,
    // then BDR_SUNKENINNER.
    if (edge & BDR_OUTER) borders[count++] = (edge & BDR_RAISEDOUTER) ? BDR_RAISEDOUTER : BDR_SUNKENOUTER;
    if (edge & BDR_INNER) borders[count++] = (edge & BDR_RAISEDINNER) ? BDR_RAISEDINNER : BDR_SUNKENINNER;
    for (int i = 0; i < count; ++i) {
        // `i > 0` marks a second ring, not an inner one: an inner border asked for alone is drawn
        // with the first ring's colours in the mono and flat modes.
        const RingColours c = BorderColours(borders[i], flags, i > 0);
        gdi::DrawRing(s, box, sides, gdi::DevicePixel(s.mono, gdi::SysColor(c.topLeft)),
                      gdi::DevicePixel(s.mono, gdi::SysColor(c.bottomRight)));
        // This also runs after the last ring, so `box` ends as the interior that the middle fill
        // and BF_ADJUST use. With two borders and all four sides, {0, 0, 20, 10} becomes {2, 2,
        // 18, 8}. Sides not named stay put.
        gdi::Deflate(box, sides);
    }
    if (flags & BF_MIDDLE) {
        const int middle = (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE;
        gdi::FillBox(s, box, gdi::DevicePixel(s.mono, gdi::SysColor(middle)));
    }
    if (flags & BF_ADJUST) {
        *rect = {static_cast<LONG>(box.left), static_cast<LONG>(box.top), static_cast<LONG>(box.right),
                 static_cast<LONG>(box.bottom)};
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    auto& state = gdi::State();
    gdi::DcObject* dc = state.Dc(hdc);
    if (!dc || !rect) return FALSE;
    const gdi::Surface s = state.Target(*dc).View();
    const gdi::Box box = gdi::Box::Of(*rect);
    if (box.Empty()) return TRUE;
    state.Target(*dc).NoteChange(box);
    // The dots keep the phase of the top-right pixel, whatever the context's origin.
    const std::int64_t phase = box.right - 1 + box.top;
    // Every second pixel is inverted by XOR, so drawing the same rectangle again restores the
    // picture. For the box {0, 0, 4, 3} the phase is 3, so the top row inverts x = 1 and x = 3.
    auto invert = [&](std::int64_t x, std::int64_t y) {
        if (((x + y - phase) & 1) == 0 && x >= 0 && y >= 0 && x < s.width && y < s.height) {
            s.Row(static_cast<int>(y))[x] ^= gdi::White;
        }
    };
    // Clamping the loop keeps a huge rectangle from stepping through columns off the surface. The
    // lambda still has to check y, as the top or bottom row may lie outside.
    const std::int64_t left = std::max<std::int64_t>(box.left, 0);
    const std::int64_t right = std::min<std::int64_t>(box.right, s.width);
    for (std::int64_t x = left; x < right; ++x) {
        invert(x, box.top);
        // In a box one pixel high both rows are the same, and a second inversion would wipe out
        // the first.
        if (box.bottom - 1 != box.top) invert(x, box.bottom - 1);
    }
    // Columns without the corner pixels, which the rows have done; each pixel inverts once.
    const std::int64_t top = std::max<std::int64_t>(box.top + 1, 0);
    const std::int64_t bottom = std::min<std::int64_t>(box.bottom - 1, s.height);
    for (std::int64_t y = top; y < bottom; ++y) {
        invert(box.left, y);
        // The same holds for a box one pixel wide, whose left and right columns coincide.
        if (box.right - 1 != box.left) invert(box.right - 1, y);
    }
    return TRUE;
}

} // namespace tabrix
