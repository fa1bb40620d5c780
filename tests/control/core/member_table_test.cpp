// The automation surface as hosts see it: the member table against the interface's published
// list, late binding round trips, the event connection point and the component entry points.
#include "control/control_fixture.h"
#include "control/core/tabrix_object.h"
#include "tabrix/automation/class_factory.h"
#include "tabrix/platform/registry.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

// One accessor or method of the interface. A property that can be both read and written takes two
// entries with the same name, so a name alone does not identify an entry; its place in the list
// does.
struct Expected {
    const char* Name;
    const char* Kind;
};

// The interface's published order: properties with each get before its put or putref, then
// the methods.
const Expected ExpectedMembers[] = {
    {"BackColor", "get"},
    {"BackColor", "put"},
    {"BorderStyle", "get"},
    {"BorderStyle", "put"},
    {"CellBackColor", "get"},
    {"CellBackColor", "put"},
    {"CellForeColor", "get"},
    {"CellForeColor", "put"},
    {"CellFontBold", "get"},
    {"CellFontBold", "put"},
    {"CellFontItalic", "get"},
    {"CellFontItalic", "put"},
    {"CellFontName", "get"},
    {"CellFontName", "put"},
    {"CellFontUnderline", "get"},
    {"CellFontUnderline", "put"},
    {"CellFontSize", "get"},
    {"CellFontSize", "put"},
    {"CellFontStrikeThrough", "get"},
    {"CellFontStrikeThrough", "put"},
    {"CellMode", "get"},
    {"CellMode", "put"},
    {"CellPicture", "get"},
    {"CellPicture", "putref"},
    {"CellPictureAlignment", "get"},
    {"CellPictureAlignment", "put"},
    {"CellStyle", "get"},
    {"CellStyle", "put"},
    {"CheckEnable", "get"},
    {"CheckEnable", "put"},
    {"ColBackColor", "put"},
    {"ColForeColor", "put"},
    {"ColLineColor", "put"},
    {"ColMode", "put"},
    {"ColOrder", "get"},
    {"ColResize", "get"},
    {"ColResize", "put"},
    {"Cols", "get"},
    {"Cols", "put"},
    {"ColSelected", "get"},
    {"ColSelected", "put"},
    {"ColSpan", "get"},
    {"ColSpan", "put"},
    {"ColStyle", "put"},
    {"ColWidth", "get"},
    {"ColWidth", "put"},
    {"ColWidthPercent", "get"},
    {"ColWidthPercent", "put"},
    {"CurrentCol", "get"},
    {"CurrentCol", "put"},
    {"CurrentRow", "get"},
    {"CurrentRow", "put"},
    {"CustomhWnd", "put"},
    {"DefaultBkColor", "get"},
    {"DefaultBkColor", "put"},
    {"DefaultHeight", "get"},
    {"DefaultHeight", "put"},
    {"DefaultTextAlign", "get"},
    {"DefaultTextAlign", "put"},
    {"DefaultWidth", "get"},
    {"DefaultWidth", "put"},
    {"FirstCol", "get"},
    {"FirstCol", "put"},
    {"FirstRow", "get"},
    {"FirstRow", "put"},
    {"FixedCols", "get"},
    {"FixedCols", "put"},
    {"FixedRows", "get"},
    {"FixedRows", "put"},
    {"FocusRect", "get"},
    {"FocusRect", "put"},
    {"Font", "get"},
    {"Font", "putref"},
    {"GridLines", "get"},
    {"GridLines", "put"},
    {"GridLineWidth", "get"},
    {"GridLineWidth", "put"},
    {"Key", "get"},
    {"Key", "put"},
    {"LastCol", "get"},
    {"LastCol", "put"},
    {"LastRow", "get"},
    {"LastRow", "put"},
    {"MaskColor", "get"},
    {"MaskColor", "put"},
    {"ParentCol", "get"},
    {"ParentRow", "get"},
    {"Picture", "get"},
    {"Picture", "putref"},
    {"PictureMode", "get"},
    {"PictureMode", "put"},
    {"Redraw", "get"},
    {"Redraw", "put"},
    {"ResizeMode", "get"},
    {"ResizeMode", "put"},
    {"RowBackColor", "put"},
    {"RowForeColor", "put"},
    {"RowHeight", "get"},
    {"RowHeight", "put"},
    {"RowLineColor", "put"},
    {"RowMode", "put"},
    {"RowResize", "get"},
    {"RowResize", "put"},
    {"Rows", "get"},
    {"Rows", "put"},
    {"RowSelected", "get"},
    {"RowSelected", "put"},
    {"RowSpan", "get"},
    {"RowSpan", "put"},
    {"RowStyle", "put"},
    {"ScrollTrack", "get"},
    {"ScrollTrack", "put"},
    {"SelectMode", "get"},
    {"SelectMode", "put"},
    {"ShowSplit", "get"},
    {"ShowSplit", "put"},
    {"SizingRows", "get"},
    {"SizingRows", "put"},
    {"SortOrder", "get"},
    {"SortOrder", "put"},
    {"SortType", "get"},
    {"SortType", "put"},
    {"SortUseKey", "get"},
    {"SortUseKey", "put"},
    {"SplitCols", "get"},
    {"SplitCols", "put"},
    {"Text", "get"},
    {"Text", "put"},
    {"TextAlignment", "get"},
    {"TextAlignment", "put"},
    {"TextMarginLeft", "get"},
    {"TextMarginLeft", "put"},
    {"TextMarginRight", "get"},
    {"TextMarginRight", "put"},
    {"UseMask", "get"},
    {"UseMask", "put"},
    {"ComboItemData", "get"},
    {"ComboItemData", "put"},
    {"ComboList", "get"},
    {"ComboList", "put"},
    {"ComboListCount", "get"},
    {"ComboListIndex", "get"},
    {"ComboListIndex", "put"},
    {"ComboNewIndex", "get"},
    {"AdjustSizeCol", "method"},
    {"AdjustSizeRow", "method"},
    {"AutoSizeRows", "method"},
    {"CopyCol", "method"},
    {"CopyRow", "method"},
    {"ClearCol", "method"},
    {"ClearRow", "method"},
    {"DeleteCols", "method"},
    {"DeleteRows", "method"},
    {"DeselectAll", "method"},
    {"EnterEdit", "method"},
    {"ExitEdit", "method"},
    {"GetCellAtPos", "method"},
    {"GetPositionCell", "method"},
    {"GetPictureCell", "method"},
    {"GetPictureGrid", "method"},
    {"GetSizeCell", "method"},
    {"HideCol", "method"},
    {"HideRow", "method"},
    {"InsertCols", "method"},
    {"InsertRows", "method"},
    {"IsCurrent", "method"},
    {"IsParent", "method"},
    {"IsEditMode", "method"},
    {"IsVisibleCol", "method"},
    {"IsVisibleRow", "method"},
    {"MoveCol", "method"},
    {"MoveRow", "method"},
    {"Refresh", "method"},
    {"SelectCountCol", "method"},
    {"SelectCountRow", "method"},
    {"SelectItem", "method"},
    {"ShowCol", "method"},
    {"ShowRow", "method"},
    {"ShowAbout", "method"},
    {"Sort", "method"},
    {"ComboAddItem", "method"},
    {"ComboClear", "method"},
    {"ComboRemoveItem", "method"},
};

