// MoveToEx and LineTo: one-pixel lines with dash styles, and wide solid lines with round ends.
#include "platform/gdi/gdi_state.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace tabrix {

namespace {

using gdi::Box;
using gdi::Surface;

// Products of coordinates that may each span 2^33 need more than 64 bits.
__extension__ typedef __int128 Wide;

// Runs of a styled one-pixel pen, on first, in pixels.
std::span<const int> DashRuns(int style) {
    static constexpr std::array<int, 2> dot{3, 3};
    static constexpr std::array<int, 2> dash{18, 6};
    static constexpr std::array<int, 4> dashDot{9, 6, 3, 6};
    static constexpr std::array<int, 6> dashDotDot{9, 3, 3, 3, 3, 3};
    static constexpr std::array<int, 2> alternate{1, 1};
    switch (style) {
    case PS_DOT:
        return dot;
    case PS_DASH:
        return dash;
    case PS_DASHDOT:
        return dashDot;
    case PS_DASHDOTDOT:
        return dashDotDot;
    case PS_ALTERNATE:
        return alternate;
    default:
        return {};
    }
}

// Whether pixel number `step` of a styled line is on.
bool DashOn(std::span<const int> runs, int period, std::int64_t step) {
    std::int64_t at = step % period;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (at < runs[i]) return i % 2 == 0;
        at -= runs[i];
    }
    return false;
}

// One-pixel line from a to b, b excluded. The minor coordinate at step i is a's plus
// i * dMinor / dMajor rounded half away from a, so any step can be computed directly and the
// steps outside the bitmap are skipped without walking them.
void CosmeticLine(const Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                  int style, int phase, std::uint32_t pen, bool opaque, std::uint32_t background) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (steps == 0) return;
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t minorSign = minorDelta < 0 ? -1 : 1;
    const std::int64_t minorAbs = std::llabs(minorDelta);
    const std::int64_t majorLimit = xMajor ? s.width : s.height;

    // Steps whose major coordinate lies inside the bitmap.
    std::int64_t first = 0, last = steps - 1;
    if (majorStep > 0) {
        first = std::max<std::int64_t>(first, -majorStart);
        last = std::min<std::int64_t>(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max<std::int64_t>(first, majorStart - (majorLimit - 1));
        last = std::min<std::int64_t>(last, majorStart);
    }
    const std::span<const int> runs = DashRuns(style);
    int period = 0;
    for (int r : runs)
        period += r;
    // Below 2^31 steps the rounding fits in 64 bits.
    const bool narrow = steps < (std::int64_t{1} << 31);

    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = majorStart + majorStep * i;
        const std::int64_t offset =
            narrow ? (2 * i * minorAbs + steps) / (2 * steps)
                   : static_cast<std::int64_t>((Wide{2} * i * minorAbs + steps) / (Wide{2} * steps));
        const std::int64_t minor = minorStart + minorSign * offset;
        std::uint32_t pixel = pen;
        if (period > 0 && !DashOn(runs, period, phase + i)) {
            if (!opaque) continue;
            pixel = background;
        }
        if (xMajor) {
            gdi::PutPixel(s, major, minor, pixel);
        } else {
            gdi::PutPixel(s, minor, major, pixel);
        }
    }
}

// Wide line: every pixel whose centre lies close enough to the segment. Coordinates are doubled
// so that centres are integers; an odd width centres the segment on pixel centres, an even one
// on pixel corners, which is what puts a 2-pixel line on rows y-1 and y.
void WideLine(const Surface& s, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int width,
              std::uint32_t pen) {
    const std::int64_t reach = width;
    const Box box = Box{std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach + 1,
                        std::max(y0, y1) + reach + 1}
                        .Intersect(Box::Of(s));
    if (box.Empty()) return;
    const std::int64_t offset = width % 2;
    const std::int64_t ax = 2 * x0 + offset, ay = 2 * y0 + offset;
    const std::int64_t bx = 2 * x1 + offset, by = 2 * y1 + offset;
    const Wide abx = bx - ax, aby = by - ay;
    const Wide length2 = abx * abx + aby * aby;
    const Wide limit = Wide{width} * width - 2; // bound of (2 * distance)^2

    for (std::int64_t y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = s.Row(static_cast<int>(y));
        for (std::int64_t x = box.left; x < box.right; ++x) {
            const Wide px = 2 * x + 1 - ax, py = 2 * y + 1 - ay;
            const Wide along = px * abx + py * aby;
            bool inside;
            if (length2 == 0 || along <= 0) {
                inside = px * px + py * py <= limit;
            } else if (along >= length2) {
                const Wide qx = 2 * x + 1 - bx, qy = 2 * y + 1 - by;
                inside = qx * qx + qy * qy <= limit;
            } else {
                // Squared distance to the line is cross^2 / length2; cross^2 can pass 2^128, so
                // compare in floating point, where axis-aligned lines never sit on the bound.
                const auto cross = static_cast<long double>(px * aby - py * abx);
                inside = cross * cross <= static_cast<long double>(limit) * static_cast<long double>(length2);
            }
            if (inside) row[x] = pen;
        }
    }
}

} // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    gdi::DcObject* dc = gdi::State().Dc(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = dc->position;
    dc->position = {x, y};
    dc->penPhase = 0;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto& state = gdi::State();
    gdi::DcObject* dc = state.Dc(hdc);
    if (!dc) return FALSE;
    const POINT from = dc->position;
    dc->position = {x, y};
    const gdi::PenObject* pen = dc->penObject;
    if (!pen || pen->style == PS_NULL) return TRUE;
    gdi::BitmapObject& target = state.Target(*dc);
    const Surface s = target.View();
    const std::int64_t reach = std::max(pen->width, 1); // as far as a wide pen reaches
    target.NoteChange({std::min<std::int64_t>(from.x, x) - reach, std::min<std::int64_t>(from.y, y) - reach,
                       std::max<std::int64_t>(from.x, x) + reach + 1,
                       std::max<std::int64_t>(from.y, y) + reach + 1});
    const std::uint32_t pixel = gdi::DevicePixel(s.mono, pen->color);
    if (pen->width > 1) {
        WideLine(s, from.x, from.y, x, y, pen->width, pixel);
        return TRUE;
    }
    const std::span<const int> runs = DashRuns(pen->style);
    if (runs.empty() && (from.x == x || from.y == y)) {
        // Grid lines: a solid horizontal or vertical line is one span, the end point excluded.
        const std::int64_t x0 = from.x, y0 = from.y;
        const Box box =
            from.y == y ? (x > x0 ? Box{x0, y0, x, y0 + 1} : Box{std::int64_t{x} + 1, y0, x0 + 1, y0 + 1})
                        : (y > y0 ? Box{x0, y0, x0 + 1, y} : Box{x0, std::int64_t{y} + 1, x0 + 1, y0 + 1});
        gdi::FillBox(s, box, pixel);
        return TRUE;
    }
    int period = 0;
    for (int r : runs)
        period += r;
    CosmeticLine(s, from.x, from.y, x, y, pen->style, dc->penPhase, pixel, dc->bkMode == OPAQUE,
                 gdi::DevicePixel(s.mono, dc->bkColor));
    if (period > 0) {
        const std::int64_t steps =
            std::max(std::llabs(std::int64_t{x} - from.x), std::llabs(std::int64_t{y} - from.y));
        dc->penPhase = static_cast<int>((dc->penPhase + steps) % period);
    }
    return TRUE;
}

} // namespace tabrix
