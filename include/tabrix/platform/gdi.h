// The software drawing layer: device contexts, bitmaps, brushes, pens, fonts and icons behind
// 32-bit handles, with the platform's drawing functions under their platform names.
//
// Rules that hold for every function here:
// - A zero, unknown or deleted handle makes the call fail the platform's way (0, FALSE, a null
//   handle, CLR_INVALID) and draw nothing. Handles carry a generation, so a deleted handle is
//   not answered by the object that later takes its slot.
// - Everything is clipped to the bitmap selected into the device context; coordinates may be
//   negative or far outside it. Nothing is ever read or written outside a bitmap.
// - Bitmaps are 32-bit colour (pixels 0x00RRGGBB, top-down) or 1-bit monochrome. Colours given
//   to and returned by the functions are COLORREF (0x00BBGGRR).
// - Drawing on a monochrome bitmap turns a colour into white when r + g + b >= 384, into
//   black otherwise; block transfers follow their own conversion rules (see BitBlt).
// - At most 16383 objects (stock objects included) are alive at a time, a little above the
//   platform's usual per-process limit; creation beyond that fails. Bitmaps are limited to 32767
//   pixels in either direction and 2^28 pixels in all.
// - One user-interface thread; nothing is locked.
#pragma once

#include "tabrix/platform/gdi_types.h"

#include <cstddef>
#include <cstdint>

namespace tabrix {

// --- Device contexts and objects --------------------------------------------------------------

// A memory device context holding the shared 1x1 monochrome bitmap, with text colour black,
// background colour white, OPAQUE background mode, stretch mode BLACKONWHITE, the white brush,
// the black pen and the default font selected. `hdc` 0 stands for the (colour) screen; any other
// value must be a live device context, whose format does not carry over.
HDC CreateCompatibleDC(HDC hdc);
// Deselects everything; the objects that were selected stay alive and become deletable.
BOOL DeleteDC(HDC hdc);

// A colour bitmap when the context holds a colour bitmap (or `hdc` is 0, the screen), a
// monochrome one when it holds a monochrome bitmap. Pixels start black. A width or height of 0
// gives an empty bitmap on which every drawing call is a no-op; negative or too large sizes fail.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// planes must be 1. bitsPerPixel 1: `bits` holds rows padded to 16 bits, most significant bit
// first, 1 = white. bitsPerPixel 32: `bits` holds 0x00RRGGBB words, top row first. `bits` may be
// null (all black).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// Bitmaps fill a BITMAP (bmBits is null), fonts a LOGFONTA. `size` smaller than the record copies
// only its first `size` bytes; `out` null returns the size of the record. Returns the number of
// bytes written, 0 on failure.
int GetObjectA(HGDIOBJ object, int size, void* out);

// Selects a bitmap, brush, pen or font and returns the object it replaces (0 on failure). A
// bitmap can be selected into one context at a time; the shared default bitmap into any number.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Fails (FALSE) on an object still selected into a context, on device contexts and icons (see
// DeleteDC, DestroyIcon) and on unknown handles. Stock objects are left alone and report TRUE.
BOOL DeleteObject(HGDIOBJ object);
// WHITE/LTGRAY/GRAY/DKGRAY/BLACK/NULL_BRUSH, WHITE/BLACK/NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT.
HGDIOBJ GetStockObject(int which);

COLORREF SetTextColor(HDC hdc, COLORREF color); // returns the previous colour, CLR_INVALID on failure
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode); // TRANSPARENT or OPAQUE; returns the previous mode, 0 on failure
int GetBkMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode); // BLACKONWHITE .. HALFTONE; previous mode, 0 on failure
int GetStretchBltMode(HDC hdc);

COLORREF GetPixel(HDC hdc, int x, int y); // CLR_INVALID outside the bitmap
// Returns the colour actually stored (black or white on a monochrome bitmap), CLR_INVALID when
// nothing was set.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// --- Block transfers --------------------------------------------------------------------------

// Evaluates the raster operation's truth table (bits 16..23 of `rop`) for every pixel, with the
// context's selected brush as the pattern. The source context is only looked at when the
// operation uses the source. Colour source onto a monochrome bitmap: pixels equal to the source
// context's background colour become white (1), all others black (0). Monochrome source onto a
// colour bitmap: 0 takes the destination's text colour, 1 its background colour; monochrome
// pattern brushes likewise. Source and destination may be the same bitmap and overlap.
// A width or height of 0 draws nothing and succeeds; negative extents fail.
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Nearest-neighbour scaling (destination pixel i takes source pixel i * sourceWidth / width);
// every stretch mode gives that result. A negative extent mirrors the picture along that axis,
// the rectangle covering x + width .. x. Destination pixels whose source falls outside the
// source bitmap are left as they were.
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// An operation of pattern and destination only; one that uses the source fails.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

// --- Brushes, pens, lines, fills --------------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF color);
// The brush keeps its own copy of the bitmap's pixels; the pattern is anchored at the context's
// origin (pixel x, y takes pattern pixel x mod w, y mod h). A monochrome pattern is drawn in the
// destination's text colour (0 bits) and background colour (1 bits).
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// PS_SOLID, PS_DOT (3 on, 3 off), PS_DASH (18/6), PS_DASHDOT (9/6/3/6), PS_DASHDOTDOT
// (9/3/3/3/3/3), PS_ALTERNATE (1/1), PS_INSIDEFRAME (as solid) and PS_NULL. Widths above 1 are
// always solid; a negative width fails.
HPEN CreatePen(int style, int width, COLORREF color);

