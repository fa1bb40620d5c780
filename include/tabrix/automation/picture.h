// The standard picture object: a bitmap or an icon behind a drawing-layer handle, its size in
// HIMETRIC (hundredths of a millimetre), and the bytes of the file it came from, so that a
// saved picture loads back as the same picture. The grid reads pictures through IPicture;
// scripts see IPictureDisp.
//
// Pictures load from BMP, PNG, JPEG, GIF (the first frame) and ICO files (the largest image,
// then the deepest). How the pixels become a handle:
// - A bitmap picture holds a 32-bit colour bitmap. Images with transparency (PNG and 32-bit BMP
//   alpha, GIF transparent colours) are composed onto white, the colour of a plain cell, since a
//   bitmap has no alpha: the picture looks right on a default background, and a host that
//   wants the transparent parts to show through uses the grid's mask colour or top-left-pixel
//   mask, which finds the white corner again.
// - An icon picture holds an icon made of a colour bitmap and a monochrome mask (1 = keep the
//   destination). A DIB icon's own mask decides, unless it is a 32-bit image with alpha, where
//   alpha below 128 is transparent; an icon stored as PNG is masked by its alpha likewise.
// - Width and height are MulDiv(pixels, 2540, 96): the size at 96 dots per inch.
#pragma once

#include "tabrix/automation/dispatch.h"
#include "tabrix/automation/types.h"
#include "tabrix/automation/unknown.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tabrix {

// The platform's well-known ids, so that hosts asking for them by number find them.
// {7BF80980-BF32-101A-8BBB-00AA00300CAB}
inline constexpr IID IID_IPicture = {
    0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
// {7BF80981-BF32-101A-8BBB-00AA00300CAB}
inline constexpr IID IID_IPictureDisp = {
    0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

using OLE_HANDLE = std::uint32_t;
using OLE_XSIZE_HIMETRIC = std::int32_t;
using OLE_YSIZE_HIMETRIC = std::int32_t;

inline constexpr short PICTYPE_NONE = 0;
inline constexpr short PICTYPE_BITMAP = 1;
inline constexpr short PICTYPE_ICON = 3;

// Dispatch ids of IPictureDisp's properties.
inline constexpr DISPID DISPID_PICT_HANDLE = 0; // the default property
inline constexpr DISPID DISPID_PICT_TYPE = 3;
inline constexpr DISPID DISPID_PICT_WIDTH = 4;
inline constexpr DISPID DISPID_PICT_HEIGHT = 5;

class IPicture : public IUnknown {
public:
    // The HBITMAP of a bitmap picture, the HICON of an icon, 0 for an empty picture. The
    // picture owns it: select it, draw it, never delete it.
    virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
    // PICTYPE_NONE, PICTYPE_BITMAP or PICTYPE_ICON.
    virtual HRESULT get_Type(short* type) = 0;
    virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
    // The bytes of the file the picture was loaded from; none for an empty picture.
    virtual HRESULT SaveAsBytes(std::vector<std::uint8_t>* bytes) = 0;

protected:
    ~IPicture() = default;
};

// The scripting view of the same object: the read-only properties Handle (the default
// property), Type, Width and Height.
class IPictureDisp : public IDispatch {
protected:
    ~IPictureDisp() = default;
};

// A picture from the bytes of a file, holding one reference for the caller. No bytes give an
// empty picture (type PICTYPE_NONE), so that saving an empty picture and loading it back gives
// an empty picture again. Bytes that do not decode (unknown format, truncated, larger than
// 16384 pixels a side or 2^24 pixels in all, malformed) raise error 481 "Invalid picture".
ComPtr<IPicture> LoadPictureFromBytes(std::span<const std::uint8_t> bytes);

// A picture from a file (a UTF-8 path); an empty path gives an empty picture. Raises error 53
// "File not found" for a missing file, 75 "Path/File access error" for one that cannot be
// read, and 481 as LoadPictureFromBytes, also for an empty file.
ComPtr<IPicture> LoadPicture(const std::string& path);

// The bytes LoadPictureFromBytes takes back to an equal picture: the original file's. A null
// picture gives none; an object that is no picture raises error 481.
std::vector<std::uint8_t> SavePictureBytes(IUnknown* picture);

// The bytes of a BMP file holding width x height pixels, given as 0x00RRGGBB words, top row
// first, as a drawing-layer bitmap holds them (the top byte is ignored). Colour is written with
// 32 bits a pixel, the unused byte 0; `monochrome` writes 1 bit a pixel with a palette of
// black and white, every pixel that is not black taken as white. Empty when a size is not
// positive, the pixels are fewer than the sizes ask for, or the file would not fit 4 GiB.
std::vector<std::uint8_t> EncodeBmp(int width, int height, std::span<const std::uint32_t> pixels,
                                    bool monochrome = false);

} // namespace tabrix
