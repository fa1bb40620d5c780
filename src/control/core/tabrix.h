// The grid control. One class: its records and its own state (declared in the order the design
// fixes), each subsystem's working fields in a struct declared in that subsystem's folder, its
// automation members (declared by the generated member list, grouped by subsystem) and its
// private operations, each subsystem folder defining its own part:
//
//   core/    lifecycle, dimensions, child windows, events, the automation object around it
//   model/   cell content and attributes, row and column setters, spans, structural edits
//   layout/  geometry, the walk of the view, viewport and scroll bars, split columns, sizing
//   render/  repaint pipeline, cell painter, background picture, geometry queries, fitting
//   input/   pointer, selection, current cell and keys
//   edit/    in-cell editing, combo list
//   sort/    multi-column sort
//   persist/ property persistence and the about box
//
// A host may call any member from inside an event handler, so no loop keeps a reference into
// the records across a raised event.
#pragma once

#include "control/core/records.h"
#include "control/edit/edit_state.h"
#include "control/input/current_cell_state.h"
#include "control/input/pointer_state.h"
#include "control/input/selection_state.h"
#include "control/layout/layout_state.h"
#include "control/layout/sizing_state.h"
#include "control/layout/view_walk.h"
#include "control/model/span_state.h"
#include "control/render/paint_state.h"
#include "tabrix/automation/font.h"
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
        return CellRecords.At(row, col);
    }
    // One format field of a cell changed, the cell pointed at the held result.
    template <class T>
    void SetFormatField(GridCell& cell, T CellFormat::*field, const std::type_identity_t<T>& value) {
        cell.Format = Formats.With(cell.Format, field, value);
    }

    // ===== The control's own state: properties, dimensions, records, in the order of the
    // design's state table =====
    short TwipsPerPixelX = 0; // the screen's twips per pixel, taken at creation
    short TwipsPerPixelY = 0;
    FormatPool Formats;           // every cell format held once; outlives the references below
    ColArray ColRecords;          // -FixedCols .. Cols-1
    RowArray RowRecords;          // -FixedRows .. Rows-1
    CellArray CellRecords;        // the cells of every row and column, indexed the same way
    FormatRef DefaultFormat;      // template for new cells
    OLE_COLOR DefaultBkColor = 0; // background of new scrolling cells
    short DefaultHeight = 0;      // size of new rows and columns
    short DefaultWidth = 0;
    ComPtr<IFont> Font;           // the control font; new cells copy face, size and styles
    std::int32_t BorderStyle = 0; // tbBorderStyleEnum
    short Cols = 0;
    short Rows = 0;
    short FixedCols = 0;
    short FixedRows = 0;
    short CurrentCol = NoCell; // the current cell as set
    short CurrentRow = NoCell;
    short FirstCol = 0; // first scrolling column shown after the split columns
    short FirstRow = 0; // first scrolling row shown
    short LastCol = 0;  // last scrolling column and row shown completely
    short LastRow = 0;
    ComPtr<IPicture> Picture; // background picture
    std::int32_t UseMask = 0; // tbMaskModeEnum
    OLE_COLOR MaskColor = 0;
    std::int32_t PictureMode = 0; // tbPictureModeEnum
    std::int32_t ScrollTrack = 0; // tbCellsEnum
    std::int32_t GridLines = 0;   // tbCellsEnum
    VARIANT_BOOL FocusRect = VARIANT_FALSE;
    short SplitCols = 0; // scrolling columns frozen at the left
    VARIANT_BOOL ShowSplit = VARIANT_FALSE;
    std::int32_t ResizeMode = 0; // tbCellsEnum
    std::int32_t SelectMode = 0; // tbCellsEnum
    VARIANT_BOOL SizingRows = VARIANT_FALSE;
    VARIANT_BOOL Redraw = VARIANT_FALSE; // painting enabled
    std::int32_t DefaultTextAlign = 0;   // text flags added to every cell's own
    std::int32_t CustomhWnd = 0;         // the host's custom editor window
    short GridLineWidth = 0;

    // ===== Working fields, by the subsystem that keeps them =====
    LayoutState Layout;       // layout/: the view's room, the zone sums, the bars
    ScrollState Scrolling;    // layout/: re-entry guards of the scroll bars' handling
    SizingState Sizing;       // layout/: resizing rows and columns with the mouse
    RenderState Paint;        // render/: the cell being painted, what the last repaint left
    PointerState Pointer;     // input/: the cell under the pointer
    CurrentCellState Current; // input/: the current cell resolved to its span
    SelectionState Selection; // input/: the selected rows and columns
    EditState Edit;           // edit/: the cell being edited
    SpanState Spans;          // model/: whether any span was set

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
    void GrowRowStorage(int oldLast, int newLast);
    void ReleaseRowFormats(int first);
    void GrowColStorage(int oldLast, int newLast);
    FormatRef HeaderFormat(); // DefaultFormat with the header look, held
    // The font's face, styles and size in whole points, into a format.
    static void TakeFont(CellFormat& format, IFont& font);
    // model/
    void PaintCellIfVisible(short row, short col); // paints without refreshing the host
    // model/ merged cells
    void MarkSpan(short row, short col, bool on);
    void PutSpan(bool alongRows, short row, short col, short value); // RowSpan or ColSpan put
    void DissolveSpan(int row, int col); // the block of the parent (row, col) becomes single cells
    // Every block whose rows (alongRows) or columns do not all land next to each other, in order,
    // under map (old index -> new index, or Gone), is dissolved; the caller then moves the records.
    template <class Map>
    void DissolveCutBlocks(bool alongRows, Map map);
    // After the grid lost rows or columns: covered cells whose parent is gone, or no longer covers
    // them, stand alone, and spans are cut back to the grid.
    void RepairSpans();
    // model/ structural edits
    void MoveSelectionEntry(SelectionList& list, short oldIndex, short newIndex);
    void ResolveFocus(); // FocusRow, FocusCol := the parent of the current cell, when it has one
    // layout/ geometry
    short SumRowHeights(int first, int last); // 16-bit sums over the records; Overflow past 32767
    short SumColWidths(int first, int last);
    void ComputeFixedRowsHeight();
    void ComputeFrozenWidths();
    void RebuildFixedArea();
    void ResolvePercentWidths();
    void ApplyDefaultHeight(short height);
    // layout/ the walk of the view in layout order
    LayoutAxis RowAxis() const {
        return {-FixedRows, 0, FirstRow, Rows - 1};
    }
    LayoutAxis ColAxis() const {
        return {-FixedCols, SplitCols, FirstCol, Cols - 1};
    }
    RowWalk ViewRows(short origin = 0) const {
        return RowWalk(RowAxis(), RowHeights{&RowRecords}, origin);
    }
    ColWalk ViewCols(short origin = 0) const {
        return ColWalk(ColAxis(), ColWidths{&ColRecords}, origin);
    }
    // layout/ viewport
    void ScrollBarChanged(IScrollBar& bar);    // a bar's value changed
    void ScrollBarThumbMoved(IScrollBar& bar); // a bar's thumb is being dragged
    short ClampFirstRow(int row) const;        // into 0 .. Rows-1, and 0 without rows
    short ClampFirstCol(int col) const;        // into SplitCols .. Cols-1, and SplitCols without columns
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
    void DrawMaskedPicture(HDC dest, short picW, short picH, HDC src, const PixelRect& rect, short x,
                           short y);
    void RedrawGrid();
    void RedrawCell(short row, short col, std::uint8_t state);
    bool IsCellInView(short row, short col);
    bool IsRowInView(short row); // some cell of the row may be in view
    bool IsColInView(short col);
    bool ShowsFocusRect();
    void UpdateSplitBar();
    void ApplyBorderStyle();
    void DrawCell();
    // render/ background picture
    void UpdateBackground();
    // render/ geometry queries: the top-left corner of a cell on the surface, in pixels
    void GetCellPosition(short row, short col, short& x, short& y);
    // layout/ split columns: the drag of the split bar, positions in twips relative to the bar
    void SplitBarPressed(short button, float x);
    void SplitBarMoved(float x);
    void SplitBarReleased(short button, float x);
    short SplitBarPixel(float x); // a bar position in pixels of the control
    // layout/ sizing rows and columns with the mouse
    void ApplyResizeMode();
    void SizingPress(float x, float y);
    void SizingMove(short x, short y, short button);
    void SizingRelease();
    // A ghost line shows the inverted colours of the back-buffer beneath it; refreshes it.
    void PaintGhostLine(IPictureBox& line);
    // input/ the pointer: the cell under a point of the client area, the notifications
    bool HitTest(short x, short y, short& row, short& col, short& edgeRow, short& edgeCol);
    void PointerPressed(short button, short shift, float x, float y);
    void PointerMoved(short button, short shift, float x, float y);
    void PointerReleased(short button, short shift, float x, float y);
    void Clicked();
    void DoubleClicked();
    void PointerOverEditor(); // over fraEdit or txtTmp
    void TimerTicked();
    void PaintPressedCell(std::uint8_t state); // the pressed cell in that look, if in view; refreshes
    // input/ selection
    void SelectByMouse(short row, short col, short shift);
    void SelectRowsByMouse(short row, short col, short shift);
    void SelectColsByMouse(short row, short col, short shift);
    short ToggleRowSpan(short row, short col, bool force); // the last row handled
    short ToggleColSpan(short row, short col, bool force); // the last column handled
    void ClearSelection(bool cols, bool rows);
    void PaintRowIfVisible(short row); // every cell of it, without refreshing the host
    void PaintColIfVisible(short col);
    // input/ the current cell and the keys
    void PutCurrent(bool alongRows, short index); // CurrentRow or CurrentCol put
    void ScrollCellIntoView(short row, short col);
    void NavigateByKey(short keyCode, short shift);
    void FindNeighbourCell(short direction, short& row, short& col);
    void KeyWentDown(short& keyCode, short& shift); // on the control's window or CPivot
    void KeyPressed(short& keyAscii);
    void KeyWentUp(short& keyCode, short& shift);
    void PivotGotFocus();
    void FocusLost();
    // The span parent of a cell of the grid.
    short ParentRowOf(short row, short col) {
        return static_cast<short>(row + CellRecords(row, col).ParentRowOffset());
    }
    short ParentColOf(short row, short col) {
        return static_cast<short>(col + CellRecords(row, col).ParentColOffset());
    }
    // Whether (row, col) is a cell of the grid now; a host's handler may have shrunk the grid
    // under an index the control keeps.
    bool IsGridCell(int row, int col) const {
        return row >= -FixedRows && row <= Rows - 1 && col >= -FixedCols && col <= Cols - 1;
    }
    // The CellMode of a cell of the grid, -1 for an index outside it.
    std::int32_t CellModeAt(short row, short col) {
        return IsGridCell(row, col) ? CellRecords(row, col).Format->CellMode : -1;
    }
    // edit/ opening and closing the editors
    void OpenEditor(short row, short col);
    // The combo's first text from the cell, or the cell's from the combo; whether the cell's
    // text changed.
    void FillComboFromCell(short row, short col, bool listOnly);
    void OpenCustomEditor(short row, short col, const PixelRect& cell, const CellFormat& format);
    // Gives the grid the focus that a hidden editor left on fraEdit.
    void KeysToGridIfStranded();
    void ToggleCheckCell(short row, short col);
    // Hides the editor frame and the host's custom editor window; the keyboard focus an editor
    // held goes to the grid.
    void HideEditorWindows();
    // CustomhWnd when it names a window the control may move, hide and focus; 0 otherwise.
    HWND HostEditorWindow();
    bool EditorHoldsFocus(); // the focus is in fraEdit or the host's editor window
    // edit/ what the editors write into the cell (EditRow, EditCol)
    bool EditCellExists();
    void StoreEditedText(const std::string& text, bool keyOfItem);
    // edit/ the editors' notifications
    void TextBoxTextChanged();
    void TextBoxKeyWentDown(short& keyCode, short& shift);
    void EditFrameClicked();
    void ComboTextChanged();
    void ComboItemChosen();
    void ComboGotFocus();
    void ComboKeyWentDown(short& keyCode, short& shift);
    void ComboKeyPressed(short& keyAscii);
    void TypeAhead(short& keyAscii);
    // edit/ the combo list: Subscript out of range for an index outside it
    void CheckComboItem(short index);
    // persist/ the grid rebuilt from the loaded properties and defaults
    void RebuildAfterLoad();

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
