// The first row and column stay inside the grid whatever the host does with the scroll bars,
// the dimensions and the Scroll event.
#include "tc_fixture.h"

namespace tabrix::tc {
namespace {

using testing::Output;
using testing::RunScript;
using testing::ToolRun;

// A hidden bar keeps the range it had (32767 at creation); every value taken from it must be
// brought into the grid, or the walks over the view read past the records.
TEST(ViewRangeTest, ScrollValuesBeyondTheGridAreBroughtIntoIt) {
    struct Case {
        const char* script;
        const char* expected; // FirstRow, FirstCol
    } cases[] = {
        {"Cols = 1\n.scroll H to 32767\n.scroll H line-\n", "0 0\n"},
        {"Cols = 1\n.scroll H to 32767\n", "0 0\n"},
        {"Rows = 1\n.scroll V to 32767\n.scroll V line-\n", "0 0\n"},
        {"ScrollTrack = tbBoth\n.scroll V track 30000\n.scroll H track 30000\n", "0 0\n"},
        {"Rows = 0\nFixedRows = 2\n.scroll V line+\n", "0 0\n"},
        {"Rows = 0\nFixedRows = 2\n.scroll V line+\n.resize 400 17\n", "0 0\n"},
        {"Rows = 0\nFixedRows = 2\n.resize 400 17\n.scroll V to 5\n.scroll V line-\n", "0 0\n"},
        {"Cols = 0\nFixedCols = 2\n.resize 50 300\n.scroll H to 5\n.scroll H line-\n", "0 0\n"},
    };
    for (const Case& c : cases) {
        const std::string script = std::string(c.script) + "? FirstRow, FirstCol";
        EXPECT_EQ(Output(script), c.expected) << c.script;
    }
}

TEST(ViewRangeTest, FirstRowAndColStayAtZeroWhenTheGridEmptiesAndRefills) {
    EXPECT_EQ(Output("Rows = 10\nCols = 10\nFirstRow = 9\nFirstCol = 9\n"
                     "Rows = 0\nCols = 0\n? FirstRow, FirstCol\n"
                     "Rows = 10\nCols = 10\n? FirstRow, FirstCol\n"),
              "0 0\n0 0\n");
}

// A handler that scrolls again on every Scroll: each change still raises its own event, one
// after the other, until the bar has nowhere left to go.
TEST(ViewRangeTest, AScrollHandlerThatScrollsAgainEndsAtTheLastRow) {
    const ToolRun run = RunScript("Rows = 32767\nDim n\nn = 0\n"
                                  ".on Scroll n = n + 1\n.on Scroll .scroll V line+\n"
                                  ".scroll V line+\n? FirstRow, n\n",
                                  {"--size", "120x40"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "32766 32766\n");
}

} // namespace
} // namespace tabrix::tc
