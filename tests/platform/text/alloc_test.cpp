// Once its font and glyphs are cached, drawing a short cell text allocates nothing. Counts
// every operator new in this executable while a call runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/text/text_fixture.h"

namespace {
std::atomic<bool> Counting{false};
std::atomic<std::size_t> Allocations{0};

// Out of line, so that the compiler does not pair a free() with an inlined operator new.
[[gnu::noinline]] void Release(void* block) noexcept { std::free(block); }
} // namespace

void* operator new(std::size_t size) {
    if (Counting.load(std::memory_order_relaxed)) Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }

namespace tabrix::text::testing {
namespace {

TEST(TextAllocation, WarmCellTextAllocatesNothing) {
    const LOGFONTA logical = MakeFont("DejaVu Sans", -11, FW_BOLD);
    TestCanvas canvas(60, 21);
    const auto cell = [&] {
        const RealizedFont& font = Realize(logical);
        RECT rect{4, 2, 56, 19};
        DrawText(font, "Cell 123", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, TextPaint{}, &canvas.Get());
        RECT measure{0, 0, 52, 0};
        DrawText(font, "Cell 123 and more", measure, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK, TextPaint{}, nullptr);
        Extent(font, "Cell 123");
        Metrics(font);
    };
    cell(); // realises the font and its glyphs, sizes the scratch buffers
    Allocations = 0;
    Counting = true;
    for (int i = 0; i < 10; ++i) cell();
    Counting = false;
    EXPECT_EQ(Allocations.load(), 0u);
    EXPECT_GT(canvas.InkBox().right, 0);
}

} // namespace
} // namespace tabrix::text::testing