// The place in this list fixes the dispatch identifier: AfterEdit is 1, CellChange 6, TextChange
// 23. Sinks tell events apart by that number, so a new event belongs at the end; one inserted
// earlier would renumber those after it.
const char* const ExpectedEvents[] = {
    "AfterEdit", "BeforeEdit",     "BeforeCustom",   "CellOver",  "CellOut",    "CellChange",
    "CellClick", "CellDblClick",   "Click",          "DblClick",  "KeyDown",    "KeyPress",
    "KeyUp",     "MouseDown",      "MouseMove",      "MouseUp",   "ResizeCol",  "ResizeRow",
    "Scroll",    "ScrollTrackRow", "ScrollTrackCol", "SplitCols", "TextChange",
};

// Turns the kind into the words used in ExpectedMembers, so that a failed comparison prints
// readable text and not a bare enumerator value.
const char* KindName(MemberKind kind) {
    switch (kind) {
    case MemberKind::Get:
        return "get";
    case MemberKind::Put:
        return "put";
    case MemberKind::PutRef:
        return "putref";
    case MemberKind::Method:
        return "method";
    }
    // Reached only by a value outside the four kinds. The text matches no entry of the expected
    // list, so such a member fails the comparison. Leaving out a default label lets compilers warn
    // when a new kind is not handled above.
    return "?";
}

