// The split bar as every full repaint places and draws it: a bar across the cells at the split
// boundary, or, without a split, a grip at the left end of the horizontal scroll bar. The repaint
// also cancels a split that no longer makes sense (no horizontal bar, or a boundary beyond the
// view).
#include "control/core/tabrix.h"
#include "control/render/translate_color.h"
#include "tabrix/automation/checked16.h"

#include <algorithm>
#include <initializer_list>

namespace tabrix {

namespace {

inline constexpr OLE_COLOR SysButtonHighlight = 0x80000014;

struct BarLine {
    OLE_COLOR Color;
    POINT From;
    std::initializer_list<POINT> To; // LineTo stops one pixel short of each point
};

void DrawBarLines(HDC dc, std::initializer_list<BarLine> lines) {
    for (const BarLine& line : lines) {
        const HPEN pen = CreatePen(PS_SOLID, 0, TranslateColor(line.Color));
        const HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, line.From.x, line.From.y, nullptr);
        for (const POINT& to : line.To)
            LineTo(dc, to.x, to.y);
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
}

} // namespace

void Tabrix::UpdateSplitBar() {
    if (!ShowSplit) {
        SplitCols = 0;
        return;
    }
    picSplitCol->SetVisible(false);
    const bool barShown = Layout.HorzBarHeight != 0;

    if (SplitCols > 0 && barShown) {
        const short last = static_cast<short>(std::min<int>(SplitCols, Cols) - 1);
        const short x = ViewCols().NearEdgeOf(last);
        const int left = ColRecords.At(last).ColWidth + x - 3;
        const int height = std::min(Paint.PaintedBottom, Layout.ViewHeight);
        picSplitCol->Move(left, 0, picSplitCol->Width(), height);
        picSplitCol->Cls();
        DrawBarLines(picSplitCol->hDC(), {{0x000000, {4, 0}, {{4, height}}},
                                          {SysButtonShadow, {3, 0}, {{3, height}}},
                                          {SysButtonHighlight, {1, 0}, {{1, height}}}});
    }

    if (picSplitCol->Left() > Layout.ViewWidth || !barShown) {
        SplitCols = 0;
        FirstCol = 0;
        scrH->SetMin(0);
        try {
            scrH->SetValue(0);
        } catch (const AutomationError&) {
        }
    }

    if (SplitCols == 0) {
        const int grip = picSplitCol->Width();
        const int top = scrH->Top();
        const int h = scrH->Height();
        picSplitCol->Move(0, top, grip, h);
        scrH->Move(grip, top, Layout.ViewWidth - grip, h);
        picSplitCol->Cls();
        DrawBarLines(picSplitCol->hDC(), {{0x000000, {4, 0}, {{4, h - 1}, {-1, h - 1}}},
                                          {SysButtonShadow, {3, 1}, {{3, h - 2}, {0, h - 2}}},
                                          {SysButtonHighlight, {2, 1}, {{1, 1}, {1, h - 2}}}});
        Layout.FrozenColsWidth = SumColWidths(-FixedCols, -1);
    }

    if (barShown) picSplitCol->SetVisible(true);
}

} // namespace tabrix
