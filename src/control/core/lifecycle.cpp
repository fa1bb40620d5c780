// The life of an instance: creation, the defaults of a new instance, the rebuild of the grid
// storage from the dimensions and defaults, showing, and the end.
#include "control/core/tabrix.h"
#include "tabrix/automation/checked16.h"

#include <cmath>

namespace tabrix {

Tabrix::Tabrix(ConnectionPoint* events) : events_(events) {}

Tabrix::~Tabrix() = default;

void Tabrix::Attach(IContainer& container) {
    container_ = &container;
    CreateChildWindows();
}

void Tabrix::Detach() {
    container_ = nullptr;
    CPivot = picSplitMove = picSplitCol = picSizerH = picSizerV = picFond = nullptr;
    fraEdit = nullptr;
    txtTmp = nullptr;
    cboTmp = nullptr;
    scrV = scrH = nullptr;
    Timer1 = nullptr;
    imgPattern1 = nullptr;
}

void Tabrix::Initialize() {
    TwipsPerPixelX = static_cast<short>(std::lround(container_->TwipsPerPixelX()));
    TwipsPerPixelY = static_cast<short>(std::lround(container_->TwipsPerPixelY()));
    CPivot->Move(0, 0, 1, 0);
    for (IScrollBar* bar : {scrV, scrH}) {
        bar->SetMin(0);
        bar->SetSmallChange(1);
    }
    CurrentCol = CurrentRow = Current.FocusCol = Current.FocusRow = NoCell;
    picFond->Move(picFond->Left(), picFond->Top(), 800, 600);
    Selection.SelectedCols.Clear();
    Selection.SelectedRows.Clear();
}

// Every saved property gets a new instance's value, so that a load that fails can start the
// control afresh with this too. Three differ from a load's defaults: FocusRect false, ResizeMode
// 0 and the surface's colour, which the container gives a new control (button shadow).
void Tabrix::InitProperties() {
    DefaultBkColor = SysWindow;
    DefaultHeight = 21;
    DefaultWidth = 60;
    Cols = 1;
    Rows = 1;
    FirstCol = 0;
    FirstRow = 0;
    FixedCols = 0;
    FixedRows = 0;
    BorderStyle = 0;
    Font = container_->AmbientFont();
    Picture = nullptr;
    PictureMode = 0;
    ScrollTrack = 0;
    GridLines = 0;
    FocusRect = VARIANT_FALSE;
    UseMask = 0;
    MaskColor = 0;
    ShowSplit = VARIANT_FALSE;
    ResizeMode = 0;
    SizingRows = VARIANT_FALSE;
    SelectMode = 0;
    Redraw = VARIANT_TRUE;
    GridLineWidth = 1;
    ResetGridStorage();
}

void Tabrix::TakeFont(CellFormat& format, IFont& font) {
    std::string name;
    VARIANT_BOOL bold = 0, italic = 0, underline = 0, strike = 0;
    CY size{};
    font.get_Name(&name);
    font.get_Bold(&bold);
    font.get_Italic(&italic);
    font.get_Underline(&underline);
    font.get_Strikethrough(&strike);
    font.get_Size(&size);
    format.FontName = name;
    format.FontBold = bold;
    format.FontItalic = italic;
    format.FontUnderline = underline;
    format.FontStrikeThrough = strike;
    // Whole points, halves to the even number (8.25 gives 8, 10.5 gives 10, 11.5 gives 12).
    format.FontSize = Variant::Currency(size).ToI2();
}

void Tabrix::ResetGridStorage() {
    CellFormat defaults = *DefaultFormat;
    defaults.BackColor = DefaultBkColor;
    defaults.ForeColor = SysWindowText;
    if (Font) TakeFont(defaults, *Font);
    DefaultFormat = Formats.Intern(defaults);
    const FormatRef header = HeaderFormat();
    Layout.FrozenColsWidth = 0;
    Layout.FixedRowsHeight = 0;

    ColRecords = ColArray(-FixedCols, Cols - 1);
    RowRecords = RowArray(-FixedRows, Rows - 1);
    CellRecords = CellArray();
    // Every cell new: the default format, with the header look in header rows and columns.
    CellRecords.Reshape(-FixedRows, Rows - 1, -FixedCols, Cols - 1, [&](int r, int c, CellArray&) {
        return GridCell(r < 0 || c < 0 ? header : DefaultFormat);
    });

    for (int j = -FixedCols; j <= Cols - 1; ++j) {
        GridCol& col = ColRecords[j];
        col.ColWidth = DefaultWidth;
        col.LineColor = SysButtonFace;
        col.ColOrder = static_cast<short>(j);
        if (j < 0) Layout.FrozenColsWidth = Add16(Layout.FrozenColsWidth, DefaultWidth);
    }
    for (int i = -FixedRows; i <= Rows - 1; ++i) {
        GridRow& row = RowRecords[i];
        row.RowHeight = DefaultHeight;
        row.LineColor = SysButtonFace;
        if (i < 0) Layout.FixedRowsHeight = Add16(Layout.FixedRowsHeight, DefaultHeight);
    }
    Layout.FixedColsWidth = Layout.FrozenColsWidth;
    Paint.PaintCacheRow = Paint.PaintCacheCol = NoCell;
    Spans.SpansMade = false;
    Pointer.HoverRow = Pointer.HoverCol = NoCell;
}

void Tabrix::Show() {
    if (scrH->Visible() && ShowSplit) picSplitCol->SetVisible(true);
}

void Tabrix::Terminate() {
    Font = nullptr;
    Picture = nullptr;
    Selection.SelectedRows.Clear();
    Selection.SelectedCols.Clear();
    Timer1->SetEnabled(false);
    Timer1->SetInterval(0);
}

void Tabrix::NotifyChanged(std::string_view property) {
    container_->PropertyChanged(property);
}

} // namespace tabrix
