#include "platform/gdi/text/realized_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "platform/gdi/text/font_registry.h"

namespace tabrix::text {
namespace {

// Grey-scale smoothing: FreeType's 256 coverage levels are reduced to sixteen, each drawn at
// the alpha below. The curve keeps the faint fringes of a stroke faint and a stroke that
// covers a pixel almost fully solid, which is what keeps 8- and 9-point cell text crisp; it
// reproduces the reference renders (tests/data/text-reference) level for level.
constexpr std::array<std::uint8_t, 16> LevelAlpha = {0, 15, 22, 30, 38, 47, 56, 66, 77, 88, 101, 115, 131, 151, 178, 255};

constexpr std::array<std::uint8_t, 256> MakeSmoothingCurve() {
    std::array<std::uint8_t, 256> curve{};
    for (int coverage = 0; coverage < 256; ++coverage) {
        // Level k covers the coverages 15k+1 .. 15k+15; level 0 everything up to 30.
        const int level = coverage <= 30 ? 0 : std::min(15, (coverage - 1) / 15 - 1);
        curve[static_cast<std::size_t>(coverage)] = LevelAlpha[static_cast<std::size_t>(level)];
    }
    return curve;
}
constexpr std::array<std::uint8_t, 256> SmoothingCurve = MakeSmoothingCurve();

// A glyph bitmap larger than this is drawn as nothing rather than cached (a 1000-pixel font
// stays well below it).
constexpr std::size_t MaxGlyphBitmapBytes = std::size_t{4} << 20;

// What one cached glyph costs besides its coverage, for the registry's budget.
constexpr std::size_t GlyphEntryBytes = 64;

LONG Round(double value) { return static_cast<LONG>(std::lround(value)); }

} // namespace

RealizedFont::RealizedFont(detail::FontRegistry& registry, FT_Face face, const FontStyle& style)
    : registry_(registry), face_(face), style_(style) {
    // Hinting: FreeType's default load (the TrueType interpreter in its version-40 mode,
    // which hints vertically only and keeps glyph shapes) with advances rounded to whole
    // pixels by the hinter, pen positions whole pixels too and no kerning. That is the way the
    // platform we stand in for measures text: "abc" is 20 pixels and "Hello world" 63 at
    // 11 pixels, where the unhinted advances would sum to 19.8 and 60.8. One-bit glyphs use
    // the monochrome hinting target, whose advances differ (narrower), as the platform's do.
    loadFlags_ = style_.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT;
    if (face_ != nullptr) {
        if (FT_New_Size(face_, &size_) != 0 || FT_Activate_Size(size_) != 0 ||
            FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(style_.pixelSize)) != 0) {
            if (size_ != nullptr) FT_Done_Size(size_);
            size_ = nullptr;
            face_ = nullptr;
        }
    }
    ComputeMetrics();
}

RealizedFont::~RealizedFont() {
    if (size_ != nullptr) FT_Done_Size(size_);
}

void RealizedFont::ComputeMetrics() {
    const int ppem = style_.pixelSize;
    metrics_.tmWeight = style_.weight;
    metrics_.tmItalic = style_.italic ? 255 : 0;
    metrics_.tmUnderlined = style_.underline ? 255 : 0;
    metrics_.tmStruckOut = style_.strikeOut ? 255 : 0;

    if (face_ == nullptr) {
        metrics_.tmAscent = Round(ppem * 0.93);
        metrics_.tmDescent = Round(ppem * 0.24);
        metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
        metrics_.tmInternalLeading = std::max<LONG>(0, metrics_.tmHeight - ppem);
        metrics_.tmAveCharWidth = Round(ppem * 0.5);
        metrics_.tmMaxCharWidth = ppem;
        underline_ = {1, 1};
        strikeOut_ = {-Round(ppem * 0.26), 1};
        return;
    }

    const double units = face_->units_per_EM > 0 ? face_->units_per_EM : 2048.0;
    const auto scale = [&](double fontUnits) { return Round(fontUnits * ppem / units); };
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    const bool hasOs2 = os2 != nullptr && os2->version != 0xFFFF;

    // The platform's line is the Windows ascent plus descent of the OS/2 table (which also
    // defines the cell height of a positive lfHeight), not the em height.
    double ascender = face_->ascender;
    double descender = -face_->descender;
    if (hasOs2 && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    }
    if (style_.cellHeight > 0 && ascender + descender > 0) {
        // A cell height was asked for: the line is exactly that tall, split in the face's
        // proportions, while the glyphs use the nearest whole em.
        metrics_.tmAscent = Round(style_.cellHeight * ascender / (ascender + descender));
        metrics_.tmDescent = style_.cellHeight - metrics_.tmAscent;
    } else {
        metrics_.tmAscent = scale(ascender);
        metrics_.tmDescent = scale(descender);
    }
    metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
    metrics_.tmInternalLeading = std::max<LONG>(0, metrics_.tmHeight - ppem);
    if (hhea != nullptr) {
        const double typographic = hhea->Ascender - hhea->Descender;
        metrics_.tmExternalLeading = std::max<LONG>(0, scale(hhea->Line_Gap - ((ascender + descender) - typographic)));
    }
    metrics_.tmAveCharWidth = hasOs2 && os2->xAvgCharWidth > 0 ? scale(os2->xAvgCharWidth) : Advance('x');
    metrics_.tmMaxCharWidth = scale(static_cast<double>(face_->bbox.xMax - face_->bbox.xMin));

    // Underline: at least one pixel thick and one row below the baseline row, kept inside
    // the descent so that it never bleeds into the next line.
    underline_.thickness = std::max<LONG>(1, scale(face_->underline_thickness));
    underline_.offset = std::max<LONG>(1, scale(-face_->underline_position));
    if (underline_.offset + underline_.thickness > metrics_.tmDescent)
        underline_.offset = std::max(0, static_cast<int>(metrics_.tmDescent) - underline_.thickness);

    // Strikeout: the OS/2 position is the top of the stroke above the baseline.
    if (hasOs2 && os2->yStrikeoutSize > 0) {
        strikeOut_.thickness = std::max<LONG>(1, scale(os2->yStrikeoutSize));
        strikeOut_.offset = -scale(os2->yStrikeoutPosition);
    } else {
        strikeOut_.thickness = underline_.thickness;
        strikeOut_.offset = -Round(metrics_.tmAscent * 0.28);
    }
}

