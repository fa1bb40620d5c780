// System colours, OLE colour translation and MulDiv.
#include "platform/gdi/gdi_state.h"

#include <cstdlib>
#include <limits>

namespace tabrix {

namespace gdi {

namespace {

// Table entries are written 0xRRGGBB, as colours are usually quoted.
constexpr COLORREF Rgb(std::uint32_t rrggbb) {
    // A COLORREF holds red in its low byte, so 0x0078D7 is stored as 0xD77800.
    return ColorrefFromPixel(rrggbb);
}

// `SysColor` uses the COLOR_ constant directly as the position here, so the order is fixed. The
// unused entry 25 must stay, or COLOR_HOTLIGHT and those after it would shift down by one.
constexpr std::array<COLORREF, SysColorCount> Defaults = {
    Rgb(0xC8C8C8), // COLOR_SCROLLBAR
    Rgb(0x000000), // COLOR_BACKGROUND
    Rgb(0x99B4D1), // COLOR_ACTIVECAPTION
    Rgb(0xBFCDDB), // COLOR_INACTIVECAPTION
    Rgb(0xF0F0F0), // COLOR_MENU
    Rgb(0xFFFFFF), // COLOR_WINDOW
    Rgb(0x646464), // COLOR_WINDOWFRAME
    Rgb(0x000000), // COLOR_MENUTEXT
    Rgb(0x000000), // COLOR_WINDOWTEXT
    Rgb(0x000000), // COLOR_CAPTIONTEXT
    Rgb(0xB4B4B4), // COLOR_ACTIVEBORDER
    Rgb(0xF4F7FC), // COLOR_INACTIVEBORDER
    Rgb(0xABABAB), // COLOR_APPWORKSPACE
    Rgb(0x0078D7), // COLOR_HIGHLIGHT
    Rgb(0xFFFFFF), // COLOR_HIGHLIGHTTEXT
    Rgb(0xF0F0F0), // COLOR_BTNFACE
    Rgb(0xA0A0A0), // COLOR_BTNSHADOW
    Rgb(0x6D6D6D), // COLOR_GRAYTEXT
    Rgb(0x000000), // COLOR_BTNTEXT
    Rgb(0x000000), // COLOR_INACTIVECAPTIONTEXT
    Rgb(0xFFFFFF), // COLOR_BTNHIGHLIGHT
    Rgb(0x696969), // COLOR_3DDKSHADOW
    Rgb(0xE3E3E3), // COLOR_3DLIGHT
    Rgb(0x000000), // COLOR_INFOTEXT
    Rgb(0xFFFFE1), // COLOR_INFOBK
    Rgb(0x000000), // 25: unused
    Rgb(0x0066CC), // COLOR_HOTLIGHT
    Rgb(0xB9D1EA), // COLOR_GRADIENTACTIVECAPTION
    Rgb(0xD7E4F2), // COLOR_GRADIENTINACTIVECAPTION
    Rgb(0x3399FF), // COLOR_MENUHILIGHT
    Rgb(0xF0F0F0), // COLOR_MENUBAR
};

} // namespace

const std::array<COLORREF, SysColorCount>& DefaultSysColors() {
    return Defaults;
}

COLORREF SysColor(int index) {
    // A bad index gives 0, which is also black, so the caller cannot tell the two apart.
    if (index < 0 || index >= SysColorCount) return 0;
    return State().sysColors[static_cast<std::size_t>(index)];
}

} // namespace gdi

DWORD GetSysColor(int index) {
    return gdi::SysColor(index);
}

BOOL SetSysColors(int count, const int* indices, const COLORREF* colors) {
    if (count < 0 || (count > 0 && (!indices || !colors))) return FALSE;
    // All indices are checked before anything is written, so one bad index at the end leaves the
    // table as it was.
    for (int i = 0; i < count; ++i) {
        if (indices[i] < 0 || indices[i] >= SysColorCount) return FALSE;
    }
    // Entries are written in order, so when an index appears twice the later colour stays.
    auto& table = gdi::State().sysColors;
    for (int i = 0; i < count; ++i)
        table[static_cast<std::size_t>(indices[i])] = colors[i] & gdi::PixelMask;
    return TRUE;
}

void RestoreDefaultSysColors() {
    gdi::State().sysColors = gdi::DefaultSysColors();
}

HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE /*palette*/, COLORREF* out) {
    COLORREF result = 0;
    // The top byte selects the form of the colour. 0x00 and 0x02 carry the colour itself, while
    // 0x80 carries a system colour index: 0x8000000F is index 15, COLOR_BTNFACE. Other values,
    // such as the palette index form 0x01, are refused.
    switch (color >> 24) {
    case 0x00:
    case 0x02:
        result = color & gdi::PixelMask;
        break;
    case 0x80: {
        const std::uint32_t index = color & gdi::PixelMask;
        if (index >= static_cast<std::uint32_t>(SysColorCount)) return E_INVALIDARG;
        result = gdi::SysColor(static_cast<int>(index));
        break;
    }
    default:
        return E_INVALIDARG;
    }
    // `out` may be null, in which case the call only checks that the colour is valid. On failure
    // `*out` is left untouched.
    if (out) *out = result;
    return S_OK;
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    // Widening one factor first makes the multiplication 64-bit, where the product of two ints
    // always fits.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t magnitude =
        product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    // `c` is widened before it is negated, so the lowest int gives 2^31 and does not overflow.
    const std::uint64_t divisor =
        c < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    // Half away from zero: floor((2|p| + |c|) / 2|c|). 2|p| < 2^63, so nothing overflows.
    const std::uint64_t rounded = (2 * magnitude + divisor) / (2 * divisor);
    // The negative range reaches one further than the positive one. For MulDiv(-7, 1, 2) the
    // magnitude is 7 and the divisor 2, so `rounded` is (14 + 2) / 4 = 4 and the result is -4.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    // -1 also reports overflow and a zero divisor, though it can be a true result as well, as in
    // MulDiv(-1, 1, 1).
    if (rounded > limit) return -1;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(rounded)) : static_cast<int>(rounded);
}

} // namespace tabrix
