// Fonts and text: logical fonts behind handles, realised and drawn by the text engine.
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/text/text_engine.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tabrix {

namespace {

// Byte for byte, in eight-byte words: memcmp is a call for a struct of this size.
bool SameLogFont(const LOGFONTA& a, const LOGFONTA& b) {
    static_assert(sizeof(LOGFONTA) % 4 == 0);
    const auto* p = reinterpret_cast<const unsigned char*>(&a);
    const auto* q = reinterpret_cast<const unsigned char*>(&b);
    std::uint64_t differ = 0;
    std::size_t i = 0;
    for (; i + 8 <= sizeof(LOGFONTA); i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        differ |= x ^ y;
    }
    for (; i < sizeof(LOGFONTA); i += 4) {
        std::uint32_t x, y;
        std::memcpy(&x, p + i, 4);
        std::memcpy(&y, q + i, 4);
        differ |= x ^ y;
    }
    return differ == 0;
}

const text::RealizedFont* Realized(gdi::GdiState& state, const gdi::DcObject& dc) {
    gdi::FontObject* font = state.Font(dc.font);
    if (!font) return nullptr;
    if (!font->realized) {
        // A painter creates the same logical font for cell after cell: comparing it with the
        // last one realised costs less than asking the text engine. Realised fonts live as long
        // as the process, so the pointer stays good.
        gdi::LastRealized& last = state.lastRealized;
        if (last.font == nullptr || !SameLogFont(last.logFont, font->logFont)) {
            last.font = &text::Realize(font->logFont);
            last.logFont = font->logFont;
        }
        font->realized = last.font;
    }
    return font->realized;
}

const text::RealizedFont* Realized(HDC hdc) {
    auto& state = gdi::State();
    const gdi::DcObject* dc = state.Dc(hdc);
    return dc ? Realized(state, *dc) : nullptr;
}

} // namespace

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, const char* faceName) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Up to the first NUL, leaving room for one; the rest stays zero.
    if (faceName) std::memcpy(font.lfFaceName, faceName, strnlen(faceName, LF_FACESIZE - 1));
    return gdi::State().NewFont(font);
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    return font ? gdi::State().NewFont(*font) : 0;
}

int DrawTextA(HDC hdc, const char* textIn, int count, RECT* rect, UINT format) {
    auto& state = gdi::State();
    gdi::DcObject* dc = state.Dc(hdc);
    if (!dc || !rect || (!textIn && count != 0)) return 0;
    const text::RealizedFont* font = Realized(state, *dc);
    if (!font) return 0;
    const std::string_view body =
        count < 0 ? std::string_view(textIn) : std::string_view(textIn, static_cast<std::size_t>(count));

    gdi::BitmapObject& bitmap = state.Target(*dc);
    const bool plain = bitmap.fillPending;
    const gdi::Surface s = bitmap.View();
    text::TextPaint paint{dc->textColor, dc->bkMode == OPAQUE, dc->bkColor};
    if ((format & DT_CALCRECT) || s.width == 0 || s.height == 0) {
        return text::DrawText(*font, body, *rect, format, paint, nullptr);
    }
    if (s.mono) {
        paint.color = gdi::ColorrefFromPixel(gdi::MonoPixel(gdi::PixelFromColorref(paint.color)));
        paint.background = gdi::ColorrefFromPixel(gdi::MonoPixel(gdi::PixelFromColorref(paint.background)));
    }
    // Unclipped text may reach anywhere.
    bitmap.NoteChange((format & DT_NOCLIP) ? gdi::Box::Of(s) : gdi::Box::Of(*rect));
    const text::Canvas canvas{
        s.pixels, s.width, s.height, s.width, RECT{0, 0, s.width, s.height}, plain, bitmap.pendingPixel};
    const int result = text::DrawText(*font, body, *rect, format, paint, &canvas);
    if (s.mono) {
        // Anti-aliased edges are grey; a monochrome bitmap keeps only black and white.
        for (std::uint32_t& p : bitmap.pixels)
            p = gdi::MonoPixel(p);
    }
    return result;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
    const text::RealizedFont* font = Realized(hdc);
    if (!font || !metrics) return FALSE;
    *metrics = text::Metrics(*font);
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* textIn, int count, SIZE* size) {
    const text::RealizedFont* font = Realized(hdc);
    if (!font || !size || count < 0 || (!textIn && count != 0)) return FALSE;
    *size = text::Extent(*font, std::string_view(textIn ? textIn : "", static_cast<std::size_t>(count)));
    return TRUE;
}

} // namespace tabrix
