// The pool's shortcut for a change it made last: it must give what interning the changed format
// gives, and never a format for a change that differs in the format, field or value it started
// from.
#include "control/core/format_pool.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

TEST(FormatPoolTest, ARepeatedChangeFindsTheHeldFormatAndNoOtherChangeIsTakenForIt) {
    FormatPool pool;
    CellFormat boldValue;
    boldValue.FontBold = VARIANT_TRUE;
    const FormatRef plain = pool.Intern(CellFormat{});
    const FormatRef bold = pool.Intern(boldValue);
    const FormatRef red = pool.With(plain, &CellFormat::BackColor, 255u);

    EXPECT_TRUE(pool.With(plain, &CellFormat::BackColor, 255u).SameNode(red));
    CellFormat redValue;
    redValue.BackColor = 255;
    EXPECT_TRUE(pool.Intern(redValue).SameNode(red));

    // Each differs from the remembered change in one part of it.
    const FormatRef fore = pool.With(plain, &CellFormat::ForeColor, 255u);
    EXPECT_EQ(fore->ForeColor, 255u);
    EXPECT_EQ(fore->BackColor, 0u);
    const FormatRef blue = pool.With(plain, &CellFormat::BackColor, 0xFF0000u);
    EXPECT_EQ(blue->BackColor, 0xFF0000u);
    const FormatRef boldRed = pool.With(bold, &CellFormat::BackColor, 255u);
    EXPECT_EQ(boldRed->BackColor, 255u);
    EXPECT_EQ(boldRed->FontBold, VARIANT_TRUE);
    EXPECT_EQ(pool.Size(), 6u);
}

// Formats let go free their nodes, and the next ones may be made at the same addresses: a change
// remembered from a freed format must not answer for the new one there.
TEST(FormatPoolTest, AChangeFromAFormatThatWentIsNotTakenForItsSuccessor) {
    CellFormat first;
    first.CellStyle = 1;
    CellFormat second;
    second.FontItalic = VARIANT_TRUE;
    // Which of the two new formats takes the address of the old one is the allocator's choice:
    // each is changed first in a run of its own.
    for (int changedFirst = 0; changedFirst < 2; ++changedFirst) {
        FormatPool pool;
        FormatRef from = pool.Intern(CellFormat{});
        FormatRef to = pool.With(from, &CellFormat::BackColor, 255u);
        from = {};
        to = {};
        ASSERT_EQ(pool.Size(), 0u);
        const FormatRef successors[] = {pool.Intern(first), pool.Intern(second)};
        const FormatRef& successor = successors[changedFirst];
        const FormatRef changed = pool.With(successor, &CellFormat::BackColor, 255u);
        CellFormat expected = *successor;
        expected.BackColor = 255;
        EXPECT_EQ(*changed, expected) << "successor " << changedFirst;
    }
}

} // namespace
} // namespace tabrix
