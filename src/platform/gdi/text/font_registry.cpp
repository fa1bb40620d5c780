#include "platform/gdi/text/font_registry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fontconfig/fontconfig.h>

#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

namespace tabrix::text::detail {
namespace {

// Cache bounds. Logical fonts are looked up on every CreateFontA, so their table is the hot
// one; a grid uses a few dozen (faces x sizes x styles) and 1024 leaves room for hosts with
// many fonts. When it fills up it is emptied: its entries only point at realised fonts,
// which stay. The fontconfig answers per face name and style are fewer still.
constexpr std::size_t MaxLogicalFonts = 1024;
constexpr std::size_t MaxMatches = 256;

// Pixel sizes outside this range are clamped: below one pixel nothing is visible, above
// 1000 a single glyph would take megabytes.
constexpr int MinPixelSize = 1;
constexpr int MaxPixelSize = 1000;
// The size of a logical font whose height is 0 ("the default height").
constexpr int DefaultPixelSize = 12;

constexpr LONG DefaultWeight = FW_NORMAL;
constexpr LONG BoldThreshold = 600; // FW_SEMIBOLD and above ask for a bold face

LogicalKey KeyOf(const LOGFONTA& font) {
    LogicalKey key;
    key.height = font.lfHeight;
    key.weight = font.lfWeight <= 0 ? DefaultWeight : std::min<LONG>(font.lfWeight, 1000);
    key.italic = font.lfItalic != 0;
    key.underline = font.lfUnderline != 0;
    key.strikeOut = font.lfStrikeOut != 0;
    key.mono = font.lfQuality == NONANTIALIASED_QUALITY;
    // The face name need not be terminated: copy up to the first NUL, leaving room for one.
    std::memcpy(key.faceName, font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE - 1));
    return key;
}

std::string FileKey(const std::string& path, int index) { return path + '#' + std::to_string(index); }

} // namespace

std::size_t LogicalKeyHash::operator()(const LogicalKey& key) const {
    // FNV-1a over the fields; the name stops at its terminator.
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint32_t>(key.height));
    mix(static_cast<std::uint32_t>(key.weight));
    mix((key.italic ? 1u : 0u) | (key.underline ? 2u : 0u) | (key.strikeOut ? 4u : 0u) | (key.mono ? 8u : 0u));
    for (char c : key.faceName) {
        if (c == '\0') break;
        mix(static_cast<unsigned char>(c));
    }
    return static_cast<std::size_t>(hash);
}

FontRegistry& FontRegistry::Instance() {
    // Never destroyed: realised fonts must outlive every static object that may hold one.
    static FontRegistry* registry = new FontRegistry();
    return *registry;
}

FontRegistry::FontRegistry() {
    if (FT_Init_FreeType(&library_) == 0) {
        // Pin the TrueType interpreter, so that a FREETYPE_PROPERTIES setting in the
        // environment cannot change how text measures.
        FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
        FT_Property_Set(library_, "truetype", "interpreter-version", &interpreter);
    } else {
        library_ = nullptr;
    }
    fontConfig_ = FcInitLoadConfigAndFonts();
    // The configuration is ours alone (not fontconfig's global one, which a host toolkit may
    // share), so it can go at exit: fontconfig keeps part of it where a leak checker cannot
    // see it. Faces already open stay usable; a realisation after that falls back to a font
    // that draws nothing.
    std::atexit([] {
        FontRegistry& registry = Instance();
        std::lock_guard<std::mutex> guard(registry.lock_);
        if (registry.fontConfig_ != nullptr) FcConfigDestroy(static_cast<FcConfig*>(registry.fontConfig_));
        registry.fontConfig_ = nullptr;
    });
}

