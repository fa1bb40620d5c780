// The last step of DrawText: the laid-out lines painted on a canvas (each line placed, its box
// filled when opaque, its glyphs blended, the prefix underlines, the font's underline and
// strikeout). Built for each instruction set the processor may have; DrawText calls the build
// chosen for this processor, tests call every build.
#pragma once

#include "platform/gdi/instruction_sets.h"
#include "platform/gdi/text/glyph_painter.h"
#include "platform/gdi/text/text_engine.h"
#include "platform/gdi/text/text_layout.h"

#include <span>

namespace tabrix::text::detail {

// Where the text's lines go: the first line's top, and the box each line is aligned in.
struct Placement {
    long long top = 0;
    long long boxLeft = 0;
    long long boxRight = 0;
    long long boxWidth = 0; // boxRight - boxLeft
};

// Paints `layout`'s lines on the canvas, which has pixels, a positive size and a stride of at
// least its width. Clips to the canvas's clip and, unless DT_NOCLIP, to `rect`; `format` also
// gives the horizontal alignment. `blends` and `preBlends` are the caches it reuses from one
// call to the next.
using LinePainter = void(const RealizedFont& font, const Layout& layout, const Placement& place, UINT format,
                         const TextPaint& paint, const Canvas& canvas, const RECT& rect, BlendTables& blends,
                         PreBlended& preBlends);

// Runs the build chosen for this processor.
void PaintLines(const RealizedFont& font, const Layout& layout, const Placement& place, UINT format,
                const TextPaint& paint, const Canvas& canvas, const RECT& rect, BlendTables& blends,
                PreBlended& preBlends);

// Every build of the line painter, the baseline first, for tests: each must paint the same pixels.
std::span<const gdi::Build<LinePainter>> LinePainterBuilds();

} // namespace tabrix::text::detail
