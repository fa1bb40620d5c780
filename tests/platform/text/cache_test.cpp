// The caches behind Realize and DrawText: what a second request costs, what stays stable
// when a cache is emptied, and the glyph budget.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/text_fixture.h"

namespace tabrix::text::testing {
namespace {

TEST(TextCache, SecondRealizationMissesNothing) {
    const LOGFONTA logical = MakeFont("DejaVu Sans", -14, FW_BOLD, true);
    const RealizedFont& first = Realize(logical);
    const CacheStats before = Stats();
    const RealizedFont& second = Realize(logical);
    const CacheStats after = Stats();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(after.faceMisses, before.faceMisses);
    EXPECT_EQ(after.faceHits, before.faceHits + 1);
    EXPECT_EQ(after.faces, before.faces);
}

// Names that fontconfig resolves alike, and heights that give the same font, share one
// realised font instead of piling up copies.
TEST(TextCache, EquivalentLogicalFontsShareOneRealisedFont) {
    const RealizedFont& font = Realize(MakeFont("DejaVu Sans", -17));
    const std::size_t faces = Stats().faces;
    EXPECT_EQ(&Realize(MakeFont("dejavu sans", -17)), &font);
    EXPECT_EQ(&Realize(MakeFont("DEJAVU SANS", -17, FW_DONTCARE)), &font);
    EXPECT_EQ(Stats().faces, faces);
}

TEST(TextCache, SecondDrawingMissesNothing) {
    const LOGFONTA logical = MakeFont("DejaVu Serif", -12);
    TestCanvas canvas(60, 21);
    DrawBlack(logical, "Cell 1234", {0, 0, 60, 21}, DT_VCENTER | DT_SINGLELINE, canvas);
    const CacheStats before = Stats();
    DrawBlack(logical, "Cell 1234", {0, 0, 60, 21}, DT_VCENTER | DT_SINGLELINE, canvas);
    RECT rect{0, 0, 60, 0};
    DrawText(Realize(logical), "Cell 1234", rect, DT_CALCRECT | DT_WORDBREAK, TextPaint{}, nullptr);
    const CacheStats after = Stats();
    EXPECT_EQ(after.glyphMisses, before.glyphMisses);
    EXPECT_EQ(after.faceMisses, before.faceMisses);
    EXPECT_GT(after.glyphHits, before.glyphHits);
    EXPECT_EQ(after.glyphs, before.glyphs);
}

// More logical fonts than the lookup table holds: it is emptied on the way, yet a font
// realised before comes back as the same object, so a pointer held by a device context
// never dangles and nothing is realised twice.
TEST(TextCache, RealisedFontsSurviveTheLookupTableFillingUp) {
    const LOGFONTA kept = MakeFont("DejaVu Sans Mono", -11);
    const RealizedFont& original = Realize(kept);
    for (LONG height = 1; height <= 1100; ++height) Realize(MakeFont("DejaVu Sans Mono", height));
    const std::size_t faces = Stats().faces;
    EXPECT_EQ(&Realize(kept), &original);
    for (LONG height = 1; height <= 1100; ++height) Realize(MakeFont("DejaVu Sans Mono", height));
    EXPECT_EQ(Stats().faces, faces);
    EXPECT_EQ(Metrics(original).tmHeight, 13);
}

// Glyphs of a huge font overflow the budget: the caches are emptied rather than grown, and
// text draws correctly afterwards.
TEST(TextCache, GlyphCachesStayWithinTheBudget) {
    const RealizedFont& huge = Realize(MakeFont("DejaVu Sans", -900));
    bool emptied = false;
    std::size_t previous = Stats().glyphBytes;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        EXPECT_GT(Extent(huge, std::string(1, letter)).cx, 200) << letter;
        const std::size_t bytes = Stats().glyphBytes;
        EXPECT_LE(bytes, GlyphCacheBudget);
        emptied = emptied || bytes < previous;
        previous = bytes;
    }
    EXPECT_TRUE(emptied);
    TestCanvas canvas(60, 21);
    DrawBlack(ReferenceFont(), "Abc xyz", {0, 0, 60, 21}, 0, canvas);
    EXPECT_EQ(canvas.InkBox(), (RECT{0, 1, 45, 12}));
}

} // namespace
} // namespace tabrix::text::testing
