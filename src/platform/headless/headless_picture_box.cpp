// Picture boxes with their persistent images, and the frame.
#include "platform/headless/headless_children.h"
#include "platform/headless/paint_helpers.h"
#include "tabrix/platform/gdi.h"

namespace tabrix {

HeadlessPictureBox::HeadlessPictureBox(HeadlessContainer& owner, const std::string& name, HWND parent)
    : HeadlessWindow(owner, ChildKind::PictureBox, name, parent, "PictureBox") {
    headless::MemoryCanvas canvas(0, 0);
    canvas.Release(dc_, bitmap_, original_);
}

HeadlessPictureBox::~HeadlessPictureBox() {
    SelectObject(dc_, original_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

void HeadlessPictureBox::OnSize(HWND /*window*/, int width, int height) {
    // A new image of the new size: the old one at the top left, the rest in the background.
    headless::MemoryCanvas canvas(width, height);
    headless::FillSolid(canvas.Dc(), {0, 0, width, height}, headless::ToColorRef(backColor_));
    BitBlt(canvas.Dc(), 0, 0, width, height, dc_, 0, 0, SRCCOPY);
    SelectObject(dc_, original_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    canvas.Release(dc_, bitmap_, original_);
}

void HeadlessPictureBox::Cls() {
    headless::FillSolid(dc_, {0, 0, Width(), Height()}, headless::ToColorRef(backColor_));
    headless::DrawPicture(dc_, picture_.Get(), 0, 0);
}

void HeadlessPictureBox::SetBackColor(OLE_COLOR color) {
    backColor_ = color;
    Cls();
}

void HeadlessPictureBox::SetPicture(IPicture* picture) {
    picture_ = ComPtr<IPicture>(picture);
    Cls();
}

void HeadlessPictureBox::Paint(HDC dc, int width, int height) {
    BitBlt(dc, 0, 0, width, height, dc_, 0, 0, SRCCOPY);
}

HeadlessFrame::HeadlessFrame(HeadlessContainer& owner, const std::string& name, HWND parent)
    : HeadlessWindow(owner, ChildKind::Frame, name, parent, "Frame") {}

void HeadlessFrame::Paint(HDC dc, int width, int height) {
    headless::FillSolid(dc, {0, 0, width, height}, headless::ToColorRef(backColor_));
}

} // namespace tabrix
