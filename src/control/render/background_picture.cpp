// The background picture behind the scrolling cells, and the transparency of the cells' own
// pictures. The picture is tiled once into picFond, from the top-left corner of the scrolling
// area; each cell that shows the background copies its piece from there when it is painted
// (the cell painter), PictureMode choosing the piece. So the tiling is redone when the picture,
// the view or the fixed area changes, never per cell and never for a change of PictureMode,
// since every mode reads the same tiling.
#include "control/core/tabrix.h"
#include "tabrix/platform/gdi.h"

#include <algorithm>

namespace tabrix {

ComPtr<IPictureDisp> Tabrix::get_Picture() {
    return Picture ? Picture.As<IPictureDisp>(IID_IPictureDisp) : ComPtr<IPictureDisp>();
}

// Always taken, also the same picture again: its bits may have changed. No property-changed
// notification for the picture.
void Tabrix::putref_Picture(const ComPtr<IPictureDisp>& newVal) {
    ComPtr<IPicture> picture = newVal ? newVal.As<IPicture>(IID_IPicture) : ComPtr<IPicture>();
    if (newVal && !picture) Raise(Err::TypeMismatch);
    Picture = picture;
    picFond->SetPicture(Picture.Get());
    UpdateBackground();
    RedrawGrid();
}

tbPictureModeEnum Tabrix::get_PictureMode() {
    return static_cast<tbPictureModeEnum>(PictureMode);
}

// Any value is taken; a mode the painter does not know leaves the background out.
void Tabrix::put_PictureMode(tbPictureModeEnum newVal) {
    if (newVal == PictureMode) return;
    PictureMode = newVal;
    RedrawGrid();
    NotifyChanged("PictureMode");
}

// The mask settings take effect as each cell is next painted.
tbMaskModeEnum Tabrix::get_UseMask() {
    return static_cast<tbMaskModeEnum>(UseMask);
}

void Tabrix::put_UseMask(tbMaskModeEnum newVal) {
    if (newVal == UseMask) return;
    UseMask = newVal;
    NotifyChanged("UseMask");
}

OLE_COLOR Tabrix::get_MaskColor() {
    return MaskColor;
}

// Kept as given: the painter hands it to the drawing functions untranslated, so a system colour
// matches no pixel.
void Tabrix::put_MaskColor(OLE_COLOR newVal) {
    if (newVal == MaskColor) return;
    MaskColor = newVal;
    NotifyChanged("MaskColor");
}

// picFond only grows, to the view's size at least. The strips above and left of the scrolling
// area keep what picFond showed before; no cell reads them.
//
// The tiles start at the scrolling area's corner and repeat to picFond's edges. One tile is
// copied from the picture; then the tiled part is copied beside itself, doubling along the row
// and then down the columns: the same pixels as a copy per tile, in a few dozen block transfers
// whatever the picture's size, where a pattern of a pixel or two would take one per pixel.
void Tabrix::UpdateBackground() {
    if (!Picture) return;
    if (Layout.ViewWidth > picFond->Width() || Layout.ViewHeight > picFond->Height())
        picFond->Move(picFond->Left(), picFond->Top(), std::max<int>(Layout.ViewWidth, picFond->Width()),
                      std::max<int>(Layout.ViewHeight, picFond->Height()));

    // An icon or an empty picture has no bitmap to tile; its size would read as 0.
    short type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    Picture->get_Type(&type);
    Picture->get_Handle(&handle);
    if (type != PICTYPE_BITMAP) return;
    BITMAP info;
    if (!GetObjectA(handle, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;

    const int left = Layout.FixedColsWidth;
    const int top = Layout.FixedRowsHeight;
    const int width = picFond->Width() - left; // the part to tile
    const int height = picFond->Height() - top;
    if (width < 0 || height < 0) return;
    const HDC fond = picFond->hDC();
    const HDC dc = CreateCompatibleDC(container_->hDC());
    const HGDIOBJ previous = SelectObject(dc, handle);
    BitBlt(fond, left, top, info.bmWidth, info.bmHeight, dc, 0, 0, SRCCOPY);
    if (previous) SelectObject(dc, previous);
    DeleteDC(dc);

    // Each copy takes whole tiles from the start, so the pattern goes on unbroken.
    for (int done = info.bmWidth; done < width; done *= 2)
        BitBlt(fond, left + done, top, std::min(done, width - done), info.bmHeight, fond, left, top, SRCCOPY);
    for (int done = info.bmHeight; done < height; done *= 2)
        BitBlt(fond, left, top + done, width, std::min(done, height - done), fond, left, top, SRCCOPY);
}

} // namespace tabrix
