// One cell's content and format through late binding, the alignment and check-box rules, which
// puts repaint, the index guard, and the two control-wide defaults.
#include "control/control_fixture.h"
#include "control/model/repaint_probe.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using testing::ErrorOf;
using testing::HostedControl;

Variant I2(short v) {
    return Variant::I2(v);
}

// A 2 x 2 grid with one header row and one header column.
void SmallGrid(Tabrix& t) {
    t.put_Rows(2);
    t.put_Cols(2);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
}

TEST(CellAttributesTest, PutsReachTheirOwnCellAndFieldAndReadBack) {
    struct Case {
        const char* member;
        Variant value;
        const char* readBack; // as text
    };
    const Case cases[] = {
        {"Text", Variant::String("a&b"), "a&b"},
        {"Key", Variant::String("k1"), "k1"},
        {"CellBackColor", Variant::I4(0xFF), "255"},
        {"CellForeColor", Variant::I4(0xFF00), "65280"},
        {"CellFontName", Variant::String("DejaVu Serif"), "DejaVu Serif"},
        {"CellFontBold", Variant::Bool(true), "True"},
        {"CellFontItalic", Variant::Bool(true), "True"},
        {"CellFontUnderline", Variant::Bool(true), "True"},
        {"CellFontStrikeThrough", Variant::Bool(true), "True"},
        {"CellFontSize", I2(14), "14"},
        {"CellMode", Variant::I4(3), "3"},
        {"CellStyle", Variant::I4(1), "1"},
        {"CellPictureAlignment", Variant::I4(5), "5"},
        {"TextMarginLeft", I2(4), "4"},
        {"TextMarginRight", I2(6), "6"},
        // Vertical placement only works on single lines: the single-line flag (32) is added.
        {"TextAlignment", Variant::I4(4), "36"},      // tbTxtVCenter
        {"TextAlignment", Variant::I4(8 + 2), "42"},  // tbTxtBottom + tbTxtRight
        {"TextAlignment", Variant::I4(1 + 16), "17"}, // centre, word break: unchanged
        {"TextMarginLeft", I2(-3), "0"},              // a negative margin is ignored
        {"CheckEnable", Variant::Bool(false), "False"},
    };
    for (const Case& c : cases) {
        HostedControl host;
        SmallGrid(host.Control());
        host.Container().TakeNotified();
        // A header cell, to see that nothing is redirected or limited to scrolling cells.
        for (short row : {short{-1}, short{1}}) {
            const Variant before = host.Get(c.member, {I2(row), I2(0)});
            host.Put(c.member, {I2(row), I2(1), c.value});
            EXPECT_EQ(host.Get(c.member, {I2(row), I2(1)}).ToString(), c.readBack) << c.member;
            EXPECT_EQ(host.Get(c.member, {I2(row), I2(0)}), before) << c.member << ": neighbour changed";
        }
        EXPECT_TRUE(host.Container().TakeNotified().empty()) << c.member;
    }
}

TEST(CellAttributesTest, CheckEnableStoresItsNegation) {
    HostedControl host;
    Tabrix& t = host.Control();
    EXPECT_EQ(t.get_CheckEnable(0, 0), VARIANT_TRUE); // a new cell: CheckDisabled 0
    t.put_CheckEnable(0, 0, VARIANT_TRUE);
    EXPECT_EQ(t.CellAt(0, 0).CheckDisabled(), 0);
    t.put_CheckEnable(0, 0, VARIANT_FALSE);
    EXPECT_EQ(t.CellAt(0, 0).CheckDisabled(), -1);
    EXPECT_EQ(t.get_CheckEnable(0, 0), VARIANT_FALSE);
    t.put_CheckEnable(0, 0, VARIANT_TRUE);
    EXPECT_EQ(t.CellAt(0, 0).CheckDisabled(), 0);
}

TEST(CellAttributesTest, CellPictureTakesACountedReferenceOrNone) {
    HostedControl host;
    Tabrix& t = host.Control();
    ComPtr<IPictureDisp> none = t.get_CellPicture(0, 0);
    EXPECT_FALSE(none);
    host.Call("CellPicture", DISPATCH_PROPERTYPUTREF, {I2(0), I2(0), Variant::Dispatch(nullptr)});
    EXPECT_FALSE(t.CellAt(0, 0).Picture());
}

// A covered cell's members read and write the covered cell's own record, not its parent's.
TEST(CellAttributesTest, CoveredCellsAreNotRedirected) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_Cols(2);
    GridCell& covered = t.CellAt(0, 1);
    covered.SetCovered(VARIANT_TRUE);
    covered.SetParentColOffset(-1);
    t.CellAt(0, 0).SetColSpan(2);
    t.put_CellBackColor(0, 1, 0x123456);
    t.put_Text(0, 1, "own");
    EXPECT_EQ(t.CellAt(0, 1).Format->BackColor, 0x123456u);
    EXPECT_EQ(t.CellAt(0, 0).Format->BackColor, SysWindow);
    EXPECT_TRUE(t.CellAt(0, 0).Text().empty());
}