// Fills left..right-1, top..bottom-1. `brush` may also be a system colour index + 1.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);

// Moves the current position and restarts the pen's dash pattern.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Widths 0 and 1: one-pixel line from the current position, the end point excluded; dashes
// continue from the previous LineTo, and in OPAQUE mode the gaps take the background colour.
// Wider pens: every pixel whose centre lies within (width^2 - 2) / 4 squared pixels of the
// segment, which gives the ends their rounded caps.
BOOL LineTo(HDC hdc, int x, int y);

// --- Edges, check boxes, focus rectangles, icons ----------------------------------------------

// Rings of one pixel, outer border first, in the system colours; the bottom and right lines own
// the top-right and bottom-left corners. Supports every BDR_/EDGE_ value with any BF_ side
// combination and BF_MIDDLE, BF_SOFT, BF_ADJUST, BF_FLAT and BF_MONO. BF_DIAGONAL fails.
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);
// DFC_BUTTON with DFCS_BUTTONCHECK and any of DFCS_CHECKED, DFCS_INACTIVE, DFCS_PUSHED,
// DFCS_FLAT, DFCS_MONO: a square box of the smaller of the rectangle's sides at its top-left
// corner, with a check mark scaled to the box. Other kinds fail.
BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state);
// Inverts every other pixel of the rectangle's one-pixel outline (the top-right pixel always),
// whatever the context's colours; drawing it twice restores the pixels.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);

// The icon keeps its own copies of the bitmaps. With a colour bitmap, mask and colour are the
// same size; without one the mask is twice as high, AND mask above XOR mask.
HICON CreateIconIndirect(const ICONINFO* info);
// Hands out new copies of the icon's bitmaps; the caller deletes them.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);
// Draws the icon scaled to width x height (0 = its own size, or 32 with DI_DEFAULTSIZE). With
// DI_NORMAL, mask bits 1 keep the destination and 0 bits take the colour; DI_MASK alone blacks
// out the 0 bits; DI_IMAGE alone copies the colour bitmap. A non-zero `flickerFreeBrush` fills
// the rectangle first.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFreeBrush,
                UINT flags);

// --- Text -------------------------------------------------------------------------------------

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, const char* faceName);
HFONT CreateFontIndirectA(const LOGFONTA* font);
// `text` is UTF-8; `count` -1 means up to the terminating zero. Draws in the context's text
// colour and background mode, clipped to the bitmap; returns the text's height, 0 on failure.
int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format);
BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);
BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size);

// --- Colours and arithmetic -------------------------------------------------------------------

// a * b / c rounded half away from zero; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);

// 0 for an index outside 0 .. SysColorCount - 1.
DWORD GetSysColor(int index);
// Installs colours for the given indices, like a desktop theme. Fails without changing anything
// if any index is out of range.
BOOL SetSysColors(int count, const int* indices, const COLORREF* colors);
void RestoreDefaultSysColors();

// 0x00bbggrr and 0x02bbggrr give the RGB value; 0x800000nn the system colour nn
// (E_INVALIDARG when nn is out of range). Palette indices (0x01) and any other high byte are
// E_INVALIDARG. `palette` is ignored; `out` may be null.
HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE palette, COLORREF* out);

// --- For hosts and tests ----------------------------------------------------------------------

// Live objects by kind, stock objects not counted.
struct GdiObjectCounts {
    std::size_t dcs = 0;
    std::size_t bitmaps = 0;
    std::size_t brushes = 0;
    std::size_t pens = 0;
    std::size_t fonts = 0;
    std::size_t icons = 0;
    std::size_t Total() const { return dcs + bitmaps + brushes + pens + fonts + icons; }
    friend bool operator==(const GdiObjectCounts&, const GdiObjectCounts&) = default;
};
GdiObjectCounts GdiLiveObjects();

// The pixels of a bitmap, or of the bitmap selected into a device context: 0x00RRGGBB words,
// `stride` words per row; a monochrome bitmap holds only 0x000000 and 0xFFFFFF. Valid until the
// bitmap is deleted. `pixels` is null for a bad handle.
struct BitmapPixels {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    bool monochrome = false;
};
BitmapPixels GetBitmapPixels(HGDIOBJ dcOrBitmap);

// The part of a bitmap (or of the one selected into a device context) drawn on since the last
// call, which it forgets: what a window showing the bitmap must copy again. A new bitmap counts
// as drawn on everywhere. Empty for a bad handle.
RECT TakeBitmapChanges(HGDIOBJ dcOrBitmap);

// Writes the bitmap (or the one selected into the device context) as an 8-bit RGB PNG file.
BOOL SavePng(HGDIOBJ dcOrBitmap, const char* path);

// Sees every BitBlt and StretchBlt whose destination is a live context, before it draws: a
// host counts the copies into its back-buffer this way. One observer at a time; null removes it.
using BlitObserver = void (*)(HDC destination, void* context);
void SetBlitObserver(BlitObserver observer, void* context);

} // namespace tabrix
