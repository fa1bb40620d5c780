// The display members: properties that only repaint or change the window frame, and the
// Refresh method, which repaints even while Redraw is false.
#include "control/core/tabrix.h"

namespace tabrix {

// Setters for plain values return at once when the value is unchanged; otherwise they store it,
// bring whatever depends on it up to date and notify last. The font setter makes no such
// comparison. The background colour is read from and written to the container, while the other
// properties live in the grid's own members.
OLE_COLOR Tabrix::get_BackColor() {
    return container_->BackColor();
}

void Tabrix::put_BackColor(OLE_COLOR newVal) {
    if (newVal == container_->BackColor()) return;
    container_->SetBackColor(newVal);
    RedrawGrid();
    NotifyChanged("BackColor");
}

tbBorderStyleEnum Tabrix::get_BorderStyle() {
    return static_cast<tbBorderStyleEnum>(BorderStyle);
}

void Tabrix::put_BorderStyle(tbBorderStyleEnum newVal) {
    if (newVal == BorderStyle) return;
    BorderStyle = newVal;
    // The order matters: UpdateBackground sizes and tiles picFond from the Layout fields, and the
    // repaint then copies cells' backgrounds from picFond.
    ApplyBorderStyle();
    UpdateLayout();
    UpdateBackground();
    RedrawGrid();
    NotifyChanged("BorderStyle");
}

VARIANT_BOOL Tabrix::get_FocusRect() {
    return FocusRect;
}

void Tabrix::put_FocusRect(VARIANT_BOOL newVal) {
    if (newVal == FocusRect) return;
    FocusRect = newVal;
    NotifyChanged("FocusRect");
}

ComPtr<IFontDisp> Tabrix::get_Font() {
    return Font ? Font.As<IFontDisp>(IID_IFontDisp) : ComPtr<IFontDisp>();
}

void Tabrix::putref_Font(ComPtr<IFontDisp>& newVal) {
    ComPtr<IFont> font = newVal ? newVal.As<IFont>(IID_IFont) : ComPtr<IFont>();
    if (!font) Raise(Err::InvalidPropertyValue);
    // Works on a copy and assigns both members only after interning, so an error before that
    // leaves the old font and default format together.
    CellFormat defaults = *DefaultFormat;
    TakeFont(defaults, *font);
    const FormatRef held = Formats.Intern(defaults);
    Font = font;
    DefaultFormat = held;
    NotifyChanged("Font");
}

tbCellsEnum Tabrix::get_GridLines() {
    return static_cast<tbCellsEnum>(GridLines);
}

void Tabrix::put_GridLines(tbCellsEnum newVal) {
    if (newVal == GridLines) return;
    GridLines = newVal;
    // No new layout is needed, since the painter draws the lines inside each cell's rectangle.
    RedrawGrid();
    NotifyChanged("GridLines");
}

VARIANT_BOOL Tabrix::get_Redraw() {
    return Redraw;
}

void Tabrix::put_Redraw(VARIANT_BOOL newVal) {
    if (newVal == Redraw) return;
    Redraw = newVal;
    if (Redraw) RedrawGrid();
    NotifyChanged("Redraw");
}

void Tabrix::Refresh() {
    const VARIANT_BOOL saved = Redraw;
    // Set directly, not through put_Redraw, so no change notification goes out.
    Redraw = VARIANT_TRUE;
    CurrentCol = CurrentRow = Current.FocusCol = Current.FocusRow = NoCell;
    // The destructor puts the flag back even when RedrawGrid throws.
    struct Restore {
        VARIANT_BOOL& flag;
        VARIANT_BOOL value;
        ~Restore() { flag = value; }
    } restore{Redraw, saved};
    RedrawGrid();
}

} // namespace tabrix
