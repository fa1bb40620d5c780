// Picture boxes with their persistent images, and the frame.
#include "platform/container/paint_helpers.h"
#include "platform/headless/headless_children.h"
#include "tabrix/platform/gdi.h"

namespace tabrix {

HeadlessPictureBox::HeadlessPictureBox(HeadlessContainer& owner, const std::string& name, HWND parent)
    : HeadlessWindow(owner, ChildKind::PictureBox, name, parent, "PictureBox") {}

void HeadlessPictureBox::OnSize(HWND /*window*/, int width, int height) {
    image_.Resize(width, height, backColor_);
}

// Rebuilds the persistent image from back colour and picture, so anything drawn on it since is
// lost. SetBackColor and SetPicture end here and therefore wipe drawings too.
void HeadlessPictureBox::Cls() {
    image_.Clear(Width(), Height(), backColor_, picture_.Get());
}

void HeadlessPictureBox::SetBackColor(OLE_COLOR color) {
    backColor_ = color;
    Cls();
}

// The picture is stored before Cls, which paints from the stored one.
void HeadlessPictureBox::SetPicture(IPicture* picture) {
    picture_ = ComPtr<IPicture>(picture);
    Cls();
}

void HeadlessPictureBox::Paint(HDC dc, int width, int height) {
    // Only copies the stored image, so what was drawn on the box survives repainting.
    BitBlt(dc, 0, 0, width, height, image_.Dc(), 0, 0, SRCCOPY);
}

HeadlessFrame::HeadlessFrame(HeadlessContainer& owner, const std::string& name, HWND parent)
    : HeadlessWindow(owner, ChildKind::Frame, name, parent, "Frame") {}

void HeadlessFrame::Paint(HDC dc, int width, int height) {
    paint::FillSolid(dc, {0, 0, width, height}, paint::ToColorRef(backColor_));
}

} // namespace tabrix
