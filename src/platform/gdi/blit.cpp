// Block transfers: BitBlt, StretchBlt and PatBlt.
//
// Each clips the destination rectangle to its bitmap (and, through the offset, the source
// rectangle to the source bitmap), then goes row by row: the source row converted to the
// destination's format where formats differ, the pattern row, and one RopSpan.
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/pattern.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/row_copy.h"

#include <cstdlib>
#include <cstring>

namespace tabrix {

namespace {

using gdi::BitmapObject;
using gdi::Box;
using gdi::DcObject;
using gdi::Surface;

// How source pixels become destination pixels.
class SourceConversion {
public:
    SourceConversion(const DcObject& dst, bool dstMono, const DcObject& src, bool srcMono) {
        if (srcMono && !dstMono) {
            kind_ = Kind::MonoToColour;
            zero_ = gdi::PixelFromColorref(dst.textColor);
            one_ = gdi::PixelFromColorref(dst.bkColor);
        } else if (!srcMono && dstMono) {
            kind_ = Kind::ColourToMono;
            background_ = gdi::PixelFromColorref(src.bkColor);
        }
    }

    bool Needed() const { return kind_ != Kind::None; }

    std::uint32_t operator()(std::uint32_t p) const {
        switch (kind_) {
        case Kind::MonoToColour:
            return p ? one_ : zero_;
        case Kind::ColourToMono:
            return p == background_ ? gdi::White : 0;
        case Kind::None:
            break;
        }
        return p;
    }

private:
    enum class Kind { None, MonoToColour, ColourToMono };
    Kind kind_ = Kind::None;
    std::uint32_t zero_ = 0, one_ = 0, background_ = 0;
};

// A pattern-and-destination operation over a box already clipped to the surface.
BOOL PatternFill(gdi::GdiState& state, const DcObject& dc, const Surface& s, const Box& box,
                 std::uint8_t rop) {
    if (box.Empty()) return TRUE;
    gdi::BrushObject* brush = dc.brushObject;
    if (gdi::RopUsesPattern(rop) && (!brush || brush->hollow)) return TRUE;
    static const gdi::BrushObject none{};
    const gdi::Pattern pattern(brush ? *brush : none, dc, s.mono);
    const int count = static_cast<int>(box.right - box.left);
    for (std::int64_t y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = s.Row(static_cast<int>(y)) + box.left;
        const std::uint32_t* pat =
            gdi::RopUsesPattern(rop) ? pattern.Row(box.left, y, count, state.patternRow) : nullptr;
        gdi::RopSpan(rop, row, nullptr, pat, pattern.SolidPixel(), count);
    }
    return TRUE;
}

BOOL Transfer(gdi::GdiState& state, DcObject& dst, std::int64_t x, std::int64_t y, std::int64_t w,
              std::int64_t h, DcObject* src, std::int64_t sx, std::int64_t sy, std::uint8_t rop) {
    BitmapObject& target = state.Target(dst);
    // The destination's size only: whether its pixels must be written first depends on the copy.
    const Box whole{0, 0, target.width, target.height};
    Box box = Box{x, y, x + w, y + h}.Intersect(whole);
    if (!gdi::RopUsesSource(rop)) {
        target.NoteChange(box);
        return PatternFill(state, dst, target.View(), box, rop);
    }

    const Surface ss = state.Target(*src).View();
    // The source box of the clipped destination, clipped to the source, mapped back.
    const std::int64_t offsetX = sx - x;
    const std::int64_t offsetY = sy - y;
    const Box sourceBox =
        Box{box.left + offsetX, box.top + offsetY, box.right + offsetX, box.bottom + offsetY}.Intersect(
            Box::Of(ss));
    box = {sourceBox.left - offsetX, sourceBox.top - offsetY, sourceBox.right - offsetX,
           sourceBox.bottom - offsetY};
    if (box.Empty()) return TRUE;
    target.NoteChange(box);

    const int count = static_cast<int>(box.right - box.left);
    const bool plainCopy =
        rop == gdi::RopIndex(SRCCOPY) && ss.mono == target.mono && ss.pixels != target.pixels.data();
    // A plain copy over the whole of a new bitmap (a cell's background taken from a picture)
    // writes every pixel: the pending fill under it need not be written first.
    const bool overwrites =
        plainCopy && box.left == 0 && box.top == 0 && box.right == whole.right && box.bottom == whole.bottom;
    const Surface ds = overwrites ? target.ViewForOverwrite() : target.View();
    // A plain copy between two bitmaps of one format, as every painted cell ends: row copies.
    if (plainCopy) {
        gdi::CopyRows(ds.Row(static_cast<int>(box.top)) + box.left, ds.width,
                      ss.Row(static_cast<int>(sourceBox.top)) + sourceBox.left, ss.width, count,
                      box.bottom - box.top);
        return TRUE;
    }
    const SourceConversion convert(dst, ds.mono, *src, ss.mono);
    gdi::BrushObject* brush = dst.brushObject;
    const bool usesPattern = gdi::RopUsesPattern(rop);
    if (usesPattern && (!brush || brush->hollow)) return TRUE;
    static const gdi::BrushObject none{};
    const gdi::Pattern pattern(brush ? *brush : none, dst, ds.mono);

    // The same bitmap on both sides: read from a copy of the source box, so overlap is harmless.
    const bool sameBitmap = ss.pixels == ds.pixels;
    if (sameBitmap) {
        const std::size_t rows = static_cast<std::size_t>(box.bottom - box.top);
        state.sourceCopy.resize(rows * static_cast<std::size_t>(count));
        for (std::size_t r = 0; r < rows; ++r) {
            std::memcpy(state.sourceCopy.data() + r * static_cast<std::size_t>(count),
                        ss.Row(static_cast<int>(sourceBox.top) + static_cast<int>(r)) + sourceBox.left,
                        static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        }
    }
    if (convert.Needed() && state.sourceRow.size() < static_cast<std::size_t>(count)) {
        state.sourceRow.resize(static_cast<std::size_t>(count));
    }

    for (std::int64_t yy = box.top; yy < box.bottom; ++yy) {
        const std::int64_t r = yy - box.top;
        const std::uint32_t* sourceRow = sameBitmap
                                             ? state.sourceCopy.data() + r * count
                                             : ss.Row(static_cast<int>(sourceBox.top + r)) + sourceBox.left;
        if (convert.Needed()) {
            for (int i = 0; i < count; ++i)
                state.sourceRow[static_cast<std::size_t>(i)] = convert(sourceRow[i]);
            sourceRow = state.sourceRow.data();
        }
        const std::uint32_t* pat = usesPattern ? pattern.Row(box.left, yy, count, state.patternRow) : nullptr;
        gdi::RopSpan(rop, ds.Row(static_cast<int>(yy)) + box.left, sourceRow, pat, pattern.SolidPixel(),
                     count);
    }
    return TRUE;
}

// One axis of a stretch: where the destination starts and how far it goes, after normalising
// negative extents; `Source(i)` maps destination step i (0 .. length-1) to a source coordinate.
struct StretchAxis {
    std::int64_t destStart = 0;
    std::int64_t destLength = 0;
    std::int64_t sourceStart = 0;
    std::int64_t sourceLength = 0;
    bool mirrored = false;

    StretchAxis(std::int64_t d, std::int64_t dl, std::int64_t s, std::int64_t sl)
        : destStart(dl < 0 ? d + dl : d), destLength(std::llabs(dl)), sourceStart(sl < 0 ? s + sl : s),
          sourceLength(std::llabs(sl)), mirrored((dl < 0) != (sl < 0)) {}

    std::int64_t Source(std::int64_t i) const {
        std::int64_t j = i * sourceLength / destLength;
        if (mirrored) j = sourceLength - 1 - j;
        return sourceStart + j;
    }
};

} // namespace

void SetBlitObserver(BlitObserver observer, void* context) {
    auto& state = gdi::State();
    state.blitObserver = observer;
    state.blitObserverContext = context;
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    auto& state = gdi::State();
    DcObject* dst = state.Dc(hdc);
    if (!dst) return FALSE;
    if (state.blitObserver) state.blitObserver(hdc, state.blitObserverContext);
    const std::uint8_t index = gdi::RopIndex(rop);
    DcObject* src = nullptr;
    if (gdi::RopUsesSource(index)) {
        src = state.Dc(source);
        if (!src) return FALSE;
    }
    if (width < 0 || height < 0) return FALSE;
    if (width == 0 || height == 0) return TRUE;
    return Transfer(state, *dst, x, y, width, height, src, sourceX, sourceY, index);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    auto& state = gdi::State();
    DcObject* dc = state.Dc(hdc);
    const std::uint8_t index = gdi::RopIndex(rop);
    if (!dc || gdi::RopUsesSource(index) || width < 0 || height < 0) return FALSE;
    if (width == 0 || height == 0) return TRUE;
    return Transfer(state, *dc, x, y, width, height, nullptr, 0, 0, index);
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    auto& state = gdi::State();
    DcObject* dst = state.Dc(hdc);
    if (!dst) return FALSE;
    if (state.blitObserver) state.blitObserver(hdc, state.blitObserverContext);
    const std::uint8_t index = gdi::RopIndex(rop);
    const StretchAxis ax(x, width, sourceX, sourceWidth);
    const StretchAxis ay(y, height, sourceY, sourceHeight);
    if (!gdi::RopUsesSource(index)) {
        if (width == 0 || height == 0) return TRUE;
        return Transfer(state, *dst, ax.destStart, ay.destStart, ax.destLength, ay.destLength, nullptr, 0, 0,
                        index);
    }
    DcObject* src = state.Dc(source);
    if (!src) return FALSE;
    if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return TRUE;
    if (width == sourceWidth && height == sourceHeight && width > 0 && height > 0) {
        return Transfer(state, *dst, x, y, width, height, src, sourceX, sourceY, index);
    }

    const Surface ds = state.Target(*dst).View();
    const Surface ss = state.Target(*src).View();
    const Box box =
        Box{ax.destStart, ay.destStart, ax.destStart + ax.destLength, ay.destStart + ay.destLength}.Intersect(
            Box::Of(ds));
    if (box.Empty()) return TRUE;
    state.Target(*dst).NoteChange(box);

    // Source column of every destination column; the columns whose source lies inside the
    // source bitmap form one run, since the mapping is monotonic.
    const int columns = static_cast<int>(box.right - box.left);
    state.columnMap.resize(static_cast<std::size_t>(columns));
    int first = -1, last = -1;
    for (int i = 0; i < columns; ++i) {
        const std::int64_t sx = ax.Source(box.left + i - ax.destStart);
        const bool inside = sx >= 0 && sx < ss.width;
        state.columnMap[static_cast<std::size_t>(i)] = inside ? static_cast<int>(sx) : -1;
        if (inside) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) return TRUE;
    const int count = last - first + 1;

    // Reading from a snapshot keeps an overlapping stretch within one bitmap well defined.
    const bool sameBitmap = ss.pixels == ds.pixels;
    if (sameBitmap)
        state.sourceCopy.assign(ss.pixels, ss.pixels + static_cast<std::ptrdiff_t>(ss.width) * ss.height);
    const std::uint32_t* sourcePixels = sameBitmap ? state.sourceCopy.data() : ss.pixels;

    const SourceConversion convert(*dst, ds.mono, *src, ss.mono);
    gdi::BrushObject* brush = dst->brushObject;
    const bool usesPattern = gdi::RopUsesPattern(index);
    if (usesPattern && (!brush || brush->hollow)) return TRUE;
    static const gdi::BrushObject none{};
    const gdi::Pattern pattern(brush ? *brush : none, *dst, ds.mono);
    if (state.sourceRow.size() < static_cast<std::size_t>(count))
        state.sourceRow.resize(static_cast<std::size_t>(count));

    for (std::int64_t yy = box.top; yy < box.bottom; ++yy) {
        const std::int64_t sy = ay.Source(yy - ay.destStart);
        if (sy < 0 || sy >= ss.height) continue;
        const std::uint32_t* sourceRow = sourcePixels + sy * ss.width;
        for (int i = 0; i < count; ++i) {
            state.sourceRow[static_cast<std::size_t>(i)] =
                convert(sourceRow[state.columnMap[static_cast<std::size_t>(first + i)]]);
        }
        const std::int64_t left = box.left + first;
        const std::uint32_t* pat = usesPattern ? pattern.Row(left, yy, count, state.patternRow) : nullptr;
        gdi::RopSpan(index, ds.Row(static_cast<int>(yy)) + left, state.sourceRow.data(), pat,
                     pattern.SolidPixel(), count);
    }
    return TRUE;
}

} // namespace tabrix
