// The walk of the view: which indices it lays out in which order, their edges, the shortcut
// from the cell painted last, and the walk back from a last index.
#include "control/layout/view_walk.h"
#include "error_of.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace tabrix {
namespace {

using testing::ErrorOf;

// Sizes of indices lowest .. lowest + n - 1.
struct Sizes {
    const std::vector<short>* Values;
    int Lowest;
    short operator()(int index) const { return (*Values)[static_cast<std::size_t>(index - Lowest)]; }
};

struct Laid {
    int Index;
    short Near;
    bool operator==(const Laid&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Laid& l) {
        return out << l.Index << "@" << l.Near;
    }
};

std::vector<Laid> Walk(const LayoutAxis& axis, const std::vector<short>& sizes, short origin = 0) {
    std::vector<Laid> laid;
    for (ViewWalk walk(axis, Sizes{&sizes, axis.Lowest}, origin); !walk.Done(); walk.Next())
        laid.push_back({walk.Index(), walk.Near()});
    return laid;
}

TEST(ViewWalkTest, LaysOutHeaderAndFrozenIndicesThenTheScrollingOnesFromTheFirst) {
    // Indices -2 .. 5 of sizes 10, 20, 30, ...; two frozen (0, 1).
    const std::vector<short> sizes = {10, 20, 30, 40, 50, 60, 70, 80};
    struct Case {
        const char* name;
        LayoutAxis axis;
        std::vector<Laid> laid;
    } cases[] = {
        {"nothing scrolled",
         {-2, 2, 2, 5},
         {{-2, 0}, {-1, 10}, {0, 30}, {1, 60}, {2, 100}, {3, 150}, {4, 210}, {5, 280}}},
        {"scrolled by two", {-2, 2, 4, 5}, {{-2, 0}, {-1, 10}, {0, 30}, {1, 60}, {4, 100}, {5, 170}}},
        {"no header, nothing frozen, scrolled", {0, 0, 3, 5}, {{3, 0}, {4, 60}, {5, 130}}},
        {"first beyond the last", {-2, 0, 9, 5}, {{-2, 0}, {-1, 10}}},
        {"empty axis", {0, 0, 0, -1}, {}},
    };
    for (const Case& c : cases) {
        std::vector<short> own(sizes.begin() + (c.axis.Lowest + 2), sizes.end());
        EXPECT_EQ(Walk(c.axis, own), c.laid) << c.name;
    }
}

TEST(ViewWalkTest, EdgesAreSixteenBitSumsFromTheOrigin) {
    const std::vector<short> sizes = {20000, 13000};
    const LayoutAxis axis{0, 0, 0, 1};
    // From 0 the second index would end past 32767; from minus a view of 1000 it does not.
    ViewWalk fromZero(axis, Sizes{&sizes, 0});
    fromZero.Next();
    EXPECT_EQ(ErrorOf([&] { fromZero.Far(); }), Err::Overflow);
    ViewWalk fromView(axis, Sizes{&sizes, 0}, -1000);
    fromView.Next();
    EXPECT_EQ(fromView.Near(), 19000);
    EXPECT_EQ(fromView.Far(), 32000);
}

// The shortcut from the cell painted last gives what the walk from the start gives, for every
// pair of indices, shown or not, on axes with hidden sizes, frozen indices and a scrolled gap.
TEST(ViewWalkTest, TheEdgeFromAKnownIndexIsTheWalksEdge) {
    const std::vector<short> sizes = {7, 0, 13, 21, 0, 34, 55, 0, 89, 1};
    for (const LayoutAxis axis : {LayoutAxis{-3, 2, 5, 6}, LayoutAxis{-3, 0, 0, 6}, LayoutAxis{0, 3, 3, 9},
                                  LayoutAxis{-1, 1, 8, 8}}) {
        const Sizes of{&sizes, axis.Lowest};
        for (int known = axis.Lowest - 1; known <= axis.Highest + 1; ++known) {
            const short knownEdge = ViewWalk(axis, of).NearEdgeOf(known);
            for (int index = axis.Lowest; index <= axis.Highest; ++index)
                EXPECT_EQ(NearEdgeOf(axis, of, index, known, knownEdge), ViewWalk(axis, of).NearEdgeOf(index))
                    << "index " << index << " after " << known << " on " << axis.Lowest << " "
                    << axis.FrozenEnd << " " << axis.First << " " << axis.Highest;
        }
    }
}

TEST(ViewWalkTest, FirstEndingAtWalksBackWhileTheIndicesFit) {
    const std::vector<short> rows(20, 21);
    const LayoutAxis noHeader{0, 0, 0, 19};
    // Rows 7 to 10 take 84 pixels of 100; row 6 would make 105.
    EXPECT_EQ(FirstEndingAt(noHeader, Sizes{&rows, 0}, 10, 100), 7);
    // A header row of 21 leaves room for three.
    EXPECT_EQ(FirstEndingAt(LayoutAxis{-1, 0, 0, 18}, Sizes{&rows, -1}, 10, 100), 8);
    // A last index too large to fit alone gives itself.
    EXPECT_EQ(FirstEndingAt(noHeader, Sizes{&rows, 0}, 10, 20), 10);
    // Frozen columns count with the header ones and are never passed back over.
    const std::vector<short> cols = {30, 30, 30, 30, 30, 30};
    EXPECT_EQ(FirstEndingAt(LayoutAxis{0, 2, 2, 5}, Sizes{&cols, 0}, 5, 150), 3);
    EXPECT_EQ(FirstEndingAt(LayoutAxis{0, 2, 2, 5}, Sizes{&cols, 0}, 5, 1000), 2);
}

} // namespace
} // namespace tabrix