RealizedFont::Glyph RealizedFont::LookUp(char32_t codePoint) const {
    if (codePoint < ascii_.size()) {
        registry_.CountGlyphMiss();
        const Glyph glyph = Rasterize(codePoint);
        ascii_[codePoint] = {glyph, true}; // re-indexed: Rasterize may have cleared the table
        ++glyphCount_;
        return glyph;
    }
    if (auto found = others_.find(codePoint); found != others_.end()) {
        registry_.CountGlyphHit();
        return found->second;
    }
    registry_.CountGlyphMiss();
    const Glyph glyph = Rasterize(codePoint);
    others_.emplace(codePoint, glyph);
    ++glyphCount_;
    return glyph;
}

void RealizedFont::ClearGlyphs() const {
    ascii_ = {};
    others_.clear();
    pool_ = {};
    glyphCount_ = 0;
    ++epoch_;
}

RealizedFont::Glyph RealizedFont::Rasterize(char32_t codePoint) const {
    Glyph glyph;
    registry_.ReserveGlyphBytes(GlyphEntryBytes);
    if (face_ == nullptr || FT_Activate_Size(size_) != 0) return glyph;

    // Control characters (a CR or LF on a single line, a tab) show as the face's missing-glyph
    // box, whatever the face maps them to.
    const bool control = codePoint < 0x20 || codePoint == 0x7F;
    FT_UInt index = control ? 0 : FT_Get_Char_Index(face_, codePoint);
    if (FT_Load_Glyph(face_, index, loadFlags_) != 0) {
        if (index == 0 || FT_Load_Glyph(face_, 0, loadFlags_) != 0) return glyph;
        index = 0;
    }
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (style_.slantOutline) FT_GlyphSlot_Oblique(slot);
        if (style_.emboldenOutline) FT_GlyphSlot_Embolden(slot);
    }
    glyph.advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, style_.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    const std::size_t bytes = std::size_t{bitmap.width} * bitmap.rows;
    if ((!gray && !mono) || bytes == 0 || bytes > MaxGlyphBitmapBytes || bitmap.width > 0xFFFF || bitmap.rows > 0xFFFF)
        return glyph;

    registry_.ReserveGlyphBytes(bytes);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<std::uint16_t>(bitmap.width);
    glyph.height = static_cast<std::uint16_t>(bitmap.rows);
    glyph.offset = static_cast<std::uint32_t>(pool_.size());
    pool_.resize(pool_.size() + bytes);

    const std::ptrdiff_t pitch = bitmap.pitch;
    const unsigned rows = bitmap.rows;
    std::uint8_t* out = pool_.data() + glyph.offset;
    for (unsigned y = 0; y < rows; ++y) {
        // A negative pitch stores the rows bottom-up.
        const std::ptrdiff_t row = pitch >= 0 ? static_cast<std::ptrdiff_t>(y) : static_cast<std::ptrdiff_t>(rows - 1 - y);
        const unsigned char* in = bitmap.buffer + row * (pitch >= 0 ? pitch : -pitch);
        for (unsigned x = 0; x < bitmap.width; ++x) {
            if (mono)
                *out++ = ((in[x >> 3] >> (7 - (x & 7))) & 1) != 0 ? 255 : 0;
            else
                *out++ = SmoothingCurve[in[x]];
        }
    }
    return glyph;
}

} // namespace tabrix::text
