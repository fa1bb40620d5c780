/*
 * Lets a modal dialog be answered by simulated keys and clicks, and draws it as an image. Key and
 * Click look through the dialog's parts for a matching button and end in Close, which keeps the
 * first result and ignores later calls. Snapshot paints frame, caption and then the parts in
 * stored order, shifted from client to window coordinates. Drawing doesn't look at the open state,
 * so a closed dialog can still be drawn.
 */
#include "platform/headless/headless_dialog.h"

#include "platform/container/paint_helpers.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/virtual_keys.h"


namespace tabrix {

namespace {

// OLE system colours: the high bit marks the low byte as a system colour index, so they go through
// paint::ToColorRef before drawing.
constexpr OLE_COLOR ButtonFace = 0x8000000F;
constexpr OLE_COLOR ButtonShadow = 0x80000010;
constexpr OLE_COLOR ButtonHighlight = 0x80000014;
constexpr OLE_COLOR ButtonText = 0x80000012;
constexpr OLE_COLOR Highlight = 0x8000000D;
constexpr OLE_COLOR HighlightText = 0x8000000E;
constexpr OLE_COLOR WindowFrame = 0x80000006;

// Right and bottom edges are outside: a part from 10 to 20 takes x 10 to 19, so two adjoining
// buttons don't both claim a point.
bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

RECT Offset(RECT r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void Frame(HDC dc, const RECT& r, COLORREF colour) {
    paint::Line(dc, r.left, r.top, r.right - 1, r.top, colour);
    paint::Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, colour);
    paint::Line(dc, r.right - 1, r.bottom - 1, r.left, r.bottom - 1, colour);
    paint::Line(dc, r.left, r.bottom - 1, r.left, r.top, colour);
}

void PaintPart(HDC dc, const DialogPart& part, int dx, int dy, const ControlFont& font,
               double pixelsPerPoint) {
    const RECT r = Offset(part.Bounds, dx, dy);
    switch (part.Kind) {
    case DialogPartKind::Picture:
        paint::DrawPicture(dc, part.Picture.Get(), r.left, r.top);
        break;
    case DialogPartKind::Label: {
        RECT text = r;
        // The border costs text room: a bordered label 100 pixels wide wraps its words within 94.
        if (part.Border) {
            Frame(dc, r, paint::ToColorRef(WindowFrame));
            text = {r.left + 3, r.top + 2, r.right - 3, r.bottom - 2};
        }
        paint::DrawLabel(dc, part.Text, text, font, paint::ToColorRef(ButtonText), pixelsPerPoint,
                         DT_LEFT | (part.WordWrap ? DT_WORDBREAK : 0U));
        break;
    }
    case DialogPartKind::Rule:
        // A dark line over a light one looks engraved. The part's height plays no role.
        paint::Line(dc, r.left, r.top, r.right, r.top, paint::ToColorRef(ButtonShadow));
        paint::Line(dc, r.left, r.top + 1, r.right, r.top + 1, paint::ToColorRef(ButtonHighlight));
        break;
    case DialogPartKind::Button: {
        RECT face = r;
        if (part.Default) {
            // The default button's extra dark outline.
            Frame(dc, r, paint::ToColorRef(WindowFrame));
            // The face shrinks by a pixel on each side so that fill and bevel leave the outline
            // visible.
            face = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        paint::FillSolid(dc, face, paint::ToColorRef(ButtonFace));
        paint::Bevel(dc, face, true);
        paint::DrawLabel(dc, part.Text, face, font, paint::ToColorRef(ButtonText), pixelsPerPoint,
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
    }
    }
}

} // namespace

HeadlessDialog::HeadlessDialog(const ModalDialog& dialog, ControlFont font, double pixelsPerPoint)
    : dialog_(dialog), font_(std::move(font)), pixelsPerPoint_(pixelsPerPoint) {}

void HeadlessDialog::Close(ModalResult result) {
    if (!open_) return;
    open_ = false;
    result_ = result;
}

// A button that is both default and cancel gives Ok here, as does one that is neither. Escape
// doesn't pass through here, so on such a double button it gives Cancel.
void HeadlessDialog::Press(const DialogPart& button) {
    Close(button.Cancel && !button.Default ? ModalResult::Cancel : ModalResult::Ok);
}

bool HeadlessDialog::Key(short keyCode) {
    if (!open_ || (keyCode != VK_RETURN && keyCode != VK_ESCAPE)) return false;
    for (const DialogPart& part : dialog_.Parts) {
        if (part.Kind != DialogPartKind::Button) continue;
        if (keyCode == VK_RETURN && part.Default) {
            Close(ModalResult::Ok);
            return true;
        }
        if (keyCode == VK_ESCAPE && part.Cancel) {
            Close(ModalResult::Cancel);
            return true;
        }
    }
    return false;
}

// Takes client coordinates, not those of the snapshot: client point (10, 10) appears at (11, 31)
// there, past the frame and the caption.
bool HeadlessDialog::Click(int x, int y) {
    if (!open_) return false;
    for (const DialogPart& part : dialog_.Parts) {
        if (part.Kind == DialogPartKind::Button && Inside(part.Bounds, x, y)) {
            Press(part);
            return true;
        }
    }
    return false;
}

SnapshotImage HeadlessDialog::Snapshot() const {
    // A 200 by 100 client area makes a 202 by 122 image.
    const int width = dialog_.Width + 2;
    const int height = dialog_.Height + CaptionHeight + 2;
    paint::MemoryCanvas canvas(width, height);
    if (!canvas.Made()) return {};
    const HDC dc = canvas.Dc();
    paint::FillSolid(dc, {0, 0, width, height}, paint::ToColorRef(ButtonFace));
    Frame(dc, {0, 0, width, height}, paint::ToColorRef(ButtonShadow));
    paint::FillSolid(dc, {1, 1, width - 1, 1 + CaptionHeight}, paint::ToColorRef(Highlight));
    paint::DrawLabel(dc, dialog_.Caption, {6, 1, width - 6, 1 + CaptionHeight}, font_,
                     paint::ToColorRef(HighlightText), pixelsPerPoint_);
    for (const DialogPart& part : dialog_.Parts)
        PaintPart(dc, part, 1, 1 + CaptionHeight, font_, pixelsPerPoint_);

    return SnapshotOf(dc);
}

bool HeadlessDialog::SaveSnapshot(const std::string& path) const {
    return SavePngFile(Snapshot(), path);
}

} // namespace tabrix
