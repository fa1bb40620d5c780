// Metrics, extents, measured rectangles and renders against the reference figures and
// images of tests/data/text-reference (DejaVu Sans at height -11, 96 dots per inch).
#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

#include "platform/text/text_fixture.h"

namespace tabrix::text::testing {
namespace {

// Looks up one entry under "text", be it a font style or the list of renders. A function that
// returns a value cannot use ASSERT, hence EXPECT and a static empty object, which outlives the
// call, for figures that are missing or unreadable.
const nlohmann::json& Style(const std::string& name) {
    const nlohmann::json& figures = ReferenceFigures();
    EXPECT_TRUE(figures.is_object() && figures.contains("text")) << "reference figures missing";
    static const nlohmann::json none = nlohmann::json::object();
    return figures.is_object() && figures.contains("text") ? figures["text"][name] : none;
}

RECT RectOf(const nlohmann::json& r) { return {r[0].get<LONG>(), r[1].get<LONG>(), r[2].get<LONG>(), r[3].get<LONG>()}; }

class ReferenceStyle : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceStyle, MetricsWithinOnePixel) {
    const nlohmann::json& expected = Style(GetParam())["text_metrics"];
    ASSERT_FALSE(expected.empty());
    const TEXTMETRICA m = Metrics(Realize(ReferenceFont(GetParam())));
    // Pairs each key of the figures with the field it is checked against; a new metric needs an
    // entry here and in the figures.
    const std::pair<const char*, LONG> actual[] = {
        {"tmHeight", m.tmHeight},           {"tmAscent", m.tmAscent},
        {"tmDescent", m.tmDescent},         {"tmInternalLeading", m.tmInternalLeading},
        {"tmExternalLeading", m.tmExternalLeading}, {"tmAveCharWidth", m.tmAveCharWidth},
        {"tmMaxCharWidth", m.tmMaxCharWidth}, {"tmWeight", m.tmWeight},
        {"tmItalic", m.tmItalic},
    };
    for (const auto& [field, value] : actual) EXPECT_NEAR(value, expected[field].get<LONG>(), 1) << field;
    // The line height is what every layout depends on: it must be exact.
    EXPECT_EQ(m.tmHeight, 13);
}

TEST_P(ReferenceStyle, ExtentsWithinOnePixel) {
    const nlohmann::json& extents = Style(GetParam())["text_extent"];
    ASSERT_FALSE(extents.empty());
    const RealizedFont& font = Realize(ReferenceFont(GetParam()));
    // The measured text is itself the key, and its value is the pair of width and height. Width
    // has a pixel of tolerance, height none.
    for (const auto& [text, size] : extents.items()) {
        const SIZE extent = Extent(font, text);
        EXPECT_NEAR(extent.cx, size[0].get<LONG>(), 1) << '"' << text << '"';
        EXPECT_EQ(extent.cy, size[1].get<LONG>()) << '"' << text << '"';
    }
}

TEST_P(ReferenceStyle, MeasuredRectanglesWithinOnePixel) {
    const nlohmann::json& cases = Style(GetParam())["dt_calcrect"];
    ASSERT_FALSE(cases.empty());
    const RealizedFont& font = Realize(ReferenceFont(GetParam()));
    for (const nlohmann::json& c : cases) {
        const std::string text = c["text"];
        // DrawText rewrites this rectangle in place, so the expected one is read separately. With
        // a null canvas nothing is painted, and only the measurements are checked.
        RECT rect = RectOf(c["rect_in"]);
        const RECT expected = RectOf(c["rect_out"]);
        const int height = DrawText(font, text, rect, c["flags_value"].get<UINT>(), TextPaint{}, nullptr);
        const std::string label = '"' + text + "\" " + c["flags"].get<std::string>();
        EXPECT_NEAR(height, c["ret"].get<int>(), 1) << label;
        // Measuring must leave the left and top edges exactly where the reference has them; only
        // the far edges and the height may be a pixel off.
        EXPECT_EQ(rect.left, expected.left) << label;
        EXPECT_EQ(rect.top, expected.top) << label;
        EXPECT_NEAR(rect.right, expected.right, 1) << label;
        EXPECT_NEAR(rect.bottom, expected.bottom, 1) << label;
    }
}

// Each name serves twice: as a key in the figures and as the style asked of ReferenceFont.
INSTANTIATE_TEST_SUITE_P(DejaVuSans, ReferenceStyle, ::testing::Values("regular", "bold", "italic"));

RECT InkBoxOf(const std::vector<int>& ink, int width, int height) {
    // Starts inside out, so the first inked pixel sets all four edges: one at (3, 4) gives {3, 4,
    // 4, 5}, right and bottom exclusive. With no ink the box stays {width, height, 0, 0}.
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink[static_cast<std::size_t>(y * width + x)] > 0) {
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
            }
    return box;
}

// Each reference render (60 x 21, black on white, transparent) drawn again: the return value
// exactly, the ink's bounding box within a pixel, and the grey levels close (a glyph one
// pixel off shows as a mean difference of ten or more).
TEST(ReferenceRender, DrawsLikeTheReference) {
    const nlohmann::json& rendered = Style("rendered");
    ASSERT_FALSE(rendered.empty());
    for (const nlohmann::json& c : rendered) {
        const std::string name = c["name"];
        int width = 0;
        int height = 0;
        const std::vector<int> reference = ReferenceInk(c["file"], width, height);
        // Stops on an image that did not load, as its size is used below for the canvas and as the
        // divisor of the mean.
        ASSERT_FALSE(reference.empty()) << name;

        LOGFONTA logical = ReferenceFont(c["font"]);
        // The quality comes from the case, since it decides how the glyph edges are smoothed and
        // so the grey levels compared.
        logical.lfQuality = c["lfQuality"].get<BYTE>();
        // The same size as the image, so that one index addresses the same pixel in both.
        TestCanvas canvas(width, height);
        RECT rect = RectOf(c["rect"]);
        const int result = DrawText(Realize(logical), c["text"].get<std::string>(), rect, c["flags_value"].get<UINT>(),
                                    TextPaint{}, &canvas.Get());
        EXPECT_EQ(result, c["ret"].get<int>()) << name;

        std::vector<int> ink(reference.size());
        int maxDiff = 0;
        long long sumDiff = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * width + x);
                ink[i] = canvas.Ink(x, y);
                const int diff = std::abs(ink[i] - reference[i]);
                maxDiff = std::max(maxDiff, diff);
                sumDiff += diff;
            }
        // Taken over all pixels, blank ones included: 60 x 21 is 1260 pixels, so the limit of 2.0
        // allows a summed difference of 2520. The largest single difference is printed but not
        // checked.
        const double meanDiff = static_cast<double>(sumDiff) / static_cast<double>(reference.size());
        const RECT ours = InkBoxOf(ink, width, height);
        const RECT theirs = InkBoxOf(reference, width, height);
        EXPECT_NEAR(ours.left, theirs.left, 1) << name;
        EXPECT_NEAR(ours.top, theirs.top, 1) << name;
        EXPECT_NEAR(ours.right, theirs.right, 1) << name;
        EXPECT_NEAR(ours.bottom, theirs.bottom, 1) << name;
        EXPECT_LE(meanDiff, 2.0) << name;
        std::cout << "  " << name << ": max difference " << maxDiff << ", mean " << meanDiff << '\n';
    }
}

} // namespace
} // namespace tabrix::text::testing
