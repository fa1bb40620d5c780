/*
 * Checks that property values survive a trip through the store's JSON text, and that bad text ends
 * in a defined error. Values go in through WriteProperty, become text with ToText or SaveFile, and
 * come back through FromText or FromFile and ReadProperty. The default passed when writing decides
 * whether an entry is stored; the one passed when reading is returned where the entry is missing.
 * Later tests feed in hand-written JSON to reach entries that WriteProperty would not produce, and
 * a store of many keys to check lookup and order. The last test covers the headless container's
 * ambient font instead.
 */
#include "tabrix/platform/headless_container.h"
#include "tabrix/platform/json_property_store.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/font.h"
#include "tabrix/automation/picture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "error_of.h"

namespace tabrix {
namespace {

using testing::ErrorOf;

// A 2 x 1 BMP file: a red and a blue pixel.
std::vector<std::uint8_t> TinyBmp() {
    // Pixels are 0xRRGGBB, so the first is pure red and the second pure blue.
    const std::uint32_t pixels[] = {0xFF0000, 0x0000FF};
    return EncodeBmp(2, 1, pixels);
}

// Written, turned into text, parsed again and read back.
Variant RoundTrip(const Variant& value) {
    JsonPropertyStore store;
    // A value equal to its default is not stored. The default here is a string that none of the
    // callers' values equals, so the entry really reaches the text.
    store.WriteProperty("Key", value, Variant::String("no default matches"));
    JsonPropertyStore again = JsonPropertyStore::FromText(store.ToText());
    return again.ReadProperty("Key", Variant());
}

TEST(JsonPropertyStoreTest, ValuesComeBackWithTheirType) {
    // Several values strain the text form: 0x80000005 becomes the negative Long -2147483643, 0.1
    // has no exact binary form and needs enough digits to return unchanged, and the string holds a
    // quote and a line break that JSON must escape.
    const Variant values[] = {
        Variant::I2(-21),
        Variant::I4(static_cast<std::int32_t>(0x80000005u)),
        Variant::R4(2.5f),
        Variant::R8(0.1),
        Variant::Currency(123456789),
        Variant::Date(45000.75),
        Variant::String("a\"b\n"),
        Variant::Bool(true),
        Variant::Bool(false),
        Variant::Byte(255),
        Variant(),
        Variant::Null(),
    };
    for (const Variant& v : values) {
        SCOPED_TRACE(VarTypeName(v.Vt()));
        const Variant back = RoundTrip(v);
        // Checking the type apart from the value shows which of the two was lost when a case
        // fails.
        EXPECT_EQ(back.Vt(), v.Vt());
        EXPECT_EQ(back, v);
    }
}

TEST(JsonPropertyStoreTest, FontsAndPicturesAreObjectsAgain) {
    FontDesc desc;
    desc.Name = "DejaVu Serif";
    // CY counts ten-thousandths, so 120000 is a size of 12 points.
    desc.Size = CY{120000};
    desc.Weight = 700;
    desc.Italic = true;
    desc.Strikethrough = true;
    desc.Charset = 2;
    ComPtr<IFont> font = CreateStdFont(desc);
    const Variant backFont = RoundTrip(Variant::Dispatch(font.As<IDispatch>(IID_IFontDisp)));
    ASSERT_EQ(backFont.Vt(), VT_DISPATCH);
    ComPtr<IFont> readFont = backFont.AsUnknown().As<IFont>(IID_IFont);
    // A null pointer has to end the test here, because readFont is dereferenced below.
    ASSERT_TRUE(readFont);
    EXPECT_NE(readFont.Get(), font.Get()); // a new object with the same attributes
    EXPECT_EQ(readFont->IsEqual(font.Get()), S_OK);

    const std::vector<std::uint8_t> bytes = TinyBmp();
    ComPtr<IPicture> picture = LoadPictureFromBytes(bytes);
    // The picture goes in through Variant::Unknown, while the font went in through
    // Variant::Dispatch, so the store meets objects in both kinds of variant.
    const Variant backPicture = RoundTrip(Variant::Unknown(picture.Get()));
    ComPtr<IPicture> readPicture = backPicture.AsUnknown().As<IPicture>(IID_IPicture);
    ASSERT_TRUE(readPicture);
    EXPECT_EQ(SavePictureBytes(readPicture.Get()), bytes); // the file's own bytes

    EXPECT_FALSE(RoundTrip(Variant::Dispatch(nullptr)).AsUnknown()); // Nothing
}

TEST(JsonPropertyStoreTest, DefaultsAreLeftOutAndFillInWhatIsMissing) {
    JsonPropertyStore store;
    store.WriteProperty("Rows", Variant::I2(1), Variant::I4(1)); // equal by value: left out
    store.WriteProperty("FocusRect", Variant::Bool(false), Variant::Bool(true));
    store.WriteProperty("BackColor", Variant::I4(static_cast<std::int32_t>(0x80000010u)),
                        Variant::I4(static_cast<std::int32_t>(0x80000005u)));
    EXPECT_FALSE(store.Contains("Rows"));
    // The reader's default of 7 differs from the 1 that was written, so getting 7 proves that
    // nothing was kept.
    EXPECT_EQ(store.ReadProperty("Rows", Variant::I2(7)), Variant::I2(7));
    // The default is True here, so False can only come from the stored entry.
    EXPECT_EQ(store.ReadProperty("FocusRect", Variant::Bool(true)), Variant::Bool(false));

    // Objects that are neither a font nor a picture cannot be stored.
    struct Other final : IUnknown {
        // Refuses every interface, so the store has no way to see a font or a picture in this
        // object.
        HRESULT QueryInterface(const IID&, void** out) override {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // The object lives on the stack, so the counts are constants and Release never deletes it.
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
    } other;
    EXPECT_EQ(ErrorOf([&] { store.WriteProperty("X", Variant::Unknown(&other), Variant()); }),
              Err::TypeMismatch);
    // The failed write must leave no half-made entry behind.
    EXPECT_FALSE(store.Contains("X"));
}

TEST(JsonPropertyStoreTest, FilesThatAreNoStoresAreErrors) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/tabrix_store_test.json";
    JsonPropertyStore store;
    store.WriteProperty("Cols", Variant::I2(3), Variant::I2(1));
    store.SaveFile(path);
    EXPECT_EQ(JsonPropertyStore::FromFile(path).ReadProperty("Cols", Variant()), Variant::I2(3));

    EXPECT_EQ(ErrorOf([&] { JsonPropertyStore::FromFile(dir + "/no_such_store.json"); }), Err::FileNotFound);
    struct Case {
        const char* text;
        int error; // on loading, or else on reading "Rows"
    };
    // The lambda below both loads and reads, so an error at either stage counts. 40000 is above
    // 32767, the largest Integer. "####" is not base64 and gives 321, while "AAAA" decodes
    // properly but is no picture, which gives the picture error instead.
    const Case cases[] = {
        {"not json", 321},
        {"[1, 2]", 321},
        {R"({"Rows": {"type": "Integer", "value": 40000}})", 321},
        {R"({"Rows": {"type": "Integer", "value": "5"}})", 321},
        {R"({"Rows": {"type": "Widget", "value": 5}})", 321},
        {R"({"Rows": {"type": "Picture", "value": "####"}})", 321},
        {R"({"Rows": {"type": "Picture", "value": "AAAA"}})", Err::InvalidPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf([&] { JsonPropertyStore::FromText(c.text).ReadProperty("Rows", Variant()); }),
                  c.error);
    }
    // The checks above are EXPECTs, which let the test run on, so a failed check still reaches
    // this removal.
    std::remove(path.c_str());
}

// Each value of a wrong JSON type, or beyond what its type holds, is error 321 whose description
// names the key and, inside a font, the field.
TEST(JsonPropertyStoreTest, ValuesOfTheWrongTypeAreFormatErrorsNamingTheirPlace) {
    struct Case {
        const char* entry; // the entry stored under "K"
        const char* where; // what the description names
    };
    // The range cases lie beyond their type: 2147483648 is one more than a Long holds, 1e39
    // exceeds the largest Single of about 3.4e38, and 1e15 as Currency would be 1e19
    // ten-thousandths, more than a signed 64-bit integer holds.
    const Case cases[] = {
        {R"({"type": "Font", "value": {"name": 5}})", R"(key "K" field "name": string expected)"},
        {R"({"type": "Font", "value": {"size": "big"}})", R"(key "K" field "size": number expected)"},
        {R"({"type": "Font", "value": {"size": 1e300}})", R"(key "K" field "size": number out of range)"},
        {R"({"type": "Font", "value": {"bold": "yes", "weight": 700}})",
         R"(key "K" field "bold": boolean expected)"},
        {R"({"type": "Font", "value": {"italic": 1}})", R"(key "K" field "italic": boolean expected)"},
        {R"({"type": "Font", "value": {"underline": null}})",
         R"(key "K" field "underline": boolean expected)"},
        {R"({"type": "Font", "value": {"strikethrough": []}})",
         R"(key "K" field "strikethrough": boolean expected)"},
        {R"({"type": "Font", "value": {"weight": 400.5}})", R"(key "K" field "weight": integer expected)"},
        {R"({"type": "Font", "value": {"weight": 40000}})",
         R"(key "K" field "weight": integer out of range)"},
        {R"({"type": "Font", "value": {"charset": "ansi"}})", R"(key "K" field "charset": integer expected)"},
        {R"({"type": "Font", "value": "DejaVu Sans"})", R"(key "K": font object expected)"},
        {R"({"type": "Integer", "value": 1.5})", R"(key "K": integer expected)"},
        {R"({"type": "Integer", "value": 18446744073709551615})", R"(key "K": integer out of range)"},
        {R"({"type": "Long", "value": 2147483648})", R"(key "K": integer out of range)"},
        {R"({"type": "Byte", "value": -1})", R"(key "K": integer out of range)"},
        {R"({"type": "Single", "value": 1e39})", R"(key "K": number out of range)"},
        {R"({"type": "Double", "value": true})", R"(key "K": number expected)"},
        {R"({"type": "Date", "value": "12/22/2026"})", R"(key "K": number expected)"},
        {R"({"type": "Currency", "value": 1e15})", R"(key "K": number out of range)"},
        {R"({"type": "String", "value": 5})", R"(key "K": string expected)"},
        {R"({"type": "Boolean", "value": "true"})", R"(key "K": boolean expected)"},
        {R"({"type": "Picture", "value": {"bytes": "AAAA"}})", R"(key "K": string expected)"},
        {R"({"type": "Picture", "value": "AAA"})", R"(key "K": base64 of a length that is no multiple of 4)"},
        {R"({"type": "Picture", "value": "AA=A"})", R"(key "K": base64 padding before its end)"},
        {R"({"type": "Picture", "value": "A*AA"})", R"(key "K": a character that is no base64)"},
        {R"({"type": 5, "value": 5})", R"(key "K" field "type": string expected)"},
        {R"({"value": 5})", R"(key "K": type missing)"},
        {R"({"type": "Long"})", R"(key "K": value missing)"},
        {R"({"type": "Widget", "value": 5})", R"(key "K": unknown type Widget)"},
        {R"([5])", R"(key "K": entry object expected)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Loading stands outside the try block: even an entry such as [5] must load, and the error
        // comes only when its key is read.
        JsonPropertyStore store = JsonPropertyStore::FromText(std::string(R"({"K": )") + c.entry + "}");
        try {
            store.ReadProperty("K", Variant());
            ADD_FAILURE() << "read without an error";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), 321);
            EXPECT_EQ(e.Description(), std::string("Invalid file format: ") + c.where);
        }
    }
    // Fields left out take the standard font's values; "bold" alone sets the weight.
    const Variant font = JsonPropertyStore::FromText(R"({"K": {"type": "Font", "value": {"bold": true}}})")
                             .ReadProperty("K", Variant());
    // The pointer made by As is a temporary that lasts to the end of this statement. That is
    // enough, since desc is a copy of the attributes.
    const FontDesc desc = DescribeFont(font.AsUnknown().As<IFont>(IID_IFont).Get());
    EXPECT_EQ(desc.Name, FontDesc{}.Name);
    EXPECT_EQ(desc.Size.int64, FontDesc{}.Size.int64);
    EXPECT_EQ(desc.Weight, 700);
}

TEST(JsonPropertyStoreTest, AStoreOfManyKeysLoadsAndEachReadFindsItsOwn) {
    // If each read scanned the entries in order, reading this many keys would take about five
    // billion key comparisons.
    constexpr int Keys = 100000;
    const auto name = [](int i) { return "Key" + std::to_string(i); };
    // Each value equals the number in its key, so an entry found under the wrong key shows at
    // once. The text starts {"Key0": {"type": "Long", "value": 0}, "Key1": and so on.
    std::string text = "{";
    for (int i = 0; i < Keys; ++i)
        text += (i ? ", \"" : "\"") + name(i) + R"(": {"type": "Long", "value": )" + std::to_string(i) + "}";
    text += "}";
    JsonPropertyStore store = JsonPropertyStore::FromText(text);
    // ASSERT stops at the first wrong key instead of reporting up to 100000 failures.
    for (int i = 0; i < Keys; ++i)
        ASSERT_EQ(store.ReadProperty(name(i), Variant()), Variant::I4(i)) << name(i);
    // Writes among them: an overwrite, a removal by writing the default, a new key.
    store.WriteProperty(name(7), Variant::I2(-7), Variant());
    store.WriteProperty(name(Keys - 1), Variant::I4(0), Variant::I4(0));
    store.WriteProperty("New", Variant::Bool(true), Variant());
    EXPECT_EQ(store.ReadProperty(name(7), Variant()), Variant::I2(-7));
    EXPECT_FALSE(store.Contains(name(Keys - 1)));
    EXPECT_EQ(store.ReadProperty(name(Keys - 1), Variant::I2(5)), Variant::I2(5));
    // The neighbour of the removed entry must still be found under its own key.
    EXPECT_EQ(store.ReadProperty(name(Keys - 2), Variant()), Variant::I4(Keys - 2));
    const std::string saved = store.ToText();
    // The quotes are part of the search text, so that Key7 does not match Key70.
    EXPECT_LT(saved.find("\"" + name(7) + "\""), saved.find("\"" + name(8) + "\"")); // kept its place
    EXPECT_LT(saved.find("\"" + name(Keys - 2) + "\""), saved.find("\"New\""));      // appended
}

TEST(HeadlessAmbientFontTest, IsTheContainersSetting) {
    HeadlessContainer container;
    ComPtr<IFont> font = container.AmbientFont();
    ASSERT_TRUE(font);
    const FontDesc desc = DescribeFont(font.Get());
    EXPECT_EQ(desc.Name, "DejaVu Sans");
    // In ten-thousandths of a point, 82500 is 8.25 points.
    EXPECT_EQ(desc.Size.int64, 82500);
    // Each call hands out a new font object. The first is still held by font, so the second cannot
    // reuse its address.
    EXPECT_NE(container.AmbientFont().Get(), font.Get());
}

} // namespace
} // namespace tabrix