TEST(CellAttributesTest, IndicesOutsideTheGridAreSubscriptErrorsAndChangeNothing) {
    HostedControl host;
    Tabrix& t = host.Control();
    SmallGrid(t);
    host.Container().TakeRefreshCount();
    const short outside[][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {NoCell, NoCell}};
    for (const auto& at : outside) {
        EXPECT_EQ(ErrorOf([&] { host.Get("Text", {I2(at[0]), I2(at[1])}); }), Err::SubscriptOutOfRange);
        EXPECT_EQ(ErrorOf([&] {
                      host.Put("Text", {I2(at[0]), I2(at[1]), Variant::String("x")});
                  }),
                  Err::SubscriptOutOfRange);
        EXPECT_EQ(ErrorOf([&] { t.put_TextMarginLeft(at[0], at[1], -1); }), Err::SubscriptOutOfRange);
        EXPECT_EQ(ErrorOf([&] { t.put_CheckEnable(at[0], at[1], VARIANT_FALSE); }), Err::SubscriptOutOfRange);
        EXPECT_EQ(ErrorOf([&] { t.get_CellPicture(at[0], at[1]); }), Err::SubscriptOutOfRange);
    }
    EXPECT_EQ(host.Container().TakeRefreshCount(), 0);
}

// Sequences of puts on cell (0, 0) and the refreshes each causes: only a change repaints, with
// two exceptions, the picture (never compared) and an alignment that gains the single-line flag
// (compared before the flag is added, so it never equals the stored value).
TEST(CellAttributesTest, OnlyChangesRepaint) {
    struct Case {
        const char* member;
        std::vector<Variant> values;
        std::vector<int> refreshes;
    };
    const Case cases[] = {
        {"Text", {Variant::String("abc"), Variant::String("abc"), Variant::String("ABC")}, {1, 0, 1}},
        {"Key", {Variant::String("k"), Variant::String("other")}, {0, 0}},
        {"CellBackColor", {Variant::I4(0xFF), Variant::I4(0xFF)}, {1, 0}},
        {"CellForeColor", {Variant::I4(0xFF), Variant::I4(0xFF)}, {1, 0}},
        {"CellFontName", {Variant::String("DejaVu Serif"), Variant::String("dejavu serif")}, {1, 1}},
        {"CellFontBold", {Variant::Bool(true), Variant::Bool(true)}, {1, 0}},
        {"CellFontItalic", {Variant::Bool(true), Variant::Bool(true)}, {1, 0}},
        {"CellFontUnderline", {Variant::Bool(true), Variant::Bool(true)}, {1, 0}},
        {"CellFontStrikeThrough", {Variant::Bool(true), Variant::Bool(true)}, {1, 0}},
        {"CellFontSize", {I2(12), I2(12)}, {1, 0}},
        {"CellMode", {Variant::I4(1), Variant::I4(1)}, {1, 0}},
        {"CellStyle", {Variant::I4(3), Variant::I4(3)}, {1, 0}},
        {"CellPictureAlignment", {Variant::I4(4), Variant::I4(4)}, {1, 0}},
        {"TextAlignment", {Variant::I4(2), Variant::I4(2), Variant::I4(8), Variant::I4(8)}, {1, 0, 1, 1}},
        {"TextMarginLeft", {I2(3), I2(3), I2(-3)}, {1, 0, 0}},
        {"TextMarginRight", {I2(3), I2(3), I2(-3)}, {1, 0, 0}},
        {"CheckEnable", {Variant::Bool(true), Variant::Bool(false), Variant::Bool(false)}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        HostedControl host;
        TABRIX_SKIP_UNLESS_PAINTING(host);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            host.Put(c.member, {I2(0), I2(0), c.values[i]});
            EXPECT_EQ(host.Container().TakeRefreshCount(), c.refreshes[i]) << c.member << " put " << i;
        }
    }
    HostedControl host;
    TABRIX_SKIP_UNLESS_PAINTING(host);
    for (int i = 0; i < 2; ++i) {
        host.Call("CellPicture", DISPATCH_PROPERTYPUTREF, {I2(0), I2(0), Variant::Dispatch(nullptr)});
        EXPECT_EQ(host.Container().TakeRefreshCount(), 1) << "CellPicture put " << i;
    }
}

TEST(CellAttributesTest, DefaultBkColorShapesOnlyLaterCellsAndNotifiesOnChange) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_DefaultBkColor(SysWindow); // the current value
    EXPECT_TRUE(host.Container().TakeNotified().empty());
    t.put_DefaultBkColor(0x00FFEE);
    EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{"DefaultBkColor"});
    EXPECT_EQ(t.get_DefaultBkColor(), 0x00FFEEu);
    EXPECT_EQ(t.CellAt(0, 0).Format->BackColor, SysWindow);
    EXPECT_EQ(host.Container().TakeRefreshCount(), 0);
    t.put_Rows(0);
    t.put_Rows(1);
    EXPECT_EQ(t.CellAt(0, 0).Format->BackColor, 0x00FFEEu);
}

// The no-prefix flag 0x800 joins the stored value at every change and leaves the get; so the
// stored value never equals what a host puts, and the same put notifies again.
TEST(CellAttributesTest, DefaultTextAlignKeepsTheNoPrefixFlagToItself) {
    HostedControl host;
    Tabrix& t = host.Control();
    t.put_DefaultTextAlign(tbTxtDefault); // equals the initial 0
    EXPECT_TRUE(host.Container().TakeNotified().empty());
    for (int i = 0; i < 2; ++i) {
        host.Put("DefaultTextAlign", {Variant::I4(tbTxtCenter)});
        EXPECT_EQ(t.DefaultTextAlign, 0x801);
        EXPECT_EQ(host.Get("DefaultTextAlign").ToI4(), 1);
        EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{"DefaultTextAlign"});
    }
    EXPECT_EQ(host.Container().TakeRefreshCount(), 0);
}

} // namespace
} // namespace tabrix
