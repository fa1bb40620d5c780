// The grid control. One class: its records, its state (declared in the order the design
// fixes), its automation members (declared by the generated member list) and its private
// operations, each subsystem folder defining its own part:
//
//   core/    lifecycle, dimensions, child windows, events, the automation object around it
//   model/   cell content and attributes, row and column setters, spans, structural edits
//   layout/  geometry, viewport and scroll bars, split columns, interactive sizing
//   render/  repaint pipeline, cell painter, background picture, geometry queries, fitting
//   input/   pointer, selection, current cell and keys, in-cell editing, combo list
//   sort/    multi-column sort
//   persist/ property persistence and the about box
//
// A host may call any member from inside an event handler, so no loop keeps a reference into
// the records across a raised event.
#pragma once

#include "control/core/records.h"
#include "tabrix/automation/font.h"
#include "tabrix/automation/keyed_list.h"
#include "tabrix/automation/picture.h"
#include "tabrix/automation/safearray.h"
#include "tabrix/automation/variant.h"
#include "tabrix/platform/container.h"
#include "tabrix/platform/gdi_types.h"
#include "tabrix/tabrix_interface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tabrix {

class ConnectionPoint;

// A pixel rectangle of four 32-bit values, right and bottom exclusive.
struct PixelRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

class Tabrix {
public:
    // events receives the control's events besides the container (the connection point of
    // the automation object); it may be null.
    explicit Tabrix(ConnectionPoint* events = nullptr);
    Tabrix(const Tabrix&) = delete;
    Tabrix& operator=(const Tabrix&) = delete;
    ~Tabrix();

    // --- The container's notifications.
    // Creates the child windows in the container; before Initialize.
    void Attach(IContainer& container);
    void Initialize();
    void InitProperties();
    void ReadProperties(IPropertyStore& store);
    void WriteProperties(IPropertyStore& store);
    void Resize();
    void Show();
    void Terminate();
    // Forgets the container (after Terminate); the child windows went with it.
    void Detach();
    bool Attached() const { return container_ != nullptr; }

    // --- Automation members (generated from the member list).
#include "tabrix_members.inc"

    // --- Record access by caller-supplied indices: Subscript out of range (error 9) outside
    // the grid, before anything changes.
    GridRow& RowAt(int row) {
        return RowRecords.At(row);
    }
    GridCol& ColAt(int col) {
        return ColRecords.At(col);
    }
    GridCell& CellAt(int row, int col) {
        return RowRecords.At(row).Cells.At(col);
    }

    // ===== State, in the order of the design's state table =====
    KeyedList<short> SelectedCols; // selected columns, keyed by the index's decimal text
    KeyedList<short> SelectedRows; // selected rows, keyed the same way
    short TwipsPerPixelX = 0;      // the screen's twips per pixel, taken at creation
    short TwipsPerPixelY = 0;
    short ViewHeight = 0; // pixels left for cells: client area less the bars shown
    short ViewWidth = 0;
    ColArray ColRecords;                           // -FixedCols .. Cols-1
    RowArray RowRecords;                           // -FixedRows .. Rows-1, each with its cells
    CellFormat DefaultFormat;                      // template for new cells
    VARIANT_BOOL HasPercentWidths = VARIANT_FALSE; // some column has a ColWidthPercent
    OLE_COLOR DefaultBkColor = 0;                  // background of new scrolling cells
    short DefaultHeight = 0;                       // size of new rows and columns
    short DefaultWidth = 0;
    ComPtr<IFont> Font;           // the control font; new cells copy face, size and styles
    std::int32_t BorderStyle = 0; // tbBorderStyleEnum
    short Cols = 0;
    short Rows = 0;
    short FixedCols = 0;
    short FixedRows = 0;
    short CurrentCol = NoCell; // the current cell as set
    short CurrentRow = NoCell;
    short FocusCol = NoCell; // the current cell resolved to its span's parent
    short FocusRow = NoCell;
    short FirstCol = 0; // first scrolling column shown after the split columns
    short FirstRow = 0; // first scrolling row shown
    short LastCol = 0;  // last scrolling column and row shown completely
    short LastRow = 0;
    ComPtr<IPicture> Picture; // background picture
    std::int32_t UseMask = 0; // tbMaskModeEnum
    OLE_COLOR MaskColor = 0;
    std::string TypeAheadText;    // the combo editor's typed prefix
    std::int32_t PictureMode = 0; // tbPictureModeEnum
    std::int32_t ScrollTrack = 0; // tbCellsEnum
    std::int32_t GridLines = 0;   // tbCellsEnum
    VARIANT_BOOL FocusRect = VARIANT_FALSE;
    short SplitCols = 0; // scrolling columns frozen at the left
    VARIANT_BOOL ShowSplit = VARIANT_FALSE;
    std::int32_t ResizeMode = 0;                   // tbCellsEnum
    std::int32_t SelectMode = 0;                   // tbCellsEnum
    VARIANT_BOOL RowResizeDefault = VARIANT_FALSE; // resize flags of created or shown rows
    VARIANT_BOOL ColResizeDefault = VARIANT_FALSE; // and columns, from ResizeMode
    VARIANT_BOOL SizingRows = VARIANT_FALSE;
    VARIANT_BOOL Redraw = VARIANT_FALSE; // painting enabled
    std::int32_t DefaultTextAlign = 0;   // text flags added to every cell's own
    std::int32_t CustomhWnd = 0;         // the host's custom editor window
    short GridLineWidth = 0;
    short PaintLimitCol = 0;     // LastCol + 1 and LastRow + 1: the highest partly
    short PaintLimitRow = 0;     // visible column and row the visible-cell test accepts
    PixelRect PaintRect;         // the cell being painted
    PixelRect SpanRect;          // its whole span, in the off-screen bitmap's coordinates
    std::uint8_t PaintState = 0; // 0 normal, 1 pressed, 2 without the focus rectangle
    short PaintRow = 0;          // the cell DrawCell paints
    short PaintCol = 0;
    short PaintCacheRow = NoCell; // the last cell painted, whose position may be reused
    short PaintCacheCol = NoCell;
    short PaintedRight = 0;    // right and bottom edge of the last cell the last full
    short PaintedBottom = 0;   // repaint painted
    short FixedRowsHeight = 0; // sum of the header rows' heights
    short FrozenColsWidth = 0; // header columns and split columns 0 .. SplitCols-1
    short FixedColsWidth = 0;  // header columns
    short EditCol = 0;         // the cell being edited in place
    short EditRow = 0;
    short HoverRow = NoCell; // the cell under the pointer
    short HoverCol = NoCell;
    short HorzBarHeight = 0; // the horizontal bar's height and the vertical bar's
    short VertBarWidth = 0;  // width while shown, 0 while hidden

