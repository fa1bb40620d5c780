// The standard font object: a face name, a size in points kept to four decimals, styles, a
// weight and a character set. Hosts create fonts with CreateStdFont; the grid reads them
// through IFont and scripts through IFontDisp.
//
// Bold and Weight describe one attribute: setting Bold gives Weight 700 (true) or 400 (false);
// setting Weight decides Bold, which is true for weights above BoldThreshold (550, halfway
// between normal and bold), so a semibold 600 reads as bold and a medium 500 does not.
#pragma once

#include <string>

#include "tabrix/automation/dispatch.h"
#include "tabrix/platform/gdi_types.h" // FW_NORMAL, FW_BOLD
#include "tabrix/automation/types.h"
#include "tabrix/automation/unknown.h"

namespace tabrix {

// {6B3F1E20-5C2A-4D8E-9A41-2E7D0C5B8F01}
inline constexpr IID IID_IFont = {0x6B3F1E20, 0x5C2A, 0x4D8E, {0x9A, 0x41, 0x2E, 0x7D, 0x0C, 0x5B, 0x8F, 0x01}};
// {6B3F1E21-5C2A-4D8E-9A41-2E7D0C5B8F01}
inline constexpr IID IID_IFontDisp = {0x6B3F1E21, 0x5C2A, 0x4D8E, {0x9A, 0x41, 0x2E, 0x7D, 0x0C, 0x5B, 0x8F, 0x01}};


class IFont : public IUnknown {
public:
    static constexpr short BoldThreshold = 550;

    virtual HRESULT get_Name(std::string* name) = 0;
    virtual HRESULT put_Name(const std::string& name) = 0;
    // Points times 10000; a put rounds nothing (a CY already has four decimals). A negative
    // size is E_INVALIDARG.
    virtual HRESULT get_Size(CY* size) = 0;
    virtual HRESULT put_Size(CY size) = 0;
    // Booleans are -1 / 0 on reading; any non-zero value sets.
    virtual HRESULT get_Bold(VARIANT_BOOL* bold) = 0;
    virtual HRESULT put_Bold(VARIANT_BOOL bold) = 0;
    virtual HRESULT get_Italic(VARIANT_BOOL* italic) = 0;
    virtual HRESULT put_Italic(VARIANT_BOOL italic) = 0;
    virtual HRESULT get_Underline(VARIANT_BOOL* underline) = 0;
    virtual HRESULT put_Underline(VARIANT_BOOL underline) = 0;
    virtual HRESULT get_Strikethrough(VARIANT_BOOL* strikethrough) = 0;
    virtual HRESULT put_Strikethrough(VARIANT_BOOL strikethrough) = 0;
    // 0 .. 1000; another value is E_INVALIDARG and changes nothing.
    virtual HRESULT get_Weight(short* weight) = 0;
    virtual HRESULT put_Weight(short weight) = 0;
    virtual HRESULT get_Charset(short* charset) = 0;
    virtual HRESULT put_Charset(short charset) = 0;
    // A new, independent font with the same attributes.
    virtual HRESULT Clone(IFont** font) = 0;
    // S_OK when every attribute is equal (the name exactly), S_FALSE otherwise.
    virtual HRESULT IsEqual(IFont* other) = 0;

protected:
    ~IFont() = default;
};

// The scripting view of the same object: properties Name (the default property, dispatch
// id 0), Size, Bold, Italic, Underline, Strikethrough, Weight and Charset.
class IFontDisp : public IDispatch {
protected:
    ~IFontDisp() = default;
};

struct FontDesc {
    std::string Name = "DejaVu Sans";
    CY Size{82500}; // 8.25 points
    short Weight = FW_NORMAL;
    short Charset = 0;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
};

// A new font object holding one reference for the caller. An invalid size or weight in desc
// is brought into range (a negative size becomes 0, a weight is clamped to 0 .. 1000).
ComPtr<IFont> CreateStdFont(const FontDesc& desc = {});

// The attributes of any font object, for hosts that save and load fonts.
FontDesc DescribeFont(IFont* font);

} // namespace tabrix
