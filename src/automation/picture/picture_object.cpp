// The standard picture object. One class implements IPicture for the grid and IPictureDisp for
// scripts; the dispatch side goes through a member table like every other object.
#include "automation/picture/picture_object.h"

#include "tabrix/automation/error.h"
#include "tabrix/automation/member_table.h"
#include "tabrix/platform/gdi.h"

#include <array>

namespace tabrix::picture {
namespace {

// Pixels at 96 dots per inch to HIMETRIC (2540 per inch), rounded as the platform rounds.
OLE_XSIZE_HIMETRIC ToHimetric(int pixels) {
    return MulDiv(pixels, 2540, 96);
}

class StdPicture final : public IPicture, public TableDispatch<StdPicture, IPictureDisp>, public RefCounted {
public:
    explicit StdPicture(PictureData data) : data_(std::move(data)) {}
    ~StdPicture() override {
        if (data_.Type == PICTYPE_BITMAP) DeleteObject(data_.Handle);
        if (data_.Type == PICTYPE_ICON) DestroyIcon(data_.Handle);
    }

    // IUnknown, for both interfaces.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        return QueryOffered(iid, object, Offered<IPicture>{this, {IID_IUnknown, IID_IPicture}},
                            Offered<IPictureDisp>{this, {IID_IDispatch, IID_IPictureDisp}});
    }
    ULONG AddRef() override { return AddRefImpl(); }
    ULONG Release() override { return ReleaseImpl(); }

    // IPicture.
    HRESULT get_Handle(OLE_HANDLE* handle) override { return GetInto(handle, data_.Handle); }
    HRESULT get_Type(short* type) override { return GetInto(type, data_.Type); }
    HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override {
        return GetInto(width, ToHimetric(data_.WidthPixels));
    }
    HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override {
        return GetInto(height, ToHimetric(data_.HeightPixels));
    }
    HRESULT SaveAsBytes(std::vector<std::uint8_t>* bytes) override { return GetInto(bytes, data_.Bytes); }

    // IPictureDisp: served from the member table (TableDispatch).

    static const MemberDispatcher<StdPicture>& Dispatcher();

private:
    PictureData data_;
};

constexpr MemberInfo Getter(const char* name, DISPID id, VARTYPE type) {
    MemberInfo m;
    m.Name = name;
    m.Id = id;
    m.Kind = MemberKind::Get;
    m.Result = type;
    return m;
}

// The properties as the interface declares them: the handle as a 32-bit integer (its bits
// unchanged), the type as a 16-bit one, the sizes in HIMETRIC.
const std::array<Member<StdPicture>, 4> PictureMembers = {{
    {Getter("Handle", DISPID_PICT_HANDLE, VT_I4),
     [](StdPicture& p, std::span<Variant>) {
         OLE_HANDLE h = 0;
         p.get_Handle(&h);
         return Variant::I4(static_cast<std::int32_t>(h));
     }},
    {Getter("Type", DISPID_PICT_TYPE, VT_I2),
     [](StdPicture& p, std::span<Variant>) {
         short t = 0;
         p.get_Type(&t);
         return Variant::I2(t);
     }},
    {Getter("Width", DISPID_PICT_WIDTH, VT_I4),
     [](StdPicture& p, std::span<Variant>) {
         OLE_XSIZE_HIMETRIC w = 0;
         p.get_Width(&w);
         return Variant::I4(w);
     }},
    {Getter("Height", DISPID_PICT_HEIGHT, VT_I4),
     [](StdPicture& p, std::span<Variant>) {
         OLE_YSIZE_HIMETRIC h = 0;
         p.get_Height(&h);
         return Variant::I4(h);
     }},
}};

const MemberDispatcher<StdPicture>& StdPicture::Dispatcher() {
    static const MemberDispatcher<StdPicture> dispatcher(PictureMembers, "StdPicture");
    return dispatcher;
}

} // namespace

ComPtr<IPicture> CreatePictureObject(PictureData data) {
    return ComPtr<IPicture>(new StdPicture(std::move(data)));
}

} // namespace tabrix::picture