int FontRegistry::PixelSize(FT_Face face, LONG height) {
    long long size = DefaultPixelSize;
    if (height < 0) {
        size = -static_cast<long long>(height);
    } else if (height > 0) {
        // A positive height is the cell height (ascent plus descent): convert it to the em.
        double cell = 0;
        double units = 0;
        if (face != nullptr && face->units_per_EM > 0) {
            units = face->units_per_EM;
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            cell = (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
                       ? os2->usWinAscent + os2->usWinDescent
                       : face->ascender - face->descender;
        }
        size = cell > 0 ? std::llround(height * units / cell) : height;
    }
    return static_cast<int>(std::clamp<long long>(size, MinPixelSize, MaxPixelSize));
}

FT_Face FontRegistry::OpenFace(const std::string& path, int index) {
    const std::string key = FileKey(path, index);
    if (auto found = files_.find(key); found != files_.end()) return found->second;
    FT_Face face = nullptr;
    if (library_ == nullptr || FT_New_Face(library_, path.c_str(), index, &face) != 0) face = nullptr;
    if (face != nullptr && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
        // Bitmap-only faces cannot be drawn at an arbitrary size: treat them as no match.
        FT_Done_Face(face);
        face = nullptr;
    }
    files_.emplace(key, face);
    return face;
}

FontRegistry::FaceMatch FontRegistry::Match(const LogicalKey& key) {
    std::string cacheKey(key.faceName);
    cacheKey += '\n';
    cacheKey += std::to_string(key.weight);
    cacheKey += key.italic ? "i" : "r";
    if (auto found = matches_.find(cacheKey); found != matches_.end()) return found->second;

    FaceMatch result;
    auto* config = static_cast<FcConfig*>(fontConfig_);
    // First the face name, then sans-serif: a name that matches nothing, or no name, gives the
    // machine's sans-serif face rather than whatever fontconfig ranks first.
    for (int attempt = 0; attempt < 2 && result.face == nullptr && config != nullptr; ++attempt) {
        FcPattern* pattern = FcPatternCreate();
        if (pattern == nullptr) break;
        if (attempt == 0 && key.faceName[0] != '\0')
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(key.faceName));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(static_cast<int>(key.weight)));
        FcPatternAddInteger(pattern, FC_SLANT, key.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult outcome = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &outcome);
        if (match != nullptr) {
            FcChar8* file = nullptr;
            int index = 0;
            int weight = FC_WEIGHT_REGULAR;
            int slant = FC_SLANT_ROMAN;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(match, FC_SLANT, 0, &slant);
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                result.face = OpenFace(reinterpret_cast<const char*>(file), index);
                result.bold = weight >= FC_WEIGHT_DEMIBOLD;
                result.slanted = slant != FC_SLANT_ROMAN;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (matches_.size() >= MaxMatches) matches_.clear();
    matches_.emplace(std::move(cacheKey), result);
    return result;
}

const RealizedFont& FontRegistry::Realize(const LOGFONTA& font) {
    const LogicalKey key = KeyOf(font);
    if (lastFont_ != nullptr && key == lastKey_) {
        ++faceHits_;
        return *lastFont_;
    }
    if (auto found = logical_.find(key); found != logical_.end()) {
        ++faceHits_;
        lastKey_ = key;
        lastFont_ = found->second;
        return *found->second;
    }
    ++faceMisses_;
    const FaceMatch match = Match(key);
    FontStyle style;
    style.pixelSize = PixelSize(match.face, key.height);
    style.cellHeight = key.height > 0 ? std::min<LONG>(key.height, 2 * MaxPixelSize) : 0;
    style.weight = key.weight;
    style.italic = key.italic;
    style.underline = key.underline;
    style.strikeOut = key.strikeOut;
    style.mono = key.mono;
    style.emboldenOutline = key.weight >= BoldThreshold && !match.bold;
    style.slantOutline = key.italic && !match.slanted;

    const RealizedFont* realized = nullptr;
    for (const RealizedEntry& entry : realized_) {
        if (entry.face == match.face && entry.style == style) {
            realized = entry.font.get();
            break;
        }
    }
    if (realized == nullptr) {
        auto created = std::make_unique<RealizedFont>(*this, match.face, style);
        realized = created.get();
        realized_.push_back({match.face, style, std::move(created)});
    }
    if (logical_.size() >= MaxLogicalFonts) logical_.clear();
    logical_.emplace(key, realized);
    lastKey_ = key;
    lastFont_ = realized;
    return *realized;
}

void FontRegistry::ReserveGlyphBytes(std::size_t bytes) {
    if (glyphBytes_ + bytes > GlyphCacheBudget) {
        for (const RealizedEntry& entry : realized_) entry.font->ClearGlyphs();
        glyphBytes_ = 0;
    }
    glyphBytes_ += bytes;
}

CacheStats FontRegistry::Stats() {
    CacheStats stats;
    stats.faces = realized_.size();
    stats.glyphHits = glyphHits_;
    for (const RealizedEntry& entry : realized_) {
        stats.glyphs += entry.font->GlyphCount();
        stats.glyphHits += entry.font->AsciiHits();
    }
    stats.faceMisses = faceMisses_;
    stats.glyphMisses = glyphMisses_;
    stats.faceHits = faceHits_;
    stats.glyphBytes = glyphBytes_;
    return stats;
}

} // namespace tabrix::text::detail