TEST(AutomationSurfaceTest, MembersFollowThePublishedOrder) {
    std::span<const Member<Tabrix>> table = TabrixMemberTable();
    // Fatal on purpose: the loop runs over the table's length and indexes ExpectedMembers with it,
    // so a shorter list would be read past its end. The same holds for the events below.
    ASSERT_EQ(table.size(), std::size(ExpectedMembers));
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Entries are compared by place, so one extra or missing member shifts the rest and can
        // cause a long run of failures; the first entry reported is the one to look at.
        EXPECT_STREQ(table[i].Info.Name, ExpectedMembers[i].Name) << "entry " << i;
        EXPECT_STREQ(KindName(table[i].Info.Kind), ExpectedMembers[i].Kind) << table[i].Info.Name;
    }
    std::span<const MemberInfo> events = TabrixEventTable();
    ASSERT_EQ(events.size(), std::size(ExpectedEvents));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_STREQ(events[i].Name, ExpectedEvents[i]);
        // Identifiers count from 1 while the index counts from 0, so the first event must have 1.
        EXPECT_EQ(events[i].Id, static_cast<DISPID>(i + 1));
    }
}

TEST(AutomationSurfaceTest, SignaturesHostsRelyOn) {
    const MemberDispatcher<Tabrix>& d = TabrixDispatcher();
    // Names resolve without regard to case, and ShowAbout has the standard about box identifier
    // instead of an ordinary one. That is what lets a host open the box without knowing the
    // member's name.
    EXPECT_EQ(d.IdOfName("showabout"), DISPID_ABOUTBOX);
    EXPECT_EQ(d.IdOfName("ROWS"), d.IdOfName("Rows"));
    // Looks a member up in two steps. The name gives an identifier that the get and the put of a
    // property share, and the flags then pick the one whose parameters are wanted.
    auto params = [&](const char* name, WORD flags) { return d.Find(d.IdOfName(name), flags)->Info.Params; };
    auto deleteCols = params("DeleteCols", DISPATCH_METHOD);
    // Stops the test before the second parameter is read from a shorter list.
    ASSERT_EQ(deleteCols.size(), 2u);
    EXPECT_TRUE(deleteCols[1].Optional);
    // Defaults are kept as text whatever the parameter's type, hence a string comparison for a
    // number here and for the Boolean of AdjustSizeCol below.
    EXPECT_STREQ(deleteCols[1].Default, "1");
    auto picture = params("GetPictureCell", DISPATCH_METHOD);
    EXPECT_STREQ(picture[3].Default, "13369376");
    auto adjust = params("AdjustSizeCol", DISPATCH_METHOD);
    EXPECT_STREQ(adjust[1].Default, "False");
    auto clear = params("ClearRow", DISPATCH_METHOD);
    EXPECT_TRUE(clear[1].Optional);
    // Optional and having a default are separate things: this parameter may be left out, yet its
    // default is a null pointer, where DeleteCols has the text 1.
    EXPECT_EQ(clear[1].Default, nullptr);
    auto cellAt = params("GetCellAtPos", DISPATCH_METHOD);
    // The second parameter goes by value and the two after it by reference. Changing either would
    // break callers built against the present signature.
    EXPECT_FALSE(cellAt[1].ByRef);
    EXPECT_TRUE(cellAt[2].ByRef);
    EXPECT_TRUE(cellAt[3].ByRef);
    // The two puts that take their new value by reference.
    EXPECT_TRUE(params("CellFontBold", DISPATCH_PROPERTYPUT).back().ByRef);
    EXPECT_TRUE(params("Font", DISPATCH_PROPERTYPUTREF).back().ByRef);
    // The counterexample: a neighbouring font property takes its value by value, so the flag is
    // not simply set on every put.
    EXPECT_FALSE(params("CellFontItalic", DISPATCH_PROPERTYPUT).back().ByRef);
    for (const char* hidden : {"CurrentCol", "CurrentRow", "DefaultTextAlign", "FirstCol", "FirstRow",
                               "LastCol", "LastRow", "ComboListIndex"})
        EXPECT_TRUE(d.Find(d.IdOfName(hidden), DISPATCH_PROPERTYGET)->Info.Hidden) << hidden;
    // A member that is not hidden, checked so that a table marking everything as hidden would
    // fail. The hidden ones above still resolve by name; the flag does not remove them from late
    // binding.
    EXPECT_FALSE(d.Find(d.IdOfName("Rows"), DISPATCH_PROPERTYGET)->Info.Hidden);
}

} // namespace
} // namespace tabrix
