// The platform's basic types, below every layer: integers under their platform names, result
// codes, colours, handles, points and rectangles. The drawing layer and the automation runtime
// both build on these, so neither needs the other for them.
#pragma once

#include <cstdint>

namespace tabrix {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = int;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Result codes. Values are those of the component model, so hosts can compare them; the codes
// of late binding, class factories and connection points stand with the automation types.
using HRESULT = std::int32_t;
using SCODE = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

// Colours: COLORREF is 0x00BBGGRR; OLE_COLOR is a COLORREF or, with the top byte 0x80, a
// system colour index.
using COLORREF = std::uint32_t;
using OLE_COLOR = std::uint32_t;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Handles are 32-bit values looked up in tables, never pointers: hosts pass them around as
// plain integers.
using HGDIOBJ = std::uint32_t;
using HDC = std::uint32_t;
using HBITMAP = std::uint32_t;
using HBRUSH = std::uint32_t;
using HPEN = std::uint32_t;
using HFONT = std::uint32_t;
using HICON = std::uint32_t;
using HPALETTE = std::uint32_t;
using HWND = std::uint32_t;

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
// Right and bottom are exclusive.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

} // namespace tabrix
