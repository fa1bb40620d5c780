#include "tabrix/automation/strings.h"

#include <clocale>
#include <cstdint>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace tabrix {
namespace {

// The C library's wide-character tables of a locale created once for this purpose; the
// thread's own locale is never switched, so the result cannot depend on it.
locale_t CaseLocale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        return l;
    }();
    return locale;
}

char32_t Lower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    locale_t l = CaseLocale();
    if (!l) return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l));
}

constexpr char32_t Invalid = 0xFFFFFFFF;

// Decodes one code point at text[pos] and advances pos; an invalid sequence yields Invalid
// and advances by one byte, so that the byte is copied unchanged.
char32_t Next(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra;
    char32_t c;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1Fu, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0Fu, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07u, min = 0x10000;
    } else {
        ++pos;
        return Invalid;
    }
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return Invalid;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return Invalid;
        }
        c = (c << 6) | (b & 0x3Fu);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return Invalid;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return c;
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
    auto put = [&](char32_t v) { out.push_back(static_cast<char>(v)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

bool UnicodeCaseMappingAvailable() {
    return CaseLocale() != static_cast<locale_t>(nullptr);
}

std::string LowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t c = Next(text, pos);
        if (c == Invalid) {
            out.push_back(text[start]);
        } else {
            AppendUtf8(out, Lower(c));
        }
    }
    return out;
}

namespace {

// Compares a and b code point by code point without regard to case until one of them ends;
// i and j are left where the comparison stopped.
bool SameFolded(std::string_view a, std::string_view b, std::size_t& i, std::size_t& j) {
    while (i < a.size() && j < b.size()) {
        std::size_t si = i, sj = j;
        char32_t ca = Next(a, i), cb = Next(b, j);
        if (ca == Invalid || cb == Invalid) {
            // Invalid bytes compare as themselves.
            if (ca != cb || a[si] != b[sj]) return false;
            continue;
        }
        if (ca != cb && Lower(ca) != Lower(cb)) return false;
    }
    return true;
}

} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    return SameFolded(a, b, i, j) && i == a.size() && j == b.size();
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    std::size_t i = 0, j = 0;
    return SameFolded(text, prefix, i, j) && j == prefix.size();
}

int CodePointCount(std::string_view text) {
    int count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace tabrix
