// The about box: its parts and texts, closed by Escape or Enter, filled afresh each time.
#include "control/control_fixture.h"
#include "platform/headless/headless_dialog.h"
#include "tabrix/version.h"

#include <gtest/gtest.h>
#include <string>

namespace tabrix {
namespace {

using testing::HostedControl;

// Looks a part up by name and never hands back null. A missing part is recorded as a failure under
// its name, and an empty static part stands in, so the callers can go on reading fields and report
// the rest.
const DialogPart& Part(const ModalDialog& dialog, const char* name) {
    const DialogPart* part = dialog.Find(name);
    EXPECT_NE(part, nullptr) << name;
    static const DialogPart none;
    return part ? *part : none;
}

// Runs inside the modal loop, once per showing. A failed ASSERT returns from this helper only, so
// the loop still goes on to the key that closes the dialog.
void ExpectAboutTexts(const ModalDialog& d) {
    EXPECT_EQ(d.Caption, "About Tabrix");
    EXPECT_EQ(Part(d, "lblTitle").Text,
              std::string(kProductName) + "\r\n" + kLegalCopyright + " " + kCompanyName);
    EXPECT_EQ(Part(d, "lblVersion").Text, std::string("Version ") + kVersionText);
    const DialogPart& description = Part(d, "lblDescription");
    EXPECT_TRUE(description.Border);
    EXPECT_TRUE(description.WordWrap);
    // Two paragraphs: free of charge with the contact, then help asked with version and source.
    const std::size_t gap = description.Text.find("\r\n\r\n");
    // Must stop here when the gap is missing: npos + 4 wraps round to 3, and the second substr
    // would cut at a meaningless place.
    ASSERT_NE(gap, std::string::npos);
    const std::string first = description.Text.substr(0, gap);
    const std::string second = description.Text.substr(gap + 4);
    EXPECT_NE(first.find("free of charge"), std::string::npos);
    EXPECT_NE(first.find(kContact), std::string::npos);
    EXPECT_NE(second.find("version"), std::string::npos);
    EXPECT_NE(second.find("where you obtained it"), std::string::npos);
    EXPECT_NE(Part(d, "lblDisclaimer").Text.find("without permission"), std::string::npos);
    const DialogPart& ok = Part(d, "cmdOK");
    EXPECT_EQ(ok.Kind, DialogPartKind::Button);
    EXPECT_EQ(ok.Text, "OK");
    EXPECT_TRUE(ok.Default);
    EXPECT_TRUE(ok.Cancel);
    // Starts as 0, which is PICTYPE_NONE, so a get_Type that writes nothing cannot pass for a
    // bitmap.
    short type = 0;
    ASSERT_TRUE(Part(d, "Picture1").Picture);
    Part(d, "Picture1").Picture->get_Type(&type);
    EXPECT_EQ(type, PICTYPE_BITMAP);
}

TEST(AboutBoxTest, ShowsItsPartsUntilClosedAndFillsThemAgain) {
    HostedControl host;
    int shown = 0;
    host.Container().SetModalLoop([&](HeadlessDialog& dialog) {
        ++shown;
        ExpectAboutTexts(dialog.Dialog());
        // The etched rule, grey over white, across the dialog under the description.
        const SnapshotImage image = dialog.Snapshot();
        const int top = 1 + HeadlessDialog::CaptionHeight;
        EXPECT_EQ(image.At(1 + 100, top + 196), RGB(0xA0, 0xA0, 0xA0));
        EXPECT_EQ(image.At(1 + 100, top + 197), RGB(0xFF, 0xFF, 0xFF));
        // An unrelated key must leave the dialog open; otherwise the closing below would not prove
        // anything about Escape or Enter.
        EXPECT_FALSE(dialog.Key('A'));
        EXPECT_TRUE(dialog.Open());
        EXPECT_TRUE(dialog.Key(shown == 1 ? 27 : 13)); // Escape, then Enter
    });
    host.Object().ShowAbout();
    EXPECT_EQ(host.Container().OpenDialog(), nullptr);
    host.Object().ShowAbout();
    // The checks on the texts live in the callback, so this count also proves that they ran, once
    // for each call.
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace tabrix
