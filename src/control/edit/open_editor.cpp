// Opening the in-cell editor over the current cell, and the members that open, close and ask
// about it. The editor frame fraEdit lies over the cell's text area and holds the text box, the
// combo box, or, for a custom cell, backs the host's own window; it is shown exactly while an
// editor is open.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"
#include "tabrix/platform/window.h"

#include <limits>

namespace tabrix {

namespace {

// The editor's font: the cell's face, weight, slant and size. Underline and strikethrough are
// left out: the editor shows the text plain.
ControlFont EditorFont(const CellFormat& format) {
    ControlFont font;
    font.Name = std::string(format.FontName.View());
    font.Size = format.FontSize;
    font.Bold = format.FontBold != VARIANT_FALSE;
    font.Italic = format.FontItalic != VARIANT_FALSE;
    return font;
}

} // namespace

void Tabrix::OpenEditor(short row, short col) {
    if (!IsGridCell(row, col)) return; // the host shrank the grid under the current cell
    // The cell without its focus rectangle; its rectangle on the surface stays in PaintRect.
    Paint.PaintRow = row;
    Paint.PaintCol = col;
    Paint.PaintState = PaintWithoutFocus;
    DrawCell();
    container_->Refresh();
    const PixelRect cell = Paint.PaintRect;
    // Held, so that the format outlives changes a handler makes to the cell.
    const FormatRef held = CellRecords(row, col).Format;
    const CellFormat& format = *held;
    const int marginLeft = format.MarginLeft;
    const int marginRight = format.MarginRight;

    switch (format.CellMode) {
    case tbTextBox: {
        txtTmp->SetFont(EditorFont(format));
        const int width = cell.Right - cell.Left - 8 - marginLeft - marginRight;
        if (width < 1) return;
        // The text area as the painter draws it.
        fraEdit->Move(cell.Left + marginLeft + 4, cell.Top + 2, width, cell.Bottom - cell.Top - 4);
        txtTmp->Move(0, 0, fraEdit->Width(), fraEdit->Height());
        Edit.EditRow = row;
        Edit.EditCol = col;
        txtTmp->SetForeColor(format.ForeColor);
        txtTmp->SetBackColor(format.BackColor);
        txtTmp->SetText(std::string(CellRecords(row, col).Text()));
        txtTmp->SetSelStart(std::numeric_limits<int>::max()); // clamped: the caret after the last character
        fraEdit->SetBackColor(txtTmp->BackColor());
        cboTmp->SetVisible(false);
        fraEdit->SetVisible(true);
        txtTmp->SetVisible(true);
        txtTmp->SetFocus();
        return;
    }
    case tbComboDropDownBox:
    case tbComboListBox: {
        // Hidden first: the combo's own text changes below must not reach the cell.
        cboTmp->SetVisible(false);
        const int width = cell.Right - cell.Left - 1 - marginLeft - marginRight;
        if (width < 1) {
            KeysToGridIfStranded();
            return;
        }
        fraEdit->Move(cell.Left + marginLeft, cell.Top, width, cell.Bottom - cell.Top - 1);
        cboTmp->Move(0, 0, fraEdit->Width(), cboTmp->Height()); // its height follows its font
        Edit.EditRow = row;
        Edit.EditCol = col;
        cboTmp->SetFont(EditorFont(format));
        cboTmp->SetForeColor(format.ForeColor);
        cboTmp->SetBackColor(format.BackColor);
        FillComboFromCell(row, col, format.CellMode == tbComboListBox);
        fraEdit->SetBackColor(cboTmp->BackColor());
        txtTmp->SetVisible(false);
        fraEdit->SetVisible(true);
        cboTmp->SetVisible(true);
        cboTmp->SetFocus();
        return;
    }
    case tbCustom:
        OpenCustomEditor(row, col, cell, format);
        return;
    default:
        return; // not an editing mode
    }
}

void Tabrix::FillComboFromCell(short row, short col, bool listOnly) {
    // A text already in the combo (a host's choice in BeforeEdit, or the last edit's text) goes
    // into the cell; otherwise the cell's text goes into the combo, for a list combo only when
    // it names an item exactly.
    std::string text = cboTmp->Text();
    if (text.empty()) {
        text = std::string(CellRecords(row, col).Text());
        if (listOnly && !text.empty()) {
            const int count = cboTmp->ListCount();
            int found = -1;
            for (int i = 0; i < count && found < 0; ++i)
                if (cboTmp->List(i) == text) found = i;
            if (found < 0) text.clear();
        }
        cboTmp->SetText(text);
        text = cboTmp->Text();
    }
    GridCell& edited = CellRecords(row, col);
    if (edited.Text() == text) return;
    // A list combo erases a text that is not among its items. No TextChange: the host sees the
    // cell's text in the editor it is about to use.
    edited.SetText(text);
    RedrawCell(row, col, PaintWithoutFocus);
}

void Tabrix::OpenCustomEditor(short row, short col, const PixelRect& cell, const CellFormat& format) {
    const int width = cell.Right - cell.Left - 1 - format.MarginLeft - format.MarginRight;
    if (width < 1) return;
    // The host's window covers the frame and one pixel more to the right and below, where the
    // cell's grid lines are. All four are checked before anything changes.
    short x = Narrow16(cell.Left + format.MarginLeft);
    short y = Narrow16(cell.Top);
    short w = Narrow16(width + 1);
    short h = Narrow16(cell.Bottom - cell.Top);
    fraEdit->Move(x, y, width, h - 1);
    Edit.EditRow = row;
    Edit.EditCol = col;
    fraEdit->SetBackColor(format.BackColor);
    cboTmp->SetVisible(false);
    txtTmp->SetVisible(false);
    fraEdit->SetVisible(true);
    RaiseBeforeCustom(row, col, x, y, w, h);
    // A handler that closed the editor again keeps the host's window hidden.
    if (!fraEdit->Visible()) return;
    // A handle that names no window the control may use makes both calls do nothing.
    const HWND custom = HostEditorWindow();
    if (custom != 0) {
        SetWindowPos(custom, CPivot->Hwnd(), x, y, w, h, SWP_SHOWWINDOW);
        ::tabrix::SetFocus(custom);
    }
    const HWND focus = GetFocus();
    if (custom == 0 || (focus != custom && !IsChild(custom, focus))) KeysToGridIfStranded();
}

void Tabrix::KeysToGridIfStranded() {
    // A hidden text box or combo box passes the focus to the frame, which takes no keys; the
    // grid's arrows close the editor.
    const HWND focus = GetFocus();
    const HWND frame = fraEdit->Hwnd();
    if (focus != 0 && (focus == frame || (IsChild(frame, focus) && !IsWindowVisible(focus))))
        container_->SetFocus();
}

void Tabrix::EnterEdit() {
    CurrentCellState& f = Current;
    if (f.FocusRow == NoCell || f.FocusCol == NoCell || !IsGridCell(f.FocusRow, f.FocusCol)) return;
    ScrollCellIntoView(f.FocusRow, f.FocusCol);
    // The handlers of the repaint may have moved the current cell; the one left is entered.
    if (!IsGridCell(f.FocusRow, f.FocusCol)) return;
    if (CellModeAt(f.FocusRow, f.FocusCol) <= tbCommandButton) {
        RedrawCell(f.FocusRow, f.FocusCol, PaintNormal);
        container_->SetFocus();
    } else {
        OpenEditor(f.FocusRow, f.FocusCol);
    }
    Edit.EditRow = f.FocusRow;
    Edit.EditCol = f.FocusCol;
}

void Tabrix::ExitEdit() {
    if (!fraEdit->Visible()) return;
    HideEditorWindows();
    // No event: the text typed is in the cell already.
    if (IsGridCell(Current.FocusRow, Current.FocusCol))
        RedrawCell(Current.FocusRow, Current.FocusCol, PaintNormal);
}

VARIANT_BOOL Tabrix::IsEditMode() {
    return ToVariantBool(fraEdit->Visible());
}

// Stored only; the handle is looked up each time it is used.
void Tabrix::put_CustomhWnd(std::int32_t newVal) {
    CustomhWnd = newVal;
}

} // namespace tabrix
