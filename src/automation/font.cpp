// The standard font object. One class implements IFont for the grid and IFontDisp for
// scripts; the dispatch side goes through a member table like every other object.
#include "tabrix/automation/font.h"

#include "tabrix/automation/error.h"
#include "tabrix/automation/member_table.h"

#include <algorithm>
#include <array>

namespace tabrix {
namespace {

// Holds the font as one FontDesc, which both interfaces read and change. Scripts reach the same
// getters and setters as the grid, through the wrappers in FontMembers.
class StdFont final : public IFont, public TableDispatch<StdFont, IFontDisp>, public RefCounted {
public:
    // A constructor has no HRESULT to return, so values out of range are clamped here, where the
    // setters refuse them: a weight of 1200 becomes 1000, while put_Weight(1200) returns
    // E_INVALIDARG.
    explicit StdFont(const FontDesc& desc) : desc_(desc) {
        desc_.Size.int64 = std::max<std::int64_t>(desc_.Size.int64, 0);
        desc_.Weight = std::clamp<short>(desc_.Weight, 0, 1000);
    }

    // IUnknown, for both interfaces.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        // IUnknown is listed under one interface only. The object has an IUnknown base on each
        // side, and COM identity needs the same pointer for every IUnknown query.
        return QueryOffered(iid, object, Offered<IFont>{this, {IID_IUnknown, IID_IFont}},
                            Offered<IFontDisp>{this, {IID_IDispatch, IID_IFontDisp}});
    }
    // These override both bases, so references taken through either interface share one count.
    ULONG AddRef() override { return AddRefImpl(); }
    ULONG Release() override { return ReleaseImpl(); }

    // IFont.
    HRESULT get_Name(std::string* name) override { return GetInto(name, desc_.Name); }
    HRESULT put_Name(const std::string& name) override {
        desc_.Name = name;
        return S_OK;
    }
    HRESULT get_Size(CY* size) override { return GetInto(size, desc_.Size); }
    HRESULT put_Size(CY size) override {
        // A CY counts ten-thousandths, so size 12.5 arrives as 125000. Zero is accepted.
        if (size.int64 < 0) return E_INVALIDARG;
        desc_.Size = size;
        return S_OK;
    }
    HRESULT get_Bold(VARIANT_BOOL* bold) override {
        // Bold is not stored; it follows from the weight, so put_Weight can change it too.
        return GetInto(bold, ToVariantBool(desc_.Weight > BoldThreshold));
    }
    HRESULT put_Bold(VARIANT_BOOL bold) override {
        // Overwrites the exact weight: a font of weight 300 set to bold and back ends at
        // FW_NORMAL, not at 300.
        desc_.Weight = static_cast<short>(bold ? FW_BOLD : FW_NORMAL);
        return S_OK;
    }
    HRESULT get_Italic(VARIANT_BOOL* v) override { return GetInto(v, ToVariantBool(desc_.Italic)); }
    HRESULT put_Italic(VARIANT_BOOL v) override { return Set(desc_.Italic, v); }
    HRESULT get_Underline(VARIANT_BOOL* v) override { return GetInto(v, ToVariantBool(desc_.Underline)); }
    HRESULT put_Underline(VARIANT_BOOL v) override { return Set(desc_.Underline, v); }
    HRESULT get_Strikethrough(VARIANT_BOOL* v) override {
        return GetInto(v, ToVariantBool(desc_.Strikethrough));
    }
    HRESULT put_Strikethrough(VARIANT_BOOL v) override { return Set(desc_.Strikethrough, v); }
    HRESULT get_Weight(short* weight) override { return GetInto(weight, desc_.Weight); }
    HRESULT put_Weight(short weight) override {
        if (weight < 0 || weight > 1000) return E_INVALIDARG;
        desc_.Weight = weight;
        return S_OK;
    }
    HRESULT get_Charset(short* charset) override { return GetInto(charset, desc_.Charset); }
    HRESULT put_Charset(short charset) override {
        desc_.Charset = charset;
        return S_OK;
    }
    HRESULT Clone(IFont** font) override {
        // The clone starts from a copy of desc_, so later changes to either font leave the other
        // alone. Detach passes the reference to the caller, who must release it.
        if (!font) return E_POINTER;
        *font = CreateStdFont(desc_).Detach();
        return S_OK;
    }
    HRESULT IsEqual(IFont* other) override {
        if (!other) return E_POINTER;
        // Reads the other font through its IFont getters, so it need not be a StdFont.
        FontDesc theirs = DescribeFont(other);
        const FontDesc& mine = desc_;
        bool equal = mine.Name == theirs.Name && mine.Size == theirs.Size && mine.Weight == theirs.Weight &&
                     mine.Charset == theirs.Charset && mine.Italic == theirs.Italic &&
                     mine.Underline == theirs.Underline && mine.Strikethrough == theirs.Strikethrough;
        // S_FALSE is a success code as well, so callers must compare with S_OK and not merely test
        // for failure.
        return equal ? S_OK : S_FALSE;
    }

