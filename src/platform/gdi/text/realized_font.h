// One face at one pixel size and style, with its metrics and its cache of rasterised glyphs.
// Created only by the font registry; never destroyed before the process ends, so references
// handed out by Realize stay valid. Everything that mutates (the glyph cache) runs under the
// registry's lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi/text/text_engine.h"

namespace tabrix::text {

namespace detail {
class FontRegistry;
}

// How a face is turned into pixels; part of a realised font's identity.
struct FontStyle {
    int pixelSize = 12;          // em height in pixels (the character height)
    int cellHeight = 0;          // ascent plus descent asked for by a positive height, else 0
    LONG weight = FW_NORMAL;     // reported as tmWeight
    bool italic = false;         // reported as tmItalic
    bool underline = false;
    bool strikeOut = false;
    bool mono = false;           // one-bit glyphs instead of grey-scale coverage
    bool emboldenOutline = false; // bold asked for but the face is not bold
    bool slantOutline = false;   // italic asked for but the face is upright
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// A horizontal band relative to the baseline: rows baseline + offset .. + thickness - 1.
struct LineBand {
    int offset = 0;
    int thickness = 1;
};

class RealizedFont {
public:
    // Coverage bitmap of one glyph: `width` x `height` alpha bytes (0..255, already through
    // the smoothing curve) whose top-left pixel lies `left` right of the pen and `top` above
    // the baseline.
    struct Glyph {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        std::int32_t advance = 0; // whole pixels: hinted advances are integral
        std::uint32_t offset = 0; // into the font's coverage pool
    };

    // `face` may be null when the machine has no usable font at all: the font then has
    // plausible metrics and draws nothing.
    RealizedFont(detail::FontRegistry& registry, FT_Face face, const FontStyle& style);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const FontStyle& Style() const { return style_; }
    const TEXTMETRICA& Metrics() const { return metrics_; }
    int LineHeight() const { return metrics_.tmHeight; }
    int Ascent() const { return metrics_.tmAscent; }
    LineBand Underline() const { return underline_; }
    LineBand StrikeOut() const { return strikeOut_; }

    // The glyph for a code point, rasterised on first use. Returned by value: a later call
    // may grow the pool or clear the cache. Callers hold the registry's lock. Inline for the
    // cached ASCII glyphs, which text asks for twice per character (layout, then drawing).
    Glyph GlyphFor(char32_t codePoint) const {
        if (codePoint < ascii_.size() && ascii_[codePoint].cached) {
            ++asciiHits_;
            return ascii_[codePoint].glyph;
        }
        return LookUp(codePoint);
    }
    int Advance(char32_t codePoint) const { return GlyphFor(codePoint).advance; }
    const std::uint8_t* Coverage(const Glyph& glyph) const { return pool_.data() + glyph.offset; }

    std::size_t GlyphCount() const { return glyphCount_; }
    std::size_t AsciiHits() const { return asciiHits_; }
    std::size_t GlyphBytes() const { return pool_.size(); }
    void ClearGlyphs() const;
    // Changes whenever the glyphs are cleared, after which coverage offsets are reused.
    std::uint64_t GlyphEpoch() const { return epoch_; }

private:
    struct Slot {
        Glyph glyph;
        bool cached = false;
    };

    void ComputeMetrics();
    Glyph LookUp(char32_t codePoint) const; // every glyph but a cached ASCII one
    Glyph Rasterize(char32_t codePoint) const;

    detail::FontRegistry& registry_;
    FT_Face face_ = nullptr;   // shared with every size of the same file; owned by the registry
    FT_Size size_ = nullptr;   // this font's scaler state on face_
    FontStyle style_;
    FT_Int32 loadFlags_ = 0;
    TEXTMETRICA metrics_{};
    LineBand underline_{};
    LineBand strikeOut_{};

    // Cell text is mostly ASCII: those glyphs sit in a flat table, the rest in a map.
    mutable std::array<Slot, 128> ascii_{};
    mutable std::unordered_map<char32_t, Glyph> others_;
    mutable std::vector<std::uint8_t> pool_;
    mutable std::size_t glyphCount_ = 0;
    mutable std::uint64_t epoch_ = 0;
    mutable std::size_t asciiHits_ = 0; // counted here, not by the registry, to keep GlyphFor inline
};

} // namespace tabrix::text
