// The background picture and the copies of the view into a host's device context.
//
//   background_bench --benchmark_repetitions=5
//
// BM_RedrawGrid_Picture repaints a 1280 x 720 view of 60 x 21 text cells with grid lines over a
// 90 x 60 background picture in tbPicCell mode, against BM_Floor_Picture, the same repaint of the
// same grid without a picture: each cell copies its piece of the tiling instead of filling its
// background, and nothing is tiled per repaint.
// BM_GetPictureGrid_Export copies the whole view into a memory device context of the host's
// through the early-bound interface, against BM_Floor_Export, one block transfer of that size
// between the same two contexts. BM_TilePaper_Export and BM_TileOnePixel_Export run the tiling
// of a 90 x 60 and of a 1 x 1 picture over the view, against the same floor.
#include "control/render/paint_fixture.h"
#include "ratio_reporter.h"
#include "text_grid.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tabrix {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

void FillGrid(Tabrix& t) {
    bench::FillGrid(t, 100, 40);
}

ComPtr<IPicture> Paper() {
    return testing::PictureOf(90, 60, [](int x, int y) { return (x + y) % 10 == 0 ? 0xE8E0D0u : 0xFAF4E4u; });
}

// One repaint, a function of its own so that callgrind can count its instructions alone:
// valgrind --tool=callgrind --toggle-collect='*RepaintOnce*' bench/background_bench
// --benchmark_filter=RedrawGrid_Picture --benchmark_min_time=0.01
[[gnu::noinline]] void RepaintOnce(Tabrix& t) {
    t.RedrawGrid();
}

void Redraw(benchmark::State& state, const ComPtr<IPicture>& picture) {
    testing::HostedControl host(Width, Height);
    Tabrix& t = host.Control();
    FillGrid(t);
    if (picture) {
        t.put_PictureMode(tbPicCell);
        t.putref_Picture(testing::AsCellPicture(picture));
    }
    t.RedrawGrid();
    for (auto _ : state)
        RepaintOnce(t);
}
void BM_Floor_Picture(benchmark::State& state) {
    Redraw(state, nullptr);
}
void BM_RedrawGrid_Picture(benchmark::State& state) {
    Redraw(state, Paper());
}
void BM_RedrawGridPlain_Picture(benchmark::State& state) {
    Redraw(state, testing::PictureOf(90, 60, [](int, int) { return 0xFAF4E4u; }));
}
BENCHMARK(BM_Floor_Picture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawGrid_Picture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawGridPlain_Picture)->Unit(benchmark::kMicrosecond);

// A host's memory device context of the view's size.
class HostDc {
public:
    HostDc() : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(Width, Height, 1, 32, nullptr)) {
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~HostDc() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Handle() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = 0;
};

void BM_Floor_Export(benchmark::State& state) {
    testing::HostedControl host(Width, Height);
    FillGrid(host.Control());
    const HDC surface = host.Container().hDC();
    HostDc dc;
    for (auto _ : state)
        BitBlt(dc.Handle(), 0, 0, Width, Height, surface, 0, 0, SRCCOPY);
}
void BM_GetPictureGrid_Export(benchmark::State& state) {
    testing::HostedControl host(Width, Height);
    FillGrid(host.Control());
    HostDc dc;
    _Tabrix& object = host.Object();
    short y = 0;
    short height = Height;
    for (auto _ : state)
        object.GetPictureGrid(0, &y, Width, &height, static_cast<std::int32_t>(dc.Handle()), SRCCOPY);
}
BENCHMARK(BM_Floor_Export)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetPictureGrid_Export)->Unit(benchmark::kMicrosecond);

void Tile(benchmark::State& state, const ComPtr<IPicture>& picture) {
    testing::HostedControl host(Width, Height);
    Tabrix& t = host.Control();
    FillGrid(t);
    t.putref_Picture(testing::AsCellPicture(picture));
    for (auto _ : state)
        t.UpdateBackground();
}
void BM_TilePaper_Export(benchmark::State& state) {
    Tile(state, Paper());
}
void BM_TileOnePixel_Export(benchmark::State& state) {
    Tile(state, testing::PictureOf(1, 1, [](int, int) { return 0xFAF4E4u; }));
}
BENCHMARK(BM_TilePaper_Export)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileOnePixel_Export)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tabrix

int main(int argc, char** argv) {
    return tabrix::bench::RunWithFloor(argc, argv, "BM_Floor_Picture");
}
