// Snapshots: the back-buffer with the visible child windows of the control drawn over it, each
// in its own look, bottom of the z-order first, children clipped to their parent.
#include "platform/container/paint_helpers.h"
#include "platform/headless/headless_internals.h"
#include "tabrix/platform/gdi.h"

#include <algorithm>
#include <vector>

namespace tabrix {

namespace {

// A window's children from the bottom of the z-order up, the order they are painted in.
std::vector<HWND> PaintOrder(HWND parent) {
    std::vector<HWND> order;
    for (HWND h = GetWindow(parent, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        order.push_back(h);
    std::reverse(order.begin(), order.end());
    return order;
}

// A window the control did not create through the container (a host's custom editor): a
// plain white box with a grey outline.
void PaintForeignWindow(HDC dc, int width, int height) {
    paint::FillSolid(dc, {0, 0, width, height}, paint::ToColorRef(0x80000005));
    const COLORREF grey = paint::ToColorRef(0x80000010);
    paint::Line(dc, 0, 0, width - 1, 0, grey);
    paint::Line(dc, width - 1, 0, width - 1, height - 1, grey);
    paint::Line(dc, width - 1, height - 1, 0, height - 1, grey);
    paint::Line(dc, 0, height - 1, 0, 0, grey);
}

} // namespace

std::uint32_t SnapshotImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return CLR_INVALID;
    const std::uint32_t p =
        Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

namespace {

struct SnapshotPainter {
    const HeadlessContainer::Internals& Internals;

    // Paints the visible children of `parent` onto dc, whose top-left is the parent's client
    // origin.
    void PaintChildren(HWND parent, HDC dc) const {
        for (HWND child : PaintOrder(parent)) {
            if (!(GetWindowLongA(child, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE))) continue;
            RECT window{};
            GetWindowRect(child, &window);
            POINT origin{0, 0};
            ClientToScreen(parent, &origin);
            POINT clientOrigin{0, 0};
            ClientToScreen(child, &clientOrigin);
            const int width = window.right - window.left;
            const int height = window.bottom - window.top;
            if (width <= 0 || height <= 0) continue;
            paint::MemoryCanvas canvas(width, height);
            if (HeadlessChildWindow* own = Internals.WindowFor(child)) {
                own->Paint(canvas.Dc(), width, height);
            } else {
                PaintForeignWindow(canvas.Dc(), width, height);
            }
            // The child's own children, through a canvas of its client area so that they are
            // clipped to it.
            RECT client{};
            GetClientRect(child, &client);
            if (GetWindow(child, GW_CHILD) != 0 && client.right > 0 && client.bottom > 0) {
                paint::MemoryCanvas inner(client.right, client.bottom);
                const int dx = clientOrigin.x - window.left;
                const int dy = clientOrigin.y - window.top;
                BitBlt(inner.Dc(), 0, 0, client.right, client.bottom, canvas.Dc(), dx, dy, SRCCOPY);
                PaintChildren(child, inner.Dc());
                BitBlt(canvas.Dc(), dx, dy, client.right, client.bottom, inner.Dc(), 0, 0, SRCCOPY);
            }
            BitBlt(dc, window.left - origin.x, window.top - origin.y, width, height, canvas.Dc(), 0, 0,
                   SRCCOPY);
        }
    }
};

} // namespace

SnapshotImage HeadlessContainer::Snapshot() const {
    const int width = ScaleWidth();
    const int height = ScaleHeight();
    paint::MemoryCanvas canvas(width, height);
    // The snapshot's own copies must not count as the control's transfers.
    const HDC watched = backBuffer_;
    internals_->Blits.Watch(0);
    BitBlt(canvas.Dc(), 0, 0, width, height, backBuffer_, 0, 0, SRCCOPY);
    SnapshotPainter{*internals_}.PaintChildren(window_, canvas.Dc());
    // A dropped list lies over everything below its combo box, unclipped by the combo's parent.
    for (const auto& child : internals_->Windows) {
        const auto* combo = dynamic_cast<const HeadlessComboBox*>(child.get());
        if (!combo || !combo->Dropped() || !IsWindowVisible(combo->Handle())) continue;
        POINT corner{0, combo->Height()};
        ClientToScreen(combo->Handle(), &corner);
        POINT origin{0, 0};
        ClientToScreen(window_, &origin);
        combo->PaintList(canvas.Dc(), corner.x - origin.x, corner.y - origin.y);
    }
    internals_->Blits.Watch(watched);

    return SnapshotOf(canvas.Dc());
}

SnapshotImage SnapshotOf(HDC dc) {
    SnapshotImage image;
    const BitmapPixels pixels = GetBitmapPixels(dc);
    if (!pixels.pixels) return image;
    image.Width = pixels.width;
    image.Height = pixels.height;
    image.Pixels.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.pixels + y * pixels.stride;
        image.Pixels.insert(image.Pixels.end(), row, row + pixels.width);
    }
    return image;
}

bool SavePngFile(const SnapshotImage& image, const std::string& path) {
    if (image.Width == 0 || image.Height == 0) return false;
    HBITMAP bitmap = CreateBitmap(image.Width, image.Height, 1, 32, image.Pixels.data());
    const bool saved = SavePng(bitmap, path.c_str()) != FALSE;
    DeleteObject(bitmap);
    return saved;
}

bool HeadlessContainer::SaveSnapshot(const std::string& path) const {
    return SavePngFile(Snapshot(), path);
}

} // namespace tabrix