    // ===== Child windows, owned by the container =====
    IPictureBox* CPivot = nullptr;       // holds the keyboard focus; doubles as the bars' corner
    IFrame* fraEdit = nullptr;           // holds the in-cell editors
    ITextBox* txtTmp = nullptr;          // text editor
    IComboBox* cboTmp = nullptr;         // combo editor and owner of the combo list
    IPictureBox* picSplitMove = nullptr; // ghost bar while the split bar is dragged
    IPictureBox* picSplitCol = nullptr;  // the split bar
    IPictureBox* picSizerH = nullptr;    // ghost lines while a row or column is resized
    IPictureBox* picSizerV = nullptr;
    IScrollBar* scrV = nullptr;
    IScrollBar* scrH = nullptr;
    ITimer* Timer1 = nullptr;       // pointer polling, type-ahead reset
    IPictureBox* picFond = nullptr; // the prepared background picture
    IImage* imgPattern1 = nullptr;  // 8 x 8 checkerboard for dimming selected pictures

    // ===== Private operations shared between subsystems =====
    // core/
    void ResetGridStorage();
    void ResizeRowStorage();
    void ResizeColStorage();
    // model/
    void PaintCellIfVisible(short row, short col); // paints without refreshing the host
    // layout/ geometry
    short SumRowHeights(int first, int last); // 16-bit sums over the records; Overflow past 32767
    short SumColWidths(int first, int last);
    void ComputeFixedRowsHeight();
    void ComputeFrozenWidths();
    void RebuildFixedArea();
    void ResolvePercentWidths();
    void ApplyDefaultHeight(short height);
    // layout/ viewport
    void ScrollBarChanged(IScrollBar& bar);    // a bar's value changed
    void ScrollBarThumbMoved(IScrollBar& bar); // a bar's thumb is being dragged
    bool InLayout = false;       // UpdateLayout runs: a bar change leaves the repaint to its caller
    bool InScrollChange = false; // the change handling sets the bar's value itself
    void UpdateLayout();
    void UpdateLayoutKeepWidths();
    void ComputeViewArea();
    short ScrollRowMin();
    short ScrollRowMax();
    short ScrollColMin();
    short ScrollColMax();
    short FirstRowEndingAt(short last);
    short FirstColEndingAt(short last);
    // render/ paint pipeline and cell painter
    bool CellUsesBackground();
    void DrawMaskedPicture(HDC dest, short picW, short picH, HDC src, const PixelRect& rect, short x, short y);
    void RedrawGrid();
    void RedrawCell(short row, short col, std::uint8_t state);
    bool IsCellInView(short row, short col);
    bool ShowsFocusRect();
    void UpdateSplitBar();
    void ApplyBorderStyle();
    void DrawCell();
    // render/ background picture
    void UpdateBackground();

    IContainer& Container() {
        return *container_;
    }

private:
    void CreateChildWindows();
    // Raises an event to the connected sinks and the container. By-reference arguments are
    // read back by the caller after the call returns.
    void RaiseEvent(DISPID dispid, std::span<Variant> args);
    void NotifyChanged(std::string_view property);

    IContainer* container_ = nullptr;
    ConnectionPoint* events_ = nullptr;
};

} // namespace tabrix
