// A hosted control for the editing tests: the user's typing on whatever holds the focus, the
// child windows the editors use, and a grid whose cells sit at known places.
#pragma once

#include "control/input/input_fixture.h"
#include "tabrix/automation/strings.h"
#include "tabrix/platform/virtual_keys.h"
#include "tabrix/platform/window.h"

#include <string_view>

namespace tabrix::testing {

class EditHost : public InputHost {
public:
    using InputHost::InputHost;

    // Each character as the keyboard sends it: key down with the key's code, the character, key
    // up. Only characters below 65536 are typed.
    void Type(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i++]);
            int extra = lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            unsigned code = extra == 0 ? lead : lead & (0x3Fu >> extra);
            for (; extra > 0 && i < text.size(); --extra)
                code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
            short keyCode = static_cast<short>(code);
            if (code >= 'a' && code <= 'z') keyCode = static_cast<short>(code - 'a' + 'A');
            Container().KeyDown(keyCode, 0);
            Container().KeyPress(static_cast<short>(code));
            Container().KeyUp(keyCode, 0);
        }
    }
    // Two clicks on a cell: the first makes it current, the second opens its editor (one is
    // enough for a cell that is not current yet).
    void Edit(short row, short col) {
        ClickAt(CellX(col), CellY(row));
        if (!Control().fraEdit->Visible()) ClickAt(CellX(col), CellY(row));
    }
    // The middle of a cell of Grid().
    static float CellX(short col) { return 60.0f * static_cast<float>(col + 1) + 30; }
    static float CellY(short row) { return 21.0f * static_cast<float>(row + 1) + 10; }

    bool FocusOnGrid() { return GetFocus() == Control().CPivot->Hwnd(); }
    bool Editing() { return Control().IsEditMode() != VARIANT_FALSE; }
};

// One header row and column and rows x 4 scrolling cells of 60 x 21 pixels: cell (r, c) spans
// x = 60 (c + 1) .. 60 (c + 2), y = 21 (r + 1) .. 21 (r + 2). The control has the focus.
inline void Grid(EditHost& host, short rows = 6) {
    Tabrix& t = host.Control();
    t.put_Rows(rows);
    t.put_Cols(4);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
    host.Container().Focus();
    host.Container().TakeNotified();
    host.TakeLog();
}

// Grid(), with column col editing in mode and the cell (row, col) holding text.
inline Tabrix& EditingGrid(EditHost& host, short col, tbCellModeEnum mode, short row = 0,
                           const char* text = "") {
    Tabrix& t = host.Control();
    Grid(host);
    t.put_ColMode(col, mode);
    t.put_Text(row, col, text);
    return t;
}

} // namespace tabrix::testing
