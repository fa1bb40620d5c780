/*
 * Translates Qt keys, modifiers, buttons and pointer values into the codes the control expects and
 * the cursors Qt shows. The key and bit functions keep no state; the widget calls them on each
 * event just before it notifies the control. Cursors go through the cache, which draws a custom
 * icon once and falls back to the fixed table for everything else.
 */
#include "hosts/qt/qt_input.h"

#include "platform/container/paint_helpers.h"
#include "tabrix/platform/child_controls.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/virtual_keys.h"

#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tabrix::qt {

short VirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    // Letters and digits are their upper-case characters on the platform.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<short>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<short>('0' + (key - Qt::Key_0));
    // The function keys run in sequence on both sides: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<short>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    // Qt reports Shift+Tab as a key of its own; both give the Tab code, and the shift bits tell
    // them apart.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    default:
        // On 0 RouteKey sends no key-down or key-up, but the text of a pressed key still goes out
        // as key-presses.
        return 0;
    }
}

short ShiftBits(Qt::KeyboardModifiers modifiers) {
    short bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= 1;
    if (modifiers & Qt::ControlModifier) bits |= 2;
    if (modifiers & Qt::AltModifier) bits |= 4;
    return bits;
}

// Takes one button or a set: left and middle together give 5. Other buttons add no bit, so one of
// them alone gives 0.
short ButtonBits(Qt::MouseButtons buttons) {
    short bits = 0;
    if (buttons & Qt::LeftButton) bits |= 1;
    if (buttons & Qt::RightButton) bits |= 2;
    if (buttons & Qt::MiddleButton) bits |= 4;
    return bits;
}

QCursor PointerCursor(int pointer, bool wide) {
    switch (pointer) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    case MousePointerCustom:
        return wide ? Qt::SplitVCursor : Qt::SplitHCursor;
    default:
        return Qt::ArrowCursor;
    }
}

namespace {

// The drawing layer's bitmaps hold no alpha: the icon drawn over black gives each pixel's colour
// times its coverage (a premultiplied pixel), and over white the coverage itself.
QCursor IconCursor(IPicture& icon) {
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    icon.get_Width(&w);
    icon.get_Height(&h);
    // HIMETRIC counts 2540 to the inch: at 96 dots per inch, 847 gives 32 pixels.
    const int width = static_cast<int>(std::lround(w * 96.0 / 2540.0));
    const int height = static_cast<int>(std::lround(h * 96.0 / 2540.0));
    // An icon outside 1 to 256 pixels a side becomes the arrow, and the cache keeps that arrow
    // like any other result.
    if (width <= 0 || height <= 0 || width > 256 || height > 256) return Qt::ArrowCursor;
    paint::MemoryCanvas black(width, height);
    paint::MemoryCanvas white(width, height);
    if (!black.Made() || !white.Made()) return Qt::ArrowCursor;
    paint::FillSolid(black.Dc(), {0, 0, width, height}, 0x000000);
    paint::FillSolid(white.Dc(), {0, 0, width, height}, 0xFFFFFF);
    paint::DrawPicture(black.Dc(), &icon, 0, 0);
    paint::DrawPicture(white.Dc(), &icon, 0, 0);
    const BitmapPixels b = GetBitmapPixels(black.Dc());
    const BitmapPixels wt = GetBitmapPixels(white.Dc());
    if (!b.pixels || !wt.pixels) return Qt::ArrowCursor;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The stride counts 32-bit pixels here, not bytes.
            const std::uint32_t over = b.pixels[y * b.stride + x];
            const std::uint32_t under = wt.pixels[y * wt.stride + x];
            // Green stands for all three channels. An opaque pixel is equal on both grounds,
            // giving 255; an untouched one is 0 and 255, giving 0; with 64 and 191 the alpha is
            // 255 - 127 = 128.
            const int alpha =
                255 - std::clamp(static_cast<int>((under >> 8) & 0xFF) - static_cast<int>((over >> 8) & 0xFF),
                                 0, 255);
            // The colour over black is already scaled by coverage; multiplying it by alpha again
            // would darken soft edges.
            image.setPixel(x, y, (static_cast<std::uint32_t>(alpha) << 24) | (over & 0xFFFFFF));
        }
    }
    // The platform's pointer images have their hot spot at the centre.
    return QCursor(QPixmap::fromImage(image), width / 2, height / 2);
}

} // namespace

QCursor CursorCache::For(int pointer, IPicture* icon, bool wide) {
    if (pointer != MousePointerCustom || !icon) return PointerCursor(pointer, wide);
    for (const Entry& e : entries_) {
        if (e.Icon.Get() == icon) return e.Cursor;
    }
    // The entry added first goes, however recently it was used, and its hold on the picture with
    // it. Callers have their own copy of the cursor, so dropping an entry does not disturb them.
    if (entries_.size() >= 8) entries_.erase(entries_.begin());
    entries_.push_back({ComPtr<IPicture>(icon), IconCursor(*icon)});
    return entries_.back().Cursor;
}

QColor ToQColor(OLE_COLOR color) {
    // A COLORREF keeps red in its lowest byte, so 0x0000FF becomes QColor(255, 0, 0).
    const COLORREF c = paint::ToColorRef(color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace tabrix::qt