    // IFontDisp: served from the member table (TableDispatch).

    static const MemberDispatcher<StdFont>& Dispatcher();

private:
    static HRESULT Set(bool& field, VARIANT_BOOL value) {
        // Any nonzero value counts as true, not just VARIANT_TRUE.
        field = value != 0;
        return S_OK;
    }

    FontDesc desc_;
};

// A failed put through dispatch is an invalid property value for the script.
void Check(HRESULT hr) {
    if (hr == E_INVALIDARG) throw AutomationError(Err::InvalidPropertyValue);
    // Throwing is right here because the wrappers run inside InvokeEntry, which catches the error,
    // fills the EXCEPINFO and returns DISP_E_EXCEPTION.
    if (Failed(hr)) throw AutomationError::FromHResult(hr, "Font property failed");
}

// Turns a getter with an out parameter into one that returns its value or throws. The getter is a
// template argument, so each wrapper built on it is a plain function that fits the table.
template <class T, HRESULT (StdFont::*Getter)(T*)>
T Read(StdFont& f) {
    T v{};
    Check((f.*Getter)(&v));
    return v;
}

// The one parameter each put takes. None is optional, so InvokeEntry refuses a put without a
// value, and it brings the value to the Type given here before the setter runs.
constexpr ParamInfo BstrValue[] = {{.Name = "Name", .Type = VT_BSTR}};
constexpr ParamInfo CyValue[] = {{.Name = "Size", .Type = VT_CY}};
constexpr ParamInfo BoolValue[] = {{.Name = "Value", .Type = VT_BOOL}};
constexpr ParamInfo ShortValue[] = {{.Name = "Value", .Type = VT_I2}};

constexpr MemberInfo Prop(const char* name, DISPID id, MemberKind kind, VARTYPE type,
                          std::span<const ParamInfo> value) {
    MemberInfo m;
    m.Name = name;
    m.Id = id;
    m.Kind = kind;
    // A get has a result and no parameters, so arguments passed to it fail with
    // DISP_E_BADPARAMCOUNT. A put has the new value as its parameter and no result.
    if (kind == MemberKind::Get) {
        m.Result = type;
    } else {
        m.Params = value;
    }
    return m;
}

template <HRESULT (StdFont::*Getter)(VARIANT_BOOL*)>
Variant GetBool(StdFont& f, std::span<Variant>) {
    return Variant::BoolValue(Read<VARIANT_BOOL, Getter>(f));
}
template <HRESULT (StdFont::*Setter)(VARIANT_BOOL)>
Variant PutBool(StdFont& f, std::span<Variant> a) {
    // InvokeEntry has built an argument for each declared parameter, so a[0] exists as long as the
    // table entry passes BoolValue.
    Check((f.*Setter)(a[0].AsBool()));
    return {};
}
template <HRESULT (StdFont::*Getter)(short*)>
Variant GetShort(StdFont& f, std::span<Variant>) {
    return Variant::I2(Read<short, Getter>(f));
}
template <HRESULT (StdFont::*Setter)(short)>
Variant PutShort(StdFont& f, std::span<Variant> a) {
    Check((f.*Setter)(a[0].AsI2()));
    return {};
}

using MK = MemberKind;

// The get and put of a property must share name and id, which MemberIndex::Add asserts, and each
// kind may appear once per id. DISPID_VALUE makes Name the default property. The array size has to
// grow with the list.
const std::array<Member<StdFont>, 16> FontMembers = {{
    {Prop("Name", DISPID_VALUE, MK::Get, VT_BSTR, {}),
     [](StdFont& f, std::span<Variant>) {
         return Variant::String(Read<std::string, &StdFont::get_Name>(f));
     }},
    {Prop("Name", DISPID_VALUE, MK::Put, VT_BSTR, BstrValue),
     [](StdFont& f, std::span<Variant> a) {
         Check(f.put_Name(a[0].AsString()));
         return Variant();
     }},
    {Prop("Size", 2, MK::Get, VT_CY, {}),
     [](StdFont& f, std::span<Variant>) { return Variant::Currency(Read<CY, &StdFont::get_Size>(f)); }},
    {Prop("Size", 2, MK::Put, VT_CY, CyValue),
     [](StdFont& f, std::span<Variant> a) {
         Check(f.put_Size(CY{a[0].AsCurrency()}));
         return Variant();
     }},
    {Prop("Bold", 3, MK::Get, VT_BOOL, {}), GetBool<&StdFont::get_Bold>},
    {Prop("Bold", 3, MK::Put, VT_BOOL, BoolValue), PutBool<&StdFont::put_Bold>},
    {Prop("Italic", 4, MK::Get, VT_BOOL, {}), GetBool<&StdFont::get_Italic>},
    {Prop("Italic", 4, MK::Put, VT_BOOL, BoolValue), PutBool<&StdFont::put_Italic>},
    {Prop("Underline", 5, MK::Get, VT_BOOL, {}), GetBool<&StdFont::get_Underline>},
    {Prop("Underline", 5, MK::Put, VT_BOOL, BoolValue), PutBool<&StdFont::put_Underline>},
    {Prop("Strikethrough", 6, MK::Get, VT_BOOL, {}), GetBool<&StdFont::get_Strikethrough>},
    {Prop("Strikethrough", 6, MK::Put, VT_BOOL, BoolValue), PutBool<&StdFont::put_Strikethrough>},
    {Prop("Weight", 7, MK::Get, VT_I2, {}), GetShort<&StdFont::get_Weight>},
    {Prop("Weight", 7, MK::Put, VT_I2, ShortValue), PutShort<&StdFont::put_Weight>},
    {Prop("Charset", 8, MK::Get, VT_I2, {}), GetShort<&StdFont::get_Charset>},
    {Prop("Charset", 8, MK::Put, VT_I2, ShortValue), PutShort<&StdFont::put_Charset>},
}};

const MemberDispatcher<StdFont>& StdFont::Dispatcher() {
    // Built on the first call and shared by all fonts; the language makes this initialisation
    // happen once even with several threads.
    static const MemberDispatcher<StdFont> dispatcher(FontMembers, "StdFont");
    return dispatcher;
}

} // namespace

ComPtr<IFont> CreateStdFont(const FontDesc& desc) {
    return ComPtr<IFont>(new StdFont(desc));
}

FontDesc DescribeFont(IFont* font) {
    FontDesc d;
    // No font gives a default FontDesc, not an error.
    if (!font) return d;
    // The getters write a VARIANT_BOOL, which differs in size from bool, so the flags pass through
    // b.
    VARIANT_BOOL b = 0;
    font->get_Name(&d.Name);
    font->get_Size(&d.Size);
    font->get_Weight(&d.Weight);
    font->get_Charset(&d.Charset);
    font->get_Italic(&b);
    d.Italic = b != 0;
    font->get_Underline(&b);
    d.Underline = b != 0;
    font->get_Strikethrough(&b);
    d.Strikethrough = b != 0;
    return d;
}

} // namespace tabrix
