// DrawEdge, DrawFrameControl and DrawFocusRect against the reference images, plus what the
// reference leaves open: clipping of the check box, focus rectangles on odd sizes.
#include "platform/gdi/gdi_test_support.h"

namespace tabrix {
namespace {

using gdi_test::Canvas;
using gdi_test::Reference;

class FocusRect : public gdi_test::GdiTest {};
class FrameControl : public gdi_test::GdiTest {};

// The tests that compare with recorded images use this fixture, so that they draw under the
// reference's scheme.
class EdgeReference : public gdi_test::ReferenceScheme {};

TEST_F(EdgeReference, DrawEdgeMatchesEveryReferenceCase) {
    for (const auto& record : Reference().at("draw_edge")) {
        SCOPED_TRACE(record.at("name").get<std::string>());
        Canvas canvas(record.at("w"), record.at("h"), gdi_test::ParseHex(record.at("bg")));
        // Not const, because DrawEdge can shrink the rectangle to the area inside the edge;
        // rect_after records what the caller must get back.
        RECT rect = gdi_test::RectOf(record.at("rect_in"));
        EXPECT_EQ(DrawEdge(canvas.dc(), &rect, record.at("edge_value"), record.at("flags_value")), TRUE);
        EXPECT_EQ(rect, gdi_test::RectOf(record.at("rect_after")));
        EXPECT_TRUE(gdi_test::MatchesImage(canvas, record));
    }
}

TEST_F(EdgeReference, DrawFrameControlMatchesEveryReferenceCase) {
    for (const auto& record : Reference().at("draw_frame_control")) {
        SCOPED_TRACE(record.at("name").get<std::string>());
        Canvas canvas(record.at("w"), record.at("h"), gdi_test::ParseHex(record.at("bg")));
        RECT rect = gdi_test::RectOf(record.at("rect_in"));
        EXPECT_EQ(DrawFrameControl(canvas.dc(), &rect, record.at("type"), record.at("state")), TRUE);
        EXPECT_EQ(rect, gdi_test::RectOf(record.at("rect_after")));
        EXPECT_TRUE(gdi_test::MatchesImage(canvas, record));
    }
}

TEST_F(EdgeReference, DrawFocusRectMatchesEveryReferenceCase) {
    // Each reference pair is the picture after the first and after the second call.
    for (const auto& record : Reference().at("draw_focus_rect").at("cases")) {
        const std::string name = record.at("name");
        SCOPED_TRACE(name);
        // The record's name selects the number of calls: a final '2' marks the picture after the
        // second call. A new case whose name merely ends in 2 would be drawn twice as well.
        const int calls = name.back() == '2' ? 2 : 1;
        Canvas canvas(record.at("w"), record.at("h"), gdi_test::ParseHex(record.at("bg")));
        // The colours are optional but come as a pair: at() throws if the text colour is present
        // without the background colour.
        if (record.contains("dc_text_colour")) {
            SetTextColor(canvas.dc(), gdi_test::Hex(gdi_test::ParseHex(record.at("dc_text_colour"))));
            SetBkColor(canvas.dc(), gdi_test::Hex(gdi_test::ParseHex(record.at("dc_bk_colour"))));
        }
        const RECT rect = gdi_test::RectOf(record.at("rect"));
        for (int i = 0; i < calls; ++i)
            EXPECT_EQ(DrawFocusRect(canvas.dc(), &rect), TRUE);
        EXPECT_TRUE(gdi_test::MatchesImage(canvas, record));
    }
}

TEST_F(FocusRect, TwiceRestoresAnyPictureAndRectangle) {
    // Thin, single-pixel and partly outside rectangles: every outline pixel inverts once per call.
    const RECT rects[] = {{2, 2, 3, 9},   {1, 4, 9, 5},   {3, 3, 4, 4},
                          {-3, -2, 5, 6}, {6, 5, 40, 30}, {5, 5, 5, 9}};
    // Two rectangles cross the canvas edge: {-3, -2, 5, 6} keeps only its right column x = 4 and
    // bottom row y = 5 on the canvas, {6, 5, 40, 30} only its left column and top row.
    for (const RECT& rect : rects) {
        Canvas canvas(10, 8);
        // The colour varies with both x and y, so an inversion that is not undone at the same
        // pixel shows up: (1, 0) is 0x1F0000 and (0, 1) is 0x2A3B.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x)
                canvas.Set(x, y, static_cast<std::uint32_t>(x * 0x1F0000 + y * 0x2A3B));
        }
        const std::vector<std::uint32_t> before = canvas.Pixels();
        DrawFocusRect(canvas.dc(), &rect);
        // {5, 5, 5, 9} has no width, so the first call need not change anything; the picture must
        // still match after the second.
        if (rect.right > rect.left) {
            EXPECT_NE(canvas.Pixels(), before);
        }
        DrawFocusRect(canvas.dc(), &rect);
        EXPECT_EQ(canvas.Pixels(), before);
    }
}

TEST_F(EdgeReference, CheckBoxClipsAtNegativeCoordinates) {
    // The box is laid out on the unclipped rectangle: only its lower-right part shows.
    Canvas whole(17, 17);
    RECT full{2, 2, 15, 15};
    DrawFrameControl(whole.dc(), &full, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    Canvas shifted(17, 17);
    // The same 13 x 13 box moved by (-6, -7): 2 - 6 = -4 and 2 - 7 = -5. A layout made from the
    // clipped 9 x 8 part would give a different box.
    RECT moved{-4, -5, 9, 8};
    DrawFrameControl(shifted.dc(), &moved, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    // Covers just the visible part, columns 0 to 8 and rows 0 to 7. Adding the shift back finds
    // the matching pixel, so (0, 0) here is (6, 7) in the whole box.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(shifted.At(x, y), whole.At(x + 6, y + 7)) << x << "," << y;
    }
    // Column 9 is the first one past the exclusive right edge, so it must keep the canvas
    // background.
    EXPECT_EQ(shifted.At(9, 0), 0x4080C0u);
}

TEST_F(FrameControl, UnsupportedKindsFailAndDrawNothing) {
    Canvas canvas(8, 8);
    RECT rect{0, 0, 8, 8};
    EXPECT_EQ(DrawFrameControl(canvas.dc(), &rect, DFC_CAPTION, 0), FALSE);
    EXPECT_EQ(DrawFrameControl(canvas.dc(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH), FALSE);
    EXPECT_EQ(DrawEdge(canvas.dc(), &rect, EDGE_RAISED, BF_RECT | BF_DIAGONAL), FALSE);
    // Compared once, after all three refused calls, so none of them may have touched any of the 8
    // * 8 = 64 pixels before failing.
    EXPECT_EQ(canvas.Pixels(), std::vector<std::uint32_t>(64, 0x4080C0u));
}

} // namespace
} // namespace tabrix
