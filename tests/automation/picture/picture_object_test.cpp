/*
 * Loads small in-memory image files as picture objects and checks what a caller can observe: type,
 * size, pixels, interface identity, dispatch properties, saved bytes, error numbers and the
 * release of drawing objects. The builder functions at the top return file bytes, most tests pass
 * them to LoadPictureFromBytes, and the helpers read the result back through IPicture or a memory
 * DC. The lifetime tests compare global GDI and object counts taken before and after, so every
 * picture they load must be released before the final comparison.
 */
#include "automation/picture/picture_files.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/picture.h"
#include "tabrix/platform/gdi.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tabrix {
namespace {

using testing::DibSpec;
using testing::FileBytes;

// An object that is no picture.
class Stranger final : public IUnknown, public RefCounted {
public:
    // Answers only for IID_IUnknown, so a request for a picture interface ends in E_NOINTERFACE.
    // The out pointer is written on both paths and is null after a refusal.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        *object = iid == IID_IUnknown ? this : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return AddRefImpl(); }
    ULONG Release() override { return ReleaseImpl(); }
};

// Five pixels at 4 bits take 20 bits, so each row ends in half a byte and is padded to the 32-bit
// row boundary of a DIB. A decoder that gets the row stride wrong shifts the second and third
// rows.
FileBytes FourBitIcon() {
    // 5 x 3: red first column, green elsewhere, the top-right pixel transparent.
    DibSpec d;
    d.Width = 5;
    d.Height = 3;
    d.BitCount = 4;
    d.Palette = {0x000000, 0xFF0000, 0x00FF00};
    // These are palette indices, top row first. The fifth one, at x = 4, y = 0, is black to match
    // its mask bit: under a set mask bit a black colour leaves the background as it is, while
    // another colour would be XORed into it.
    d.Values = {1, 2, 2, 2, 0, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2};
    d.Mask = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return testing::IcoFile({testing::IconDib(d)});
}

// Alpha 127 and 128 sit on either side of the opacity threshold, so the icon tests catch a cut-off
// that is one step out.
FileBytes AlphaPngIcon() {
    // 2 x 2 stored as PNG: transparent, opaque blue, alpha 127 (transparent), alpha 128 (opaque).
    return testing::IcoFile({testing::PngFile(2, 2, {0x00FF0000, 0xFF0000FF, 0x7F00FF00, 0x80FFFF00})});
}

// The middle pixel is blue in the palette but also the transparent index, so it shows up blue if
// the transparency is ignored.
FileBytes TransparentGif() {
    return testing::GifFile(3, 1, {0xFF0000, 0x0000FF}, {0, 1, 0}, 1);
}

// Blue opaque, black at alpha 128, fully transparent red.
FileBytes AlphaPng() {
    // The last pixel keeps a red value under alpha 0, so red in the result would mean the alpha
    // was not applied.
    return testing::PngFile(3, 1, {0xFF0000FF, 0x80000000, 0x00FF0000});
}

// The start value -1 matches no type expected in these tests, so an output that was never written
// shows up as a failure.
short TypeOf(IPicture* p) {
    short t = -1;
    EXPECT_EQ(p->get_Type(&t), S_OK);
    return t;
}

// The handle still belongs to the picture: callers must keep the picture alive while using it and
// must not delete it.
OLE_HANDLE HandleOf(IPicture* p) {
    OLE_HANDLE h = 0;
    EXPECT_EQ(p->get_Handle(&h), S_OK);
    return h;
}

// A colour bitmap of the given size filled with one colour, selected into a memory DC.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateCompatibleBitmap(0, width, height);
        // The bitmap that was selected before is kept because the destructor has to put it back.
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas() {
        // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
        // old one goes back first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

// The pixel of a bitmap picture, read through a memory DC as the grid reads it.
COLORREF BitmapPixel(IPicture* p, int x, int y) {
    HDC dc = CreateCompatibleDC(0);
    // A bitmap can be selected into only one DC at a time. Restoring the old one below lets the
    // next call select the same picture again.
    HGDIOBJ old = SelectObject(dc, HandleOf(p));
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

TEST(PictureObject, TypeAndSizeInHimetric) {
    // 512 pixels serve both the 16 x 32 JPEG and the 32 x 16 BMP. The two shapes are each other
    // turned round, so a swapped width and height cannot pass.
    std::vector<std::uint32_t> flat(16 * 32, 0xFF808080);
    struct {
        const char* Name;
        FileBytes File;
        short Type;
        OLE_XSIZE_HIMETRIC Width;
        OLE_YSIZE_HIMETRIC Height;
    } cases[] = {
        // MulDiv(pixels, 2540, 96): 1 -> 26 (26.46), 3 -> 79 (79.38), 5 -> 132 (132.29),
        // 16 -> 423 (423.33), 32 -> 847 (846.67).
        {"png", AlphaPng(), PICTYPE_BITMAP, 79, 26},
        {"jpeg", testing::JpegFile(16, 32, flat), PICTYPE_BITMAP, 423, 847},
        {"bmp", testing::WriterBmpFile(32, 16, flat, false), PICTYPE_BITMAP, 847, 423},
        {"gif", TransparentGif(), PICTYPE_BITMAP, 79, 26},
        {"ico", FourBitIcon(), PICTYPE_ICON, 132, 79},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ComPtr<IPicture> p = LoadPictureFromBytes(c.File);
        EXPECT_EQ(TypeOf(p.Get()), c.Type);
        EXPECT_NE(HandleOf(p.Get()), 0u);
        OLE_XSIZE_HIMETRIC w = 0;
        OLE_YSIZE_HIMETRIC h = 0;
        EXPECT_EQ(p->get_Width(&w), S_OK);
        EXPECT_EQ(p->get_Height(&h), S_OK);
        EXPECT_EQ(w, c.Width);
        EXPECT_EQ(h, c.Height);
    }
}

TEST(PictureObject, BitmapComposesTransparencyOntoWhite) {
    ComPtr<IPicture> png = LoadPictureFromBytes(AlphaPng());
    EXPECT_EQ(BitmapPixel(png.Get(), 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(BitmapPixel(png.Get(), 1, 0), RGB(127, 127, 127)); // 255 * 127 / 255, rounded
    EXPECT_EQ(BitmapPixel(png.Get(), 2, 0), RGB(255, 255, 255));

    // The transparent index has blue in the palette, so white at x = 1 proves that the index was
    // honoured.
    ComPtr<IPicture> gif = LoadPictureFromBytes(TransparentGif());
    EXPECT_EQ(BitmapPixel(gif.Get(), 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(BitmapPixel(gif.Get(), 1, 0), RGB(255, 255, 255));
}

TEST(PictureObject, IconDrawsThroughItsMask) {
    // This colour differs from black, white and the icon colours, so an untouched pixel cannot be
    // mistaken for a drawn one.
    const COLORREF background = RGB(10, 20, 30);
    struct {
        const char* Name;
        FileBytes File;
        int X, Y;
        COLORREF Expected;
    } cases[] = {
        {"dib_mask_opaque", FourBitIcon(), 0, 0, RGB(255, 0, 0)},
        {"dib_mask_opaque_2", FourBitIcon(), 4, 1, RGB(0, 255, 0)},
        {"dib_mask_transparent", FourBitIcon(), 4, 0, background},
        {"png_alpha_transparent", AlphaPngIcon(), 0, 0, background},
        {"png_alpha_opaque", AlphaPngIcon(), 1, 0, RGB(0, 0, 255)},
        {"png_alpha_127", AlphaPngIcon(), 0, 1, background},
        {"png_alpha_128", AlphaPngIcon(), 1, 1, RGB(255, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ComPtr<IPicture> icon = LoadPictureFromBytes(c.File);
        ASSERT_EQ(TypeOf(icon.Get()), PICTYPE_ICON);
        // A fresh canvas for each case keeps earlier drawing out of the result. In the call below,
        // zero width and height without DI_DEFAULTSIZE make DrawIconEx use the icon's actual size.
        Canvas canvas(8, 8, background);
        // As the grid draws an icon: at its own size.
        ASSERT_TRUE(DrawIconEx(canvas.Dc(), 2, 3, HandleOf(icon.Get()), 0, 0, 1, 0, DI_NORMAL));
        // The icon's corner is at (2, 3), so its pixel (4, 1) lands on canvas pixel (6, 4). The 5
        // x 3 icon covers x 2 to 6 and y 3 to 5, which fits the 8 x 8 canvas.
        EXPECT_EQ(GetPixel(canvas.Dc(), 2 + c.X, 3 + c.Y), c.Expected);
        EXPECT_EQ(GetPixel(canvas.Dc(), 1, 3), background); // nothing outside the icon
    }
}

TEST(PictureObject, InterfacesShareOneIdentity) {
    ComPtr<IPicture> p = LoadPictureFromBytes(AlphaPng());
    ComPtr<IPictureDisp> disp = p.As<IPictureDisp>(IID_IPictureDisp);
    ASSERT_TRUE(disp);
    EXPECT_TRUE(disp.As<IDispatch>(IID_IDispatch));
    EXPECT_EQ(disp.As<IPicture>(IID_IPicture), p);
    // COM identity: asking for IUnknown must give the same pointer whichever interface is asked.
    EXPECT_EQ(p.As<IUnknown>(IID_IUnknown).Get(), disp.As<IUnknown>(IID_IUnknown).Get());
    // Starts as a non-null pointer so that the clearing on failure can be seen.
    void* out = &out;
    const IID other = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(p->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST(PictureObject, DispatchReadsTheProperties) {
    ComPtr<IPicture> p = LoadPictureFromBytes(FourBitIcon());
    ComPtr<IPictureDisp> disp = p.As<IPictureDisp>(IID_IPictureDisp);
    struct {
        const char* Name;
        DISPID Id;
        std::int32_t Expected;
    } cases[] = {
        {"handle", DISPID_PICT_HANDLE, static_cast<std::int32_t>(HandleOf(p.Get()))},
        {"TYPE", DISPID_PICT_TYPE, PICTYPE_ICON},
        {"Width", DISPID_PICT_WIDTH, 132},
        {"Height", DISPID_PICT_HEIGHT, 79},
    };
    // The names are spelled in differing case on purpose, since the lookup has to ignore case. The
    // id found is then used for the calls, which ties the lookup and Invoke together.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string names[] = {c.Name};
        DISPID id = DISPID_UNKNOWN;
        ASSERT_EQ(disp->GetIDsOfNames(names, {&id, 1}), S_OK);
        EXPECT_EQ(id, c.Id);
        Variant result;
        ASSERT_EQ(disp->Invoke(id, DISPATCH_PROPERTYGET, {}, &result, nullptr), S_OK);
        EXPECT_EQ(result.ToI4(), c.Expected);
        // Read-only: a put finds no member.
        const Variant value[] = {Variant::I4(1)};
        EXPECT_EQ(disp->Invoke(id, DISPATCH_PROPERTYPUT, {value}, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    }
    // Render is a method of IPicture, but the dispatch side does not offer it by name.
    const std::string unknown[] = {"Render"};
    DISPID id = 0;
    EXPECT_EQ(disp->GetIDsOfNames(unknown, {&id, 1}), DISP_E_UNKNOWNNAME);
}

TEST(PictureObject, SavedBytesLoadBackAsTheSamePicture) {
    for (const FileBytes& file : {AlphaPng(), FourBitIcon(), TransparentGif()}) {
        ComPtr<IPicture> first = LoadPictureFromBytes(file);
        const std::vector<std::uint8_t> saved = SavePictureBytes(first.Get());
        // The saved bytes equal the input exactly, so saving gives back the original file and not
        // a new encoding of the pixels.
        EXPECT_EQ(saved, file);
        ComPtr<IPicture> second = LoadPictureFromBytes(saved);
        EXPECT_EQ(TypeOf(second.Get()), TypeOf(first.Get()));
        // The first picture is still alive here, so its handle value cannot have been reused for
        // the second.
        EXPECT_NE(HandleOf(second.Get()), HandleOf(first.Get())); // a picture of its own
        EXPECT_EQ(SavePictureBytes(second.Get()), file);
    }
    // Through the scripting interface too, as a property store holds it.
    ComPtr<IPicture> png = LoadPictureFromBytes(AlphaPng());
    EXPECT_EQ(SavePictureBytes(png.As<IPictureDisp>(IID_IPictureDisp).Get()), AlphaPng());
}

TEST(PictureObject, EmptyPictureRoundTrips) {
    // No bytes at all is valid input and gives a picture of type none, with a zero handle and zero
    // size. Saving it gives no bytes again, as does saving a null pointer.
    ComPtr<IPicture> none = LoadPictureFromBytes({});
    EXPECT_EQ(TypeOf(none.Get()), PICTYPE_NONE);
    EXPECT_EQ(HandleOf(none.Get()), 0u);
    OLE_XSIZE_HIMETRIC w = -1;
    none->get_Width(&w);
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(SavePictureBytes(none.Get()).empty());
    EXPECT_EQ(TypeOf(LoadPicture("").Get()), PICTYPE_NONE);
    EXPECT_TRUE(SavePictureBytes(nullptr).empty());
}

// Runs the action and returns the number of the AutomationError it raises, or 0 if it raises
// nothing. The description is written only when an error was caught; exceptions of other types
// pass through and fail the test.
int ErrorNumber(auto&& action, std::string* description = nullptr) {
    try {
        action();
    } catch (const AutomationError& e) {
        if (description) *description = e.Description();
        return e.Number();
    }
    return 0;
}

TEST(PictureObject, BadInputRaisesAndLeavesNothingBehind) {
    const GdiObjectCounts before = GdiLiveObjects();
    const long objectsBefore = ModuleLifetime::LiveObjects();
    const FileBytes png = AlphaPng();
    std::string description;

    EXPECT_EQ(
        ErrorNumber(
            [] {
                LoadPictureFromBytes(FileBytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
            },
            &description),
        Err::InvalidPicture);
    EXPECT_EQ(description, "Invalid picture");
    // The last byte of a PNG belongs to the checksum of its closing chunk, so the pixel data is
    // complete here and the file must still be refused.
    EXPECT_EQ(ErrorNumber([&] { LoadPictureFromBytes(FileBytes(png.begin(), png.end() - 1)); }),
              Err::InvalidPicture);
    EXPECT_EQ(ErrorNumber([] { LoadPicture(::testing::TempDir() + "/no-such-picture.png"); }, &description),
              Err::FileNotFound);
    EXPECT_EQ(description, "File not found");
    // A directory exists but cannot be read as a file, so its error differs from that of a missing
    // file.
    EXPECT_EQ(ErrorNumber([] { LoadPicture(::testing::TempDir()); }), Err::PathFileAccess);
    ComPtr<IUnknown> stranger(new Stranger);
    EXPECT_EQ(ErrorNumber([&] { SavePictureBytes(stranger.Get()); }), Err::InvalidPicture);
    // Dropped before the counts are compared, so that the test's own object cannot be among the
    // live ones.
    stranger = nullptr;

    EXPECT_EQ(GdiLiveObjects(), before);
    EXPECT_EQ(ModuleLifetime::LiveObjects(), objectsBefore);
}

TEST(PictureObject, LastReleaseFreesTheDrawingObjects) {
    const GdiObjectCounts before = GdiLiveObjects();
    {
        ComPtr<IPicture> bitmap = LoadPictureFromBytes(AlphaPng());
        ComPtr<IPicture> icon = LoadPictureFromBytes(FourBitIcon());
        ComPtr<IPictureDisp> disp = icon.As<IPictureDisp>(IID_IPictureDisp);
        GdiObjectCounts alive = GdiLiveObjects();
        EXPECT_EQ(alive.bitmaps, before.bitmaps + 1); // the icon keeps no bitmap of ours
        EXPECT_EQ(alive.icons, before.icons + 1);
        // Two pictures add exactly two objects: one bitmap and one icon, with no DC or other
        // helper object left from loading.
        EXPECT_EQ(alive.Total(), before.Total() + 2);
        icon = nullptr;
        EXPECT_EQ(GdiLiveObjects().icons, before.icons + 1); // the dispatch reference holds it
    }
    EXPECT_EQ(GdiLiveObjects(), before);
}

TEST(PictureObject, LoadsFromAFile) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "tabrix-picture-test.ico";
    const FileBytes file = FourBitIcon();
    {
        // The inner scope closes the stream, so all bytes are on disk before the load. Binary mode
        // prevents line-end translation of the icon data.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    ComPtr<IPicture> p = LoadPicture(path.string());
    EXPECT_EQ(TypeOf(p.Get()), PICTYPE_ICON);
    EXPECT_EQ(SavePictureBytes(p.Get()), file);
    // The picture is still alive here, and this overload throws if the file cannot be removed.
    std::filesystem::remove(path);
}

} // namespace
} // namespace tabrix
