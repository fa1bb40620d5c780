// A modal dialog as the headless container shows it: open until a key or a click on one of its
// buttons closes it, and drawn for snapshots in a plain desktop look with a caption bar.
#pragma once

#include "tabrix/platform/headless_container.h"

namespace tabrix {

class HeadlessDialog {
public:
    HeadlessDialog(const ModalDialog& dialog, ControlFont font, double pixelsPerPoint);

    const ModalDialog& Dialog() const { return dialog_; }
    bool Open() const { return open_; }
    ModalResult Result() const { return result_; }

    // Enter presses the default button, Escape the cancel button; other keys do nothing. Whether
    // the key closed the dialog.
    bool Key(short keyCode);
    // A click at a point of the client area; on a button it closes the dialog. Whether it did.
    bool Click(int x, int y);
    // As the window's close box does, or the button given.
    void Close(ModalResult result);

    // The window: a one-pixel frame, the caption bar, the client area with its parts.
    SnapshotImage Snapshot() const;
    bool SaveSnapshot(const std::string& path) const;
    static constexpr int CaptionHeight = 20;

private:
    void Press(const DialogPart& button);

    ModalDialog dialog_;
    ControlFont font_;
    double pixelsPerPoint_;
    bool open_ = true;
    ModalResult result_ = ModalResult::Cancel;
};

} // namespace tabrix
