// Saving the design-time properties and loading them back: the keys with their types and
// defaults, what starts afresh after a load, and loads that fail on a value.
#include "control/control_fixture.h"
#include "tabrix/platform/json_property_store.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tabrix {
namespace {

using testing::HostedControl;

struct Entry {
    const char* Key;
    Variant Value;
};

Variant FontValue(const char* name, double points, bool bold) {
    FontDesc desc;
    desc.Name = name;
    desc.Size = CY{static_cast<std::int64_t>(points * 10000)};
    desc.Weight = bold ? 700 : 400;
    return Variant::Dispatch(CreateStdFont(desc).As<IDispatch>(IID_IFontDisp));
}

Variant PictureValue() {
    const std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    return Variant::Dispatch(LoadPictureFromBytes(EncodeBmp(2, 2, pixels)).As<IDispatch>(IID_IPictureDisp));
}

// A store holding the entries as a save writes them (nothing left out as a default).
JsonPropertyStore StoreOf(const std::vector<Entry>& entries) {
    JsonPropertyStore store;
    for (const Entry& e : entries)
        store.WriteProperty(e.Key, e.Value, Variant::Null());
    return store;
}

std::vector<std::string> Keys(const JsonPropertyStore& store, const std::vector<std::string>& candidates) {
    std::vector<std::string> present;
    for (const std::string& key : candidates) {
        if (store.Contains(key)) present.push_back(key);
    }
    return present;
}

const std::vector<std::string> AllKeys = {
    "DefaultBkColor", "DefaultHeight", "DefaultWidth", "Cols",        "Rows",
    "FirstCol",       "FirstRow",      "FixedCols",    "FixedRows",   "BorderStyle",
    "BackColor",      "Font",          "Picture",      "PictureMode", "ScrollTrack",
    "GridLines",      "FocusRect",     "UseMask",      "MaskColor",   "ShowSplit",
    "ResizeMode",     "SizingRows",    "SelectMode",   "Redraw",      "GridLineWidth"};

// Every key with a value that is not its default, in the order and with the types a save
// writes: loading it and saving again gives the same document.
TEST(PropertyPersistenceTest, EveryKeyRoundTripsWithItsType) {
    const std::vector<Entry> entries = {
        {"DefaultBkColor", Variant::I4(0x0000FF)},
        {"DefaultHeight", Variant::I2(18)},
        {"DefaultWidth", Variant::I2(75)},
        {"Cols", Variant::I2(20)},
        {"Rows", Variant::I2(40)},
        {"FirstCol", Variant::I2(2)},
        {"FirstRow", Variant::I2(10)},
        {"FixedCols", Variant::I2(1)},
        {"FixedRows", Variant::I2(2)},
        {"BorderStyle", Variant::I4(1)},
        {"BackColor", Variant::I4(0xC0C0C0)},
        {"Font", FontValue("DejaVu Serif", 12, true)},
        {"Picture", PictureValue()},
        {"PictureMode", Variant::I4(2)},
        {"ScrollTrack", Variant::I4(1)},
        {"GridLines", Variant::I4(3)},
        {"FocusRect", Variant::Bool(false)},
        {"UseMask", Variant::I4(1)},
        {"MaskColor", Variant::I4(0xFF00FF)},
        {"ShowSplit", Variant::Bool(true)},
        {"ResizeMode", Variant::I4(1)},
        {"SizingRows", Variant::Bool(true)},
        {"SelectMode", Variant::I4(2)},
        {"Redraw", Variant::Bool(false)},
        {"GridLineWidth", Variant::I2(2)},
    };
    ASSERT_EQ(entries.size(), AllKeys.size());
    JsonPropertyStore saved = StoreOf(entries);
    HostedControl host(400, 300, &saved);
    ASSERT_FALSE(host.LoadError());

    Tabrix& g = host.Control();
    EXPECT_EQ(g.Rows, 40);
    EXPECT_EQ(g.RowRecords.Lower(), -2);
    EXPECT_EQ(g.ColRecords.Lower(), -1);
    EXPECT_EQ(g.RowAt(5).RowHeight, 18);
    EXPECT_EQ(g.DefaultFormat->FontName, "DejaVu Serif");
    EXPECT_EQ(g.DefaultFormat->BackColor, 0x0000FFu);
    EXPECT_EQ(host.Container().BackColor(), 0xC0C0C0u);
    EXPECT_EQ(g.RowAt(3).RowResize, VARIANT_TRUE); // ResizeMode tbRow applied
    EXPECT_EQ(g.ColAt(3).ColResize, VARIANT_FALSE);
    EXPECT_TRUE(g.Picture);
    EXPECT_EQ(g.picFond->Picture().Get(), g.Picture.Get()); // shared, as a put shares it
    EXPECT_TRUE(host.Container().TakeNotified().empty());   // a load notifies nothing

    JsonPropertyStore again;
    host.Container().WriteProperties(again);
    EXPECT_EQ(again.ToText(), saved.ToText());
}

// An empty store: every key takes its default, three of which differ from a new instance's.
TEST(PropertyPersistenceTest, AnEmptyStoreGivesTheLoadDefaults) {
    JsonPropertyStore empty;
    HostedControl host(400, 300, &empty);
    ASSERT_FALSE(host.LoadError());
    Tabrix& g = host.Control();
    EXPECT_EQ(g.Rows, 1);
    EXPECT_EQ(g.Cols, 1);
    EXPECT_EQ(g.FixedRows, 0);
    EXPECT_EQ(g.FixedCols, 0);
    EXPECT_EQ(g.DefaultHeight, 21);
    EXPECT_EQ(g.DefaultWidth, 60);
    EXPECT_EQ(g.FocusRect, VARIANT_TRUE);
    EXPECT_EQ(g.ResizeMode, 3);
    EXPECT_EQ(g.RowAt(0).RowResize, VARIANT_TRUE);
    EXPECT_EQ(g.ColAt(0).ColResize, VARIANT_TRUE);
    EXPECT_EQ(g.Redraw, VARIANT_TRUE);
    EXPECT_EQ(g.GridLineWidth, 1);
    EXPECT_EQ(host.Container().BackColor(), 0x80000005u);
    EXPECT_EQ(g.DefaultFormat->FontName, "DejaVu Sans");
    EXPECT_EQ(g.DefaultFormat->FontSize, 8);

    // Saved again, every value equals its default and is left out; the font is an object, which
    // equals only itself.
    JsonPropertyStore saved;
    host.Container().WriteProperties(saved);
    EXPECT_EQ(Keys(saved, AllKeys), std::vector<std::string>{"Font"});
}

TEST(PropertyPersistenceTest, ANewInstanceSavesWhereItDiffersFromTheLoadDefaults) {
    HostedControl host;
    JsonPropertyStore saved;
    host.Container().WriteProperties(saved);
    EXPECT_EQ(Keys(saved, AllKeys),
              (std::vector<std::string>{"BackColor", "Font", "FocusRect", "ResizeMode"}));
    EXPECT_EQ(saved.ReadProperty("BackColor", Variant()),
              Variant::I4(static_cast<std::int32_t>(0x80000010u)));
    EXPECT_EQ(saved.ReadProperty("FocusRect", Variant()), Variant::Bool(false));
    EXPECT_EQ(saved.ReadProperty("ResizeMode", Variant()), Variant::I4(0));
}

// Only the 25 values travel: split columns, texts, sizes and the selection start afresh, also
// when a live control loads over what it showed.
TEST(PropertyPersistenceTest, WhatIsNotSavedStartsAfresh) {
    HostedControl host;
    host.Put("Cols", {Variant::I2(6)});
    host.Put("Rows", {Variant::I2(8)});
    host.Put("ShowSplit", {Variant::Bool(true)});
    host.Put("SplitCols", {Variant::I2(2)});
    host.Put("Text", {Variant::I2(1), Variant::I2(1), Variant::String("kept?")});
    host.Put("ColWidth", {Variant::I2(3), Variant::I2(99)});
    host.Put("ColSelected", {Variant::I2(4), Variant::Bool(true)});
    host.Put("RowSelected", {Variant::I2(7), Variant::Bool(true)});
    host.Put("FirstRow", {Variant::I2(100)}); // beyond the last row: the layout brings it back
    JsonPropertyStore saved;
    host.Container().WriteProperties(saved);

    HostedControl fresh(400, 300, &saved);
    host.Container().ReadProperties(saved); // the live one, loaded over itself
    for (HostedControl* h : {&fresh, &host}) {
        Tabrix& g = h->Control();
        EXPECT_EQ(g.Cols, 6);
        EXPECT_EQ(g.Rows, 8);
        EXPECT_EQ(g.ShowSplit, VARIANT_TRUE);
        EXPECT_EQ(g.SplitCols, 0);
        EXPECT_LE(g.FirstRow, 7);
        EXPECT_EQ(h->Get("Text", {Variant::I2(1), Variant::I2(1)}), Variant::String(""));
        EXPECT_EQ(g.ColAt(3).ColWidth, 60);
        EXPECT_EQ(h->Get("ColSelected", {Variant::I2(4)}), Variant::Bool(false));
        EXPECT_TRUE(g.Selection.SelectedCols.Empty());
        EXPECT_TRUE(g.Selection.SelectedRows.Empty());
    }
}

// A value that does not fit its key fails the load with the error naming the key; the control
// is then a new one with its defaults, not half-loaded (the Cols read before it is gone too).
TEST(PropertyPersistenceTest, AFailedLoadNamesTheKeyAndLeavesANewControl) {
    struct Case {
        Entry Bad;
        int Number;
        const char* Description;
    };
    const Case cases[] = {
        {{"Rows", Variant::I4(40000)}, Err::Overflow, "Overflow: key \"Rows\""},
        {{"Rows", Variant::String("many")}, Err::TypeMismatch, "Type mismatch: key \"Rows\""},
        {{"Font", Variant::I2(5)}, Err::TypeMismatch, "Type mismatch: key \"Font\""},
        {{"Font", Variant::Dispatch(nullptr)}, Err::TypeMismatch, "Type mismatch: key \"Font\""},
        {{"Picture", FontValue("DejaVu Sans", 9, false)},
         Err::TypeMismatch,
         "Type mismatch: key \"Picture\""},
        {{"FixedCols", Variant::I2(-1)},
         Err::InvalidPropertyValue,
         "Invalid property value: key \"FixedCols\""},
        {{"FixedRows", Variant::I2(2000)}, Err::Overflow, "Overflow: key \"FixedRows\""},
    };
    for (const Case& c : cases) {
        JsonPropertyStore store =
            StoreOf({{"Cols", Variant::I2(7)}, {"FocusRect", Variant::Bool(true)}, c.Bad});
        HostedControl host(400, 300, &store);
        ASSERT_TRUE(host.LoadError()) << c.Description;
        EXPECT_EQ(host.LoadError()->Number(), c.Number) << c.Description;
        EXPECT_EQ(host.LoadError()->Description(), c.Description);
        Tabrix& g = host.Control();
        EXPECT_EQ(g.Cols, 1) << c.Description;
        EXPECT_EQ(g.FocusRect, VARIANT_FALSE) << c.Description;
        EXPECT_EQ(host.Container().BackColor(), 0x80000010u) << c.Description;
        // Usable: it grows, takes texts and paints.
        host.Put("Rows", {Variant::I2(3)});
        host.Put("Text", {Variant::I2(2), Variant::I2(0), Variant::String("x")});
        EXPECT_EQ(host.Get("Text", {Variant::I2(2), Variant::I2(0)}), Variant::String("x")) << c.Description;
    }
    // The store's own complaint about a corrupt entry already names it.
    JsonPropertyStore corrupt =
        JsonPropertyStore::FromText(R"({"DefaultWidth": {"type": "Integer", "value": "x"}})");
    HostedControl host(400, 300, &corrupt);
    ASSERT_TRUE(host.LoadError());
    EXPECT_EQ(host.LoadError()->Description(), "Invalid file format: key \"DefaultWidth\": integer expected");
    EXPECT_EQ(host.Control().DefaultWidth, 60);
}

// Each put that changes a value tells the host under the property's own name, saved or not.
TEST(PropertyPersistenceTest, PutsNotifyUnderTheirOwnNames) {
    struct Case {
        const char* Name;
        std::vector<Variant> Args;
    };
    const Case cases[] = {
        {"BackColor", {Variant::I4(0xFF)}},
        {"BorderStyle", {Variant::I4(1)}},
        {"Cols", {Variant::I2(12)}},
        {"DefaultBkColor", {Variant::I4(0xFF)}},
        {"DefaultHeight", {Variant::I2(30)}},
        {"DefaultWidth", {Variant::I2(70)}},
        {"FirstCol", {Variant::I2(3)}},
        {"FirstRow", {Variant::I2(5)}},
        {"FixedCols", {Variant::I2(1)}},
        {"FixedRows", {Variant::I2(1)}},
        {"FocusRect", {Variant::Bool(true)}},
        {"GridLines", {Variant::I4(1)}},
        {"GridLineWidth", {Variant::I2(2)}},
        {"Redraw", {Variant::Bool(false)}},
        {"ResizeMode", {Variant::I4(3)}},
        {"Rows", {Variant::I2(60)}},
        {"ScrollTrack", {Variant::I4(1)}},
        {"SelectMode", {Variant::I4(1)}},
        {"ShowSplit", {Variant::Bool(true)}},
        {"SizingRows", {Variant::Bool(true)}},
        {"SplitCols", {Variant::I2(1)}},
        {"DefaultTextAlign", {Variant::I4(1)}},
        {"ColResize", {Variant::I2(0), Variant::Bool(false)}}, // true since ResizeMode
        {"RowResize", {Variant::I2(0), Variant::Bool(false)}},
    };
    HostedControl host;
    host.Put("Cols", {Variant::I2(10)});
    host.Put("Rows", {Variant::I2(50)});
    host.Container().TakeNotified();
    for (const Case& c : cases) {
        host.Put(c.Name, c.Args);
        EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{c.Name}) << c.Name;
    }
    host.Call("Font", DISPATCH_PROPERTYPUTREF, {FontValue("DejaVu Serif", 10, false)});
    EXPECT_EQ(host.Container().TakeNotified(), std::vector<std::string>{"Font"});
}

} // namespace
} // namespace tabrix
