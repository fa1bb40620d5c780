/*
 * Exercises the font object through its typed IFont interface and through IDispatch, as a script
 * would. The tests cover COM identity and lifetime, the conversion and range checks on properties,
 * the link between bold and weight, and cloning and comparison. Several set a value through one
 * interface and read it through the other, so both must work on the same state.
 */
#include <gtest/gtest.h>

#include "tabrix/automation/font.h"

namespace tabrix {
namespace {

VARIANT_BOOL Bold(IFont* f) {
    VARIANT_BOOL b = 0;
    f->get_Bold(&b);
    return b;
}
short Weight(IFont* f) {
    short w = 0;
    f->get_Weight(&w);
    return w;
}

TEST(FontTest, QueryInterfaceAndReferenceCounts) {
    // Counts are compared with this baseline, so objects alive before the test do not matter.
    long before = ModuleLifetime::LiveObjects();
    {
        ComPtr<IFont> font = CreateStdFont();
        EXPECT_EQ(ModuleLifetime::LiveObjects(), before + 1);
        ComPtr<IDispatch> disp = font.As<IDispatch>(IID_IDispatch);
        ComPtr<IDispatch> fontDisp = font.As<IDispatch>(IID_IFontDisp);
        ComPtr<IUnknown> unknown = disp.As<IUnknown>(IID_IUnknown);
        ASSERT_TRUE(disp && unknown);
        // The general and the font-specific dispatch queries must give the same interface pointer.
        EXPECT_EQ(disp, fontDisp);
        // Identity: IUnknown from either interface is the same pointer.
        EXPECT_EQ(unknown, font.As<IUnknown>(IID_IUnknown));
        EXPECT_EQ(unknown.As<IFont>(IID_IFont), font);
        // Starts as a non-null junk value so that the null check below proves that a failed query
        // clears its output.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(font->QueryInterface(IID{1, 2, 3, {}}, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
        // The temporaries from the identity checks above have already released their references.
        // The Release below balances this extra AddRef; without it the object would survive the
        // block and the final live count would be off.
        EXPECT_EQ(font->AddRef(), 5u); // font, disp, fontDisp, unknown and this one
        font->Release();
    }
    EXPECT_EQ(ModuleLifetime::LiveObjects(), before);
}

TEST(FontTest, SizeKeepsFourDecimalsThroughDispatch) {
    ComPtr<IFont> font = CreateStdFont();
    ComPtr<IDispatch> disp = font.As<IDispatch>(IID_IDispatch);
    std::string name = "Size";
    DISPID id = 0;
    ASSERT_EQ(disp->GetIDsOfNames(std::span(&name, 1), std::span(&id, 1)), S_OK);
    struct Case {
        Variant put;
        std::int64_t stored;
    };
    // A currency value counts ten-thousandths: 8.25 is stored as 82500, and 8.123456 scales to
    // 81234.56, which rounds to 81235. Text and single precision input are converted on the way.
    const Case cases[] = {
        {Variant::R8(8.25), 82500},
        {Variant::R8(8.123456), 81235},
        {Variant::String("12"), 120000},
        {Variant::R4(9.75f), 97500},
    };
    for (const Case& c : cases) {
        std::vector<Variant> args = {c.put};
        ASSERT_EQ(disp->Invoke(id, DISPATCH_PROPERTYPUT, DISPPARAMS{args}, nullptr, nullptr), S_OK);
        CY size;
        font->get_Size(&size);
        EXPECT_EQ(size.int64, c.stored);
        Variant back;
        disp->Invoke(id, DISPATCH_PROPERTYGET, {}, &back, nullptr);
        EXPECT_EQ(back, Variant::Currency(c.stored));
    }
    // Invoke itself returns the general DISP_E_EXCEPTION; the specific cause, error 380, travels
    // in the EXCEPINFO.
    std::vector<Variant> negative = {Variant::R8(-1)};
    EXCEPINFO info;
    EXPECT_EQ(disp->Invoke(id, DISPATCH_PROPERTYPUT, DISPPARAMS{negative}, nullptr, &info), DISP_E_EXCEPTION);
    EXPECT_EQ(info.Number, 380);
}

TEST(FontTest, BoldAndWeightStayConsistent) {
    ComPtr<IFont> font = CreateStdFont();
    EXPECT_EQ(Weight(font.Get()), FW_NORMAL);
    font->put_Bold(VARIANT_TRUE);
    EXPECT_EQ(Weight(font.Get()), FW_BOLD);
    font->put_Bold(VARIANT_FALSE);
    EXPECT_EQ(Weight(font.Get()), FW_NORMAL);
    struct Case {
        short weight;
        VARIANT_BOOL bold;
    };
    // The threshold lies between 550 and 551: a weight above 550 reads back as bold, with -1
    // standing for VARIANT_TRUE.
    for (Case c : {Case{100, 0}, Case{500, 0}, Case{550, 0}, Case{551, -1}, Case{600, -1}, Case{900, -1}}) {
        EXPECT_EQ(font->put_Weight(c.weight), S_OK);
        EXPECT_EQ(Bold(font.Get()), c.bold) << c.weight;
    }
    // A refused weight must leave the previous one, 900 from the last case, in place.
    EXPECT_EQ(font->put_Weight(1001), E_INVALIDARG);
    EXPECT_EQ(Weight(font.Get()), 900);
}

TEST(FontTest, ScriptsReachEveryPropertyByName) {
    ComPtr<IFont> font = CreateStdFont();
    ComPtr<IDispatch> disp = font.As<IDispatch>(IID_IFontDisp);
    // Goes the way of a late-bound script: look the name up, then put a value of whatever type the
    // caller has. The names below vary in case, and the property converts text "True" or the
    // integer 1 to a boolean.
    auto put = [&](std::string name, Variant v) {
        DISPID id = 0;
        EXPECT_EQ(disp->GetIDsOfNames(std::span(&name, 1), std::span(&id, 1)), S_OK) << name;
        std::vector<Variant> args = {v};
        EXPECT_EQ(disp->Invoke(id, DISPATCH_PROPERTYPUT, DISPPARAMS{args}, nullptr, nullptr), S_OK) << name;
    };
    put("name", Variant::String("DejaVu Serif"));
    put("BOLD", Variant::String("True"));
    put("Italic", Variant::I2(1));
    put("Underline", Variant::Bool(true));
    put("Strikethrough", Variant::Bool(true));
    put("Charset", Variant::I4(238));
    FontDesc d = DescribeFont(font.Get());
    EXPECT_EQ(d.Name, "DejaVu Serif");
    // Bold was set by name, yet it shows up here as the weight.
    EXPECT_EQ(d.Weight, FW_BOLD);
    EXPECT_TRUE(d.Italic && d.Underline && d.Strikethrough);
    EXPECT_EQ(d.Charset, 238);
    // Name is the default property, so the font converts to text as its name.
    EXPECT_EQ(Variant::Dispatch(disp).ToString(), "DejaVu Serif");
}

TEST(FontTest, CloneIsIndependentAndEqualityComparesEverything) {
    FontDesc desc;
    desc.Name = "DejaVu Sans Mono";
    desc.Size = CY{120000};
    desc.Italic = true;
    desc.Charset = 2;
    ComPtr<IFont> font = CreateStdFont(desc);
    IFont* raw = nullptr;
    ASSERT_EQ(font->Clone(&raw), S_OK);
    // Clone returns a pointer with a reference the caller must release, so it is handed to a
    // ComPtr.
    ComPtr<IFont> clone = ComPtr<IFont>::Adopt(raw);
    EXPECT_NE(clone, font);
    EXPECT_EQ(font->IsEqual(clone.Get()), S_OK);

    using Change = void (*)(IFont*);
    // Each entry alters one property. The size moves by a single ten-thousandth, and weight 401 is
    // still not bold, so a comparison by rounded size or by the bold flag would miss them.
    const Change changes[] = {
        [](IFont* f) { f->put_Name("DejaVu Sans"); },  [](IFont* f) { f->put_Size(CY{120001}); },
        [](IFont* f) { f->put_Bold(VARIANT_TRUE); },    [](IFont* f) { f->put_Weight(401); },
        [](IFont* f) { f->put_Italic(VARIANT_FALSE); }, [](IFont* f) { f->put_Underline(VARIANT_TRUE); },
        [](IFont* f) { f->put_Strikethrough(-1); },     [](IFont* f) { f->put_Charset(0); },
    };
    for (Change change : changes) {
        // A new font per change keeps earlier changes from adding up and hiding a property that is
        // not compared.
        ComPtr<IFont> other = CreateStdFont(desc);
        change(other.Get());
        // S_FALSE is a success code, so a check for success alone could not tell equal from
        // different.
        EXPECT_EQ(font->IsEqual(other.Get()), S_FALSE);
    }
    // Renaming the clone must not reach the original, which shows that they share no state.
    clone->put_Name("Other");
    std::string name;
    font->get_Name(&name);
    EXPECT_EQ(name, "DejaVu Sans Mono");
    EXPECT_EQ(font->IsEqual(nullptr), E_POINTER);
}

} // namespace
} // namespace tabrix
