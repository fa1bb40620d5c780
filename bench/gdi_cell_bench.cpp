// Painting one 60 x 21 cell as the cell painter does it: a memory context and a compatible
// bitmap, a background fill, a font created for the cell, an 8-character text, the two grid
// lines with their own pens, one block transfer to the back-buffer, everything deleted again.
// The floor is the part no painter can avoid: filling a cell and copying it to the surface,
// with context and bitmap kept. The program prints each benchmark as a multiple of the floor.
#include "ratio_reporter.h"
#include "tabrix/platform/gdi.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace tabrix;

constexpr int CellWidth = 60;
constexpr int CellHeight = 21;
constexpr int SurfaceWidth = 800;
constexpr int SurfaceHeight = 600;

// The back-buffer: a colour context the size of a view.
class Surface {
public:
    Surface() : dc_(CreateCompatibleDC(0)), bitmap_(CreateCompatibleBitmap(0, SurfaceWidth, SurfaceHeight)) {
        previous_ = SelectObject(dc_, bitmap_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = 0;
};

// Cells go along a row of the surface, as the repaint loop walks them.
int CellX(std::int64_t i) {
    return static_cast<int>(i % (SurfaceWidth / CellWidth)) * CellWidth;
}

void CellFloor(benchmark::State& state) {
    Surface surface;
    const HDC cell = CreateCompatibleDC(surface.dc());
    const HBITMAP bitmap = CreateCompatibleBitmap(surface.dc(), CellWidth, CellHeight);
    const HGDIOBJ oldBitmap = SelectObject(cell, bitmap);
    const HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    const RECT rect{0, 0, CellWidth, CellHeight};
    std::int64_t i = 0;
    for (auto _ : state) {
        FillRect(cell, &rect, brush);
        BitBlt(surface.dc(), CellX(i++), 21, CellWidth, CellHeight, cell, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    SelectObject(cell, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(cell);
}
BENCHMARK(CellFloor);

// The whole sequence; with `withText` false the font is still created and selected but no text
// is drawn, which separates the drawing layer's share from the text engine's.
void PaintCells(benchmark::State& state, bool withText) {
    Surface surface;
    const GdiObjectCounts before = GdiLiveObjects();
    std::int64_t i = 0;
    for (auto _ : state) {
        const HDC cell = CreateCompatibleDC(surface.dc());
        const HBITMAP bitmap = CreateCompatibleBitmap(surface.dc(), CellWidth, CellHeight);
        const HGDIOBJ oldBitmap = SelectObject(cell, bitmap);

        RECT span{0, 0, CellWidth, CellHeight};
        const HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
        FillRect(cell, &span, brush);
        DeleteObject(brush);

        const HFONT font =
            CreateFontA(MulDiv(-20, 8, 15), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        const HGDIOBJ oldFont = SelectObject(cell, font);
        SetTextColor(cell, RGB(0, 0, 0));
        SetBkMode(cell, TRANSPARENT);
        RECT text{4, 2, CellWidth - 4, CellHeight - 2};
        if (withText) DrawTextA(cell, "Cell 123", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(cell, oldFont);
        DeleteObject(font);

        const HPEN rowPen = CreatePen(PS_SOLID, 1, RGB(0xC0, 0xC0, 0xC0));
        const HGDIOBJ oldPen = SelectObject(cell, rowPen);
        MoveToEx(cell, 0, CellHeight - 1, nullptr);
        LineTo(cell, CellWidth, CellHeight - 1);
        const HPEN colPen = CreatePen(PS_SOLID, 1, RGB(0xC0, 0xC0, 0xC0));
        SelectObject(cell, colPen);
        DeleteObject(rowPen);
        MoveToEx(cell, CellWidth - 1, 0, nullptr);
        LineTo(cell, CellWidth - 1, CellHeight);
        SelectObject(cell, oldPen);
        DeleteObject(colPen);

        BitBlt(surface.dc(), CellX(i++), 21, CellWidth, CellHeight, cell, 0, 0, SRCCOPY);
        SelectObject(cell, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(cell);
        benchmark::ClobberMemory();
    }
    if (GdiLiveObjects() != before) state.SkipWithError("objects left behind");
}

void CellSequence(benchmark::State& state) {
    PaintCells(state, true);
}
BENCHMARK(CellSequence);

void CellSequenceWithoutText(benchmark::State& state) {
    PaintCells(state, false);
}
BENCHMARK(CellSequenceWithoutText);

} // namespace

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "CellFloor", "target for CellSequence: 4 or less");
}
