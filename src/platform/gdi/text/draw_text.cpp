// The text engine's entry points: Realize, Metrics, Extent, DrawText and Stats.
//
// DrawText: lay the text out (text_layout.cpp), place the lines vertically, then paint them
// (line_painter.cpp: per line place it horizontally, fill its box when opaque, blend its
// glyphs, and draw the prefix underlines, the font's underline and strikeout).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>

#include "platform/gdi/text/font_registry.h"
#include "platform/gdi/text/line_painter.h"
#include "platform/gdi/text/realized_font.h"
#include "platform/gdi/text/text_engine.h"
#include "platform/gdi/text/text_layout.h"

namespace tabrix::text {
namespace {

using detail::FontRegistry;

// Text beyond this many bytes is ignored: it bounds the scratch buffers, and keeps every sum
// of advances (at most a few thousand pixels each) far inside 32 bits.
constexpr std::size_t MaxTextBytes = std::size_t{1} << 18;

int Saturate(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

std::string_view Bounded(std::string_view text) { return text.substr(0, std::min(text.size(), MaxTextBytes)); }

bool Usable(const Canvas& canvas) {
    return canvas.pixels != nullptr && canvas.width > 0 && canvas.height > 0 && canvas.stride >= canvas.width;
}

} // namespace

const RealizedFont& Realize(const LOGFONTA& font) {
    FontRegistry& registry = FontRegistry::Instance();
    std::lock_guard<std::mutex> guard(registry.Lock());
    return registry.Realize(font);
}

TEXTMETRICA Metrics(const RealizedFont& font) { return font.Metrics(); }

SIZE Extent(const RealizedFont& font, std::string_view text) {
    FontRegistry& registry = FontRegistry::Instance();
    std::lock_guard<std::mutex> guard(registry.Lock());
    return {detail::MeasureRun(font, Bounded(text)), font.LineHeight()};
}

int DrawText(const RealizedFont& font, std::string_view text, RECT& rect, UINT format, const TextPaint& paint,
             const Canvas* canvas) {
    FontRegistry& registry = FontRegistry::Instance();
    std::lock_guard<std::mutex> guard(registry.Lock());

    const int lineHeight = font.LineHeight();
    const bool calcRect = (format & DT_CALCRECT) != 0;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const long long boxWidth = static_cast<long long>(rect.right) - rect.left;
    const long long boxHeight = static_cast<long long>(rect.bottom) - rect.top;

    // The first line is always laid out; further lines only while they start above the
    // rectangle's bottom, unless measuring or unclipped.
    std::size_t maxLines = SIZE_MAX;
    if (singleLine)
        maxLines = 1;
    else if (!calcRect && (format & DT_NOCLIP) == 0 && lineHeight > 0)
        maxLines = static_cast<std::size_t>(std::max<long long>(1, (boxHeight + lineHeight - 1) / lineHeight));

    detail::Layout& layout = registry.Scratch();
    detail::LayOut(font, Bounded(text), format, Saturate(boxWidth), maxLines, layout);
    const long long textHeight = static_cast<long long>(layout.lines.size()) * lineHeight;
    // Text without any line (the empty string) still reports one line's height.
    const int height = layout.lines.empty() ? lineHeight : Saturate(textHeight);

    if (calcRect) {
        rect.right = Saturate(static_cast<long long>(rect.left) + layout.maxWidth);
        rect.bottom = Saturate(static_cast<long long>(rect.top) + textHeight);
        return height;
    }

    // Vertical alignment applies to a single line only.
    detail::Placement place{rect.top, rect.left, rect.right, boxWidth};
    const bool aligned = singleLine && (format & (DT_VCENTER | DT_BOTTOM)) != 0;
    if (singleLine && (format & DT_VCENTER) != 0)
        place.top = rect.top + (boxHeight - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM) != 0)
        place.top = static_cast<long long>(rect.bottom) - lineHeight;

    if (canvas != nullptr && Usable(*canvas)) detail::PaintLines(font, layout, place, format, paint, *canvas, rect, registry.Blends(),
                                                             registry.PreBlends());
    return aligned ? Saturate(place.top - rect.top + textHeight) : height;
}

CacheStats Stats() {
    FontRegistry& registry = FontRegistry::Instance();
    std::lock_guard<std::mutex> guard(registry.Lock());
    return registry.Stats();
}

} // namespace tabrix::text
