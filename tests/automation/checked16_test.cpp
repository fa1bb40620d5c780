/*
 * Pins the checked 16-bit arithmetic at both ends of its range. One test lists results that still
 * fit, the other takes inputs just or far outside and expects an AutomationError carrying the
 * overflow number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tabrix/automation/checked16.h"

namespace tabrix {
namespace {

TEST(Checked16Test, ResultsAtTheEdges) {
    EXPECT_EQ(Add16(32766, 1), 32767);
    EXPECT_EQ(Add16(-32767, -1), -32768);
    EXPECT_EQ(Sub16(-32767, 1), -32768);
    EXPECT_EQ(Sub16(0, 32767), -32767);
    EXPECT_EQ(Mul16(-128, 256), -32768);
    EXPECT_EQ(Mul16(181, 181), 32761);
    EXPECT_EQ(Neg16(-32767), 32767);
    EXPECT_EQ(Narrow16(std::int32_t{-32768}), -32768);
    EXPECT_EQ(Narrow16(std::int64_t{32767}), 32767);
    // Halves round to the even neighbour, and the range applies to the rounded value: -32768.5
    // becomes -32768 and fits, while 32767.5 would become 32768 and overflows in the next test.
    EXPECT_EQ(Narrow16(2.5), 2);
    EXPECT_EQ(Narrow16(3.5), 4);
    EXPECT_EQ(Narrow16(-2.5), -2);
    EXPECT_EQ(Narrow16(32767.4), 32767);
    EXPECT_EQ(Narrow16(-32768.5), -32768);
}

TEST(Checked16Test, OverflowRaisesErrorSix) {
    // The shift to 2^40 matters because its low 16 bits are zero: a check made after truncation
    // would see a harmless 0.
    const std::function<void()> overflows[] = {
        [] { Add16(32767, 1); },
        [] { Add16(-32768, -1); },
        [] { Sub16(-32768, 1); },
        [] { Sub16(0, -32768); },
        [] { Mul16(256, 128); },
        [] { Mul16(-32768, -1); },
        [] { Neg16(-32768); },
        [] { Narrow16(std::int32_t{32768}); },
        [] { Narrow16(std::int32_t{-32769}); },
        [] { Narrow16(std::int64_t{1} << 40); },
        [] { Narrow16(32767.5); },
        [] { Narrow16(-32769.0); },
        [] { Narrow16(std::nan("")); },
        [] { Narrow16(HUGE_VAL); },
    };
    for (std::size_t i = 0; i < std::size(overflows); ++i) {
        try {
            overflows[i]();
            // Reached only when the call did not throw; the loop still goes on to the remaining
            // cases.
            ADD_FAILURE() << "case " << i;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), Err::Overflow) << "case " << i;
        }
    }
}

} // namespace
} // namespace tabrix
