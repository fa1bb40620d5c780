/*
 * Owns one memory context with its bitmap, both taken over from a MemoryCanvas, and replaces the
 * pair whenever the size changes.
 */
#include "platform/container/persistent_image.h"

#include "platform/container/paint_helpers.h"
#include "tabrix/platform/gdi.h"

namespace tabrix {

PersistentImage::PersistentImage() {
    paint::MemoryCanvas canvas(0, 0);
    canvas.Release(dc_, bitmap_, original_);
}

PersistentImage::~PersistentImage() {
    // GDI does not delete a bitmap still selected into a context, so the original object goes back
    // first.
    SelectObject(dc_, original_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

bool PersistentImage::Resize(int width, int height, OLE_COLOR backColor) {
    paint::MemoryCanvas canvas(width, height);
    if (!canvas.Made()) return false;
    paint::FillSolid(canvas.Dc(), {0, 0, width, height}, paint::ToColorRef(backColor));
    // Must precede deleting the old pair; growing from 60 to 100 wide leaves columns 60 to 99 as
    // filled.
    BitBlt(canvas.Dc(), 0, 0, width, height, dc_, 0, 0, SRCCOPY);
    SelectObject(dc_, original_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    canvas.Release(dc_, bitmap_, original_);
    return true;
}

void PersistentImage::Clear(int width, int height, OLE_COLOR backColor, IPicture* picture) {
    paint::FillSolid(dc_, {0, 0, width, height}, paint::ToColorRef(backColor));
    paint::DrawPicture(dc_, picture, 0, 0);
}

} // namespace tabrix
