// The process-wide text state: the FreeType library, fontconfig, the open font files, the
// realised fonts and the counters behind Stats(). One lock guards it all: the drawing layer
// runs on one thread, so the lock is never contended and only keeps a stray second thread
// from corrupting the caches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi/text/glyph_painter.h"
#include "platform/gdi/text/realized_font.h"
#include "platform/gdi/text/text_layout.h"

namespace tabrix::text::detail {

// The fields of a logical font that change what is realised. The face name is compared as
// given (fontconfig itself ignores case, so two spellings merely take two cache entries
// that share one realised font).
struct LogicalKey {
    LONG height = 0;
    LONG weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool mono = false;
    char faceName[LF_FACESIZE] = {};
    // Spelled out: the defaulted one compares the name byte by byte, and this runs on every
    // CreateFontA a painter makes.
    friend bool operator==(const LogicalKey& a, const LogicalKey& b) {
        return a.height == b.height && a.weight == b.weight && a.italic == b.italic && a.underline == b.underline &&
               a.strikeOut == b.strikeOut && a.mono == b.mono && std::memcmp(a.faceName, b.faceName, LF_FACESIZE) == 0;
    }
};

struct LogicalKeyHash {
    std::size_t operator()(const LogicalKey& key) const;
};

class FontRegistry {
public:
    static FontRegistry& Instance();

    const RealizedFont& Realize(const LOGFONTA& font);
    CacheStats Stats();

    std::mutex& Lock() { return lock_; }
    // Buffers reused by every DrawText call, so that a warm call allocates nothing.
    Layout& Scratch() { return scratch_; }
    BlendTables& Blends() { return blends_; }
    PreBlended& PreBlends() { return preBlends_; }

    // Called by a font before it stores `bytes` more coverage; may clear every glyph cache.
    void ReserveGlyphBytes(std::size_t bytes);
    void CountGlyphHit() { ++glyphHits_; }
    void CountGlyphMiss() { ++glyphMisses_; }

private:
    struct FaceMatch {
        FT_Face face = nullptr;
        bool bold = false;   // the face itself is bold
        bool slanted = false; // the face itself is italic or oblique
    };
    struct RealizedEntry {
        FT_Face face;
        FontStyle style;
        std::unique_ptr<RealizedFont> font;
    };

    FontRegistry();
    FaceMatch Match(const LogicalKey& key);
    FT_Face OpenFace(const std::string& path, int index);
    static int PixelSize(FT_Face face, LONG height);

    std::mutex lock_;
    FT_Library library_ = nullptr;
    void* fontConfig_ = nullptr; // FcConfig*, kept opaque so this header needs no fontconfig

    std::unordered_map<std::string, FT_Face> files_;          // "path#index" -> open face
    std::unordered_map<std::string, FaceMatch> matches_;      // name, weight, slant -> face
    std::unordered_map<LogicalKey, const RealizedFont*, LogicalKeyHash> logical_;
    std::vector<RealizedEntry> realized_;                     // owns every realised font
    // The last logical font asked for: a painter creates the same font for cell after cell,
    // and one comparison is cheaper than hashing the key.
    LogicalKey lastKey_;
    const RealizedFont* lastFont_ = nullptr;

    Layout scratch_;
    BlendTables blends_;
    PreBlended preBlends_;
    std::size_t glyphBytes_ = 0;
    std::size_t faceHits_ = 0;
    std::size_t faceMisses_ = 0;
    std::size_t glyphHits_ = 0;
    std::size_t glyphMisses_ = 0;
};

} // namespace tabrix::text::detail
