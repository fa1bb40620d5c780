// A picture file's bytes through the runtime's picture loading, as a property store or a host
// hands them over; a picture that loads is drawn once, the way the grid draws cell pictures:
// an icon through DrawIconEx, a bitmap selected into a context and stretched into place. A file
// that does not decode must raise Invalid picture and leave nothing behind.
#include "fuzz_support.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/picture.h"

#include <cstdio>
#include <cstdlib>

namespace tabrix::fuzz {
namespace {

constexpr int Side = 24; // the bitmap it is drawn into

void Draw(IPicture& picture) {
    OLE_HANDLE handle = 0;
    short type = PICTYPE_NONE;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture.get_Handle(&handle);
    picture.get_Type(&type);
    picture.get_Width(&width);
    picture.get_Height(&height);
    const int pixelsW = MulDiv(width, 96, 2540);
    const int pixelsH = MulDiv(height, 96, 2540);

    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP target = CreateBitmap(Side, Side, 1, 32, nullptr);
    const HGDIOBJ previous = SelectObject(dc, target);
    if (type == PICTYPE_ICON) {
        DrawIconEx(dc, 2, 2, handle, 0, 0, 1, 0, DI_NORMAL);
    } else {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ previousSource = SelectObject(source, handle);
        StretchBlt(dc, 1, 1, Side - 2, Side - 2, source, 0, 0, pixelsW, pixelsH, SRCCOPY);
        BitBlt(dc, 4, 4, Side, Side, source, 0, 0, SRCCOPY);
        if (previousSource) SelectObject(source, previousSource);
        DeleteDC(source);
    }
    SelectObject(dc, previous);
    DeleteObject(target);
    DeleteDC(dc);
}

} // namespace
} // namespace tabrix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrix;
    using namespace tabrix::fuzz;
    const LiveResources before = CountLive();
    try {
        ComPtr<IPicture> picture = LoadPictureFromBytes({data, size});
        if (picture) Draw(*picture);
    } catch (const AutomationError& e) {
        // Invalid picture is the only answer for bytes that do not decode.
        if (e.Number() != Err::InvalidPicture) {
            std::fprintf(stderr, "==picture_file: loading raised error %d: %s\n", e.Number(), e.what());
            std::abort();
        }
    }
    ExpectNothingLeft(before, "picture_file");
    return 0;
}
