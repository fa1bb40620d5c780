// The member-table dispatcher, on a small object with the shapes of member the grid has.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tabrix/automation/error.h"
#include "tabrix/automation/font.h"
#include "tabrix/automation/member_table.h"
#include "tabrix/automation/safearray.h"

namespace tabrix {
namespace {

// The object the handlers act on. Its fields are public so that a test can compare what a handler
// stored with what the caller passed, in type as well as value.
struct Widget {
    // Keyed by row, then column. The getter reads with operator[], so asking for a cell that was
    // never put adds an empty string for it.
    std::map<std::pair<short, short>, std::string> text;
    short rows = 1;
    std::vector<Variant> lastArgs; // what the last handler saw
    ComPtr<IDispatch> font;
};

constexpr ParamInfo TextGet[] = {{"Row", VT_I2}, {"Col", VT_I2}};
// A put lists its indices first and the new value last, so the handler finds the value at a[2].
constexpr ParamInfo TextPut[] = {{"Row", VT_I2}, {"Col", VT_I2}, {"Value", VT_BSTR}};
constexpr ParamInfo RowsPut[] = {{"Value", VT_I2}};
constexpr ParamInfo FixedPut[] = {{"Value", VT_VARIANT}};
constexpr ParamInfo FontPutRef[] = {{"Value", VT_DISPATCH, false, true, nullptr, "IFontDisp*"}};
// Rows is optional with its default given as text. When it is left out, the handler still gets a
// second argument, the text converted to the declared type: I2(1).
constexpr ParamInfo DeleteParams[] = {{"Row", VT_I2}, {"Rows", VT_I2, true, false, "1"}};
// Optional without a default: the handler then sees Missing instead of a made-up value and must
// expect it.
constexpr ParamInfo ClearParams[] = {{"Row", VT_I2}, {"AlsoFixedCells", VT_BOOL, true}};
// The last flag marks Row and Col as by-reference, so what the handler leaves in a[2] and a[3]
// goes back to the caller's storage.
constexpr ParamInfo CellAtPos[] = {{"x", VT_I2}, {"y", VT_I2}, {"Row", VT_I2, false, true}, {"Col", VT_I2, false, true}};
constexpr ParamInfo ArrayParam[] = {{"Rows", VT_ARRAY | VT_VARIANT, false, true}};
constexpr ParamInfo RopParam[] = {{"dwRop", VT_I4, true, false, "13369376"}};

// Copies the arguments, so a test can look at them after Invoke has returned, and replaces those
// of an earlier call. The empty result suits entries that declare no result type.
Variant Remember(Widget& w, std::span<Variant> a) {
    w.lastArgs.assign(a.begin(), a.end());
    return {};
}

// A property takes one entry per kind, under the same name and id, and the invoke flags choose
// between them. The enumeration test reads entries by position (0, 1, 6 and 14), so a new entry
// placed before those shifts what it checks.
const Member<Widget> WidgetMembers[] = {
    {{"Text", 1, MemberKind::Get, TextGet, VT_BSTR},
     [](Widget& w, std::span<Variant> a) { return Variant::String(w.text[{a[0].AsI2(), a[1].AsI2()}]); }},
    {{"Text", 1, MemberKind::Put, TextPut},
     [](Widget& w, std::span<Variant> a) {
         w.text[{a[0].AsI2(), a[1].AsI2()}] = a[2].AsString();
         return Variant();
     }},
    {{"Rows", 2, MemberKind::Get, {}, VT_I2}, [](Widget& w, std::span<Variant>) { return Variant::I2(w.rows); }},
    {{"Rows", 2, MemberKind::Put, RowsPut},
     [](Widget& w, std::span<Variant> a) {
         w.rows = a[0].AsI2();
         return Variant();
     }},
    {{"FixedRows", 3, MemberKind::Put, FixedPut}, Remember},
    {{"Font", 4, MemberKind::Get, {}, VT_DISPATCH}, [](Widget& w, std::span<Variant>) { return Variant::Dispatch(w.font); }},
    {{"Font", 4, MemberKind::PutRef, FontPutRef},
     [](Widget& w, std::span<Variant> a) {
         w.font = a[0].AsDispatch();
         return Variant();
     }},
    {{"DeleteRows", 5, MemberKind::Method, DeleteParams}, Remember},
    {{"ClearRow", 6, MemberKind::Method, ClearParams}, Remember},
    {{"GetCellAtPos", 7, MemberKind::Method, CellAtPos},
     [](Widget&, std::span<Variant> a) {
         // Row comes from y and Col from x, the reverse of the parameter order: x 35 and y 72 give
         // Row 7 and Col 3.
         a[2] = Variant::I2(static_cast<short>(a[1].AsI2() / 10));
         a[3] = Variant::I2(static_cast<short>(a[0].AsI2() / 10));
         return Variant();
     }},
    {{"HideRow", 8, MemberKind::Method, ArrayParam},
     [](Widget& w, std::span<Variant> a) {
         // Appends to lastArgs instead of replacing it, so a caller has to clear it first to see
         // one call's elements alone.
         for (const Variant& e : a[0].AsArray()) w.lastArgs.push_back(Variant::I2(e.ToI2()));
         // Overwrites the element at the lower bound, which need not be 0, to show that a change
         // made by a handler reaches the caller's array.
         a[0].AsArray().At(a[0].AsArray().Lower()) = Variant::String("seen");
         return Variant();
     }},
    {{"Fail", 9, MemberKind::Method, {}, VT_I2},
     [](Widget&, std::span<Variant>) -> Variant { throw AutomationError(Err::InvalidPropertyValue); }},
    {{"Count", 10, MemberKind::Method, {}, VT_I2}, [](Widget&, std::span<Variant>) { return Variant::String("41"); }},
    {{"ShowAbout", DISPID_ABOUTBOX, MemberKind::Method, {}}, Remember},
    {{"Secret", 11, MemberKind::Get, {}, VT_I4, true}, [](Widget&, std::span<Variant>) { return Variant::I4(1); }},
    {{"Draw", 12, MemberKind::Method, RopParam}, Remember},
};

// A new fixture is built for each test, so the widget starts with rows at 1 and no text. Within
// one test the widget and info carry over from call to call.
class DispatcherTest : public ::testing::Test {
protected:
    // Goes by name as a script would: the id is looked up first, then invoked. An unknown name is
    // not stopped here; its DISPID_UNKNOWN goes on to Invoke, which is expected to answer
    // DISP_E_MEMBERNOTFOUND. Arguments are in declared order, and error details are left in info.
    HRESULT Call(const char* name, WORD flags, std::vector<Variant> args, Variant* result = nullptr) {
        DISPID id = dispatcher.IdOfName(name);
        DISPPARAMS params{args};
        return dispatcher.Invoke(widget, id, flags, params, result, &info);
    }
    Variant Get(const char* name, std::vector<Variant> args = {}) {
        Variant r;
        // A failed call is recorded but does not end the test, so the returned Variant may still
        // be empty.
        EXPECT_EQ(Call(name, DISPATCH_PROPERTYGET, std::move(args), &r), S_OK) << info.Description;
        return r;
    }

    MemberDispatcher<Widget> dispatcher{WidgetMembers, "Test.Widget"};
    Widget widget;
    EXCEPINFO info;
};

TEST_F(DispatcherTest, LooksUpNamesInAnyCaseAndEnumeratesInOrder) {
    EXPECT_EQ(dispatcher.IdOfName("TEXT"), 1);
    EXPECT_EQ(dispatcher.IdOfName("getcellatpos"), 7);
    EXPECT_EQ(dispatcher.IdOfName("Nope"), DISPID_UNKNOWN);

    std::vector<std::string> names = {"rows"};
    DISPID id = 0;
    EXPECT_EQ(dispatcher.GetIDsOfNames(names, std::span<DISPID>(&id, 1)), S_OK);
    EXPECT_EQ(id, 2);
    // For a name it cannot find, the lookup must also overwrite the slot, here still holding 2, so
    // that no caller goes on with an old id.
    names = {"Nope"};
    EXPECT_EQ(dispatcher.GetIDsOfNames(names, std::span<DISPID>(&id, 1)), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);

    auto members = dispatcher.Members();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(members.size(), std::size(WidgetMembers));
    EXPECT_STREQ(members[0].Info.Name, "Text");
    EXPECT_EQ(members[1].Info.Kind, MemberKind::Put);
    EXPECT_TRUE(members[14].Info.Hidden);
    EXPECT_STREQ(members[6].Info.Params[0].TypeName, "IFontDisp*");
    ASSERT_NE(dispatcher.Find(4, DISPATCH_PROPERTYPUTREF), nullptr);
    EXPECT_EQ(dispatcher.Find(4, DISPATCH_PROPERTYPUTREF)->Info.Kind, MemberKind::PutRef);
}

TEST_F(DispatcherTest, GetAndPutConvertToTheDeclaredTypes) {
    // Each argument arrives in another type than declared: the string "-1" becomes row -1, 2.5
    // rounds to the even 2 as the column, and 42 becomes the text "42".
    EXPECT_EQ(Call("Text", DISPATCH_PROPERTYPUT, {Variant::String("-1"), Variant::R8(2.5), Variant::I4(42)}), S_OK);
    EXPECT_EQ(widget.text[std::make_pair(short{-1}, short{2})], "42");
    EXPECT_EQ(Get("Text", {Variant::I2(-1), Variant::I2(2)}), Variant::String("42"));

    EXPECT_EQ(Call("Rows", DISPATCH_PROPERTYPUT, {Variant::String("12")}), S_OK);
    EXPECT_EQ(Get("Rows"), Variant::I2(12));
    // The result is converted to the declared result type.
    Variant count;
    // The handler returns the string "41", while the entry declares VT_I2.
    EXPECT_EQ(Call("Count", DISPATCH_METHOD, {}, &count), S_OK);
    EXPECT_EQ(count, Variant::I2(41));

    // A VARIANT parameter passes the value itself, references resolved.
    Variant inner = Variant::String("2");
    EXPECT_EQ(Call("FixedRows", DISPATCH_PROPERTYPUT, {Variant::ByRef(&inner)}), S_OK);
    EXPECT_EQ(widget.lastArgs, std::vector<Variant>{Variant::String("2")});

    // Script callers that cannot tell a get from a method pass both flags.
    Variant r;
    // Rows has no method entry, so the combined flags have to settle on its getter.
    EXPECT_EQ(Call("Rows", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &r), S_OK);
    EXPECT_EQ(r, Variant::I2(12));
}

TEST_F(DispatcherTest, ConversionAndHandlerErrorsComeBackAsExceptions) {
    struct Case {
        const char* name;
        WORD flags;
        std::vector<Variant> args;
        int number;
    };
    // The value 32768 is one more than a 16-bit integer holds. The first three cases fail while
    // the argument is converted, before the handler runs; the last one fails inside the handler.
    // Callers must see both in the same form.
    const Case cases[] = {
        {"Rows", DISPATCH_PROPERTYPUT, {Variant::String("x")}, Err::TypeMismatch},
        {"Rows", DISPATCH_PROPERTYPUT, {Variant::I4(32768)}, Err::Overflow},
        {"Rows", DISPATCH_PROPERTYPUT, {Variant::Null()}, Err::InvalidUseOfNull},
        {"Fail", DISPATCH_METHOD, {}, Err::InvalidPropertyValue},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that details left by the one before cannot satisfy the checks.
        info = {};
        EXPECT_EQ(Call(c.name, c.flags, c.args), DISP_E_EXCEPTION) << c.name;
        EXPECT_EQ(info.Number, c.number);
        EXPECT_EQ(info.Scode, RuntimeErrorResult(c.number));
        EXPECT_EQ(info.Description, ErrorDescription(c.number));
        EXPECT_EQ(info.Source, "Test.Widget");
    }
    EXPECT_EQ(widget.rows, 1); // nothing was stored
}

TEST_F(DispatcherTest, CountsAndUnknownMembers) {
    EXPECT_EQ(Call("Text", DISPATCH_PROPERTYGET, {Variant::I2(0)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call("Rows", DISPATCH_PROPERTYGET, {Variant::I2(0)}), DISP_E_BADPARAMCOUNT);
    // Two different errors: too few arguments is a wrong count, while a Missing passed in the
    // place of a required one has the right count but is not optional.
    EXPECT_EQ(Call("DeleteRows", DISPATCH_METHOD, {}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call("DeleteRows", DISPATCH_METHOD, {Variant::Missing()}), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(Call("Nope", DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND);
    // Secret exists only as a getter and DeleteRows only as a method. A known id used with the
    // wrong kind is reported like an unknown member.
    EXPECT_EQ(Call("Secret", DISPATCH_PROPERTYPUT, {Variant::I4(1)}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call("DeleteRows", DISPATCH_PROPERTYGET, {Variant::I2(1)}), DISP_E_MEMBERNOTFOUND);
    // Both the result and the error pointer may be null when the caller wants neither.
    EXPECT_EQ(dispatcher.Invoke(widget, DISPID_ABOUTBOX, DISPATCH_METHOD, {}, nullptr, nullptr), S_OK);
}

TEST_F(DispatcherTest, OptionalArgumentsTakeDefaultsOrMissing) {
    struct Case {
        const char* name;
        std::vector<Variant> args;
        std::vector<Variant> seen;
    };
    // Each row holds the arguments passed and those the handler must see. An omitted Rows and an
    // explicit Missing both end as the default 1, "4" becomes I2(4), and the I2(1) given for a
    // VT_BOOL becomes true.
    const Case cases[] = {
        {"DeleteRows", {Variant::I2(3)}, {Variant::I2(3), Variant::I2(1)}},
        {"DeleteRows", {Variant::I2(3), Variant::Missing()}, {Variant::I2(3), Variant::I2(1)}},
        {"DeleteRows", {Variant::I2(3), Variant::String("4")}, {Variant::I2(3), Variant::I2(4)}},
        {"ClearRow", {Variant::I2(0)}, {Variant::I2(0), Variant::Missing()}},
        {"ClearRow", {Variant::I2(0), Variant::I2(1)}, {Variant::I2(0), Variant::Bool(true)}},
        {"Draw", {}, {Variant::I4(13369376)}},
    };
    for (const Case& c : cases) {
        // The widget is shared by the cases; without this, a call that never reached its handler
        // could pass on the arguments of the previous one.
        widget.lastArgs.clear();
        EXPECT_EQ(Call(c.name, DISPATCH_METHOD, c.args), S_OK) << info.Description;
        EXPECT_EQ(widget.lastArgs, c.seen) << c.name;
    }
}

TEST_F(DispatcherTest, ByReferenceArgumentsAreWrittenBack) {
    // Into typed storage of another type, into a Variant, and not into a by-value argument.
    std::int32_t row = 0;
    Variant col;
    EXPECT_EQ(Call("GetCellAtPos", DISPATCH_METHOD,
                   {Variant::I2(35), Variant::String("72"), Variant::ByRef(&row), Variant::ByRef(&col)}),
              S_OK);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(col, Variant::I2(3));
    // The handler assigns to a[2] and a[3] here too; with plain values there is nowhere to write
    // back to, and the call still succeeds.
    Variant byValue = Variant::I2(0);
    EXPECT_EQ(Call("GetCellAtPos", DISPATCH_METHOD, {Variant::I2(1), Variant::I2(1), byValue, byValue}), S_OK);

    // A storage that cannot take the new value fails the call with the conversion's error.
    std::string text = "5";
    // A y of -10 gives Row -1, which an unsigned byte cannot hold. The error therefore arises
    // after the handler has finished, during the write-back.
    std::uint8_t small = 0;
    EXPECT_EQ(Call("GetCellAtPos", DISPATCH_METHOD,
                   {Variant::I2(0), Variant::I2(-10), Variant::ByRef(&small), Variant::ByRef(&text)}),
              DISP_E_EXCEPTION);
    EXPECT_EQ(info.Number, Err::Overflow);

    // Safe arrays by reference: read in storage order, changes go back.
    SafeArray rows(-1, {Variant::String("2"), Variant::R8(3.5), Variant::I4(-1)});
    widget.lastArgs.clear();
    EXPECT_EQ(Call("HideRow", DISPATCH_METHOD, {Variant::ByRef(&rows)}), S_OK);
    EXPECT_EQ(widget.lastArgs, (std::vector<Variant>{Variant::I2(2), Variant::I2(4), Variant::I2(-1)}));
    EXPECT_EQ(rows.At(-1), Variant::String("seen"));
    // A single number is not taken as an array of one element.
    EXPECT_EQ(Call("HideRow", DISPATCH_METHOD, {Variant::I2(1)}), DISP_E_EXCEPTION);
    EXPECT_EQ(info.Number, Err::TypeMismatch);
}

TEST_F(DispatcherTest, ObjectAssignment) {
    ComPtr<IFont> font = CreateStdFont();
    ComPtr<IDispatch> disp = font.As<IDispatch>(IID_IDispatch);
    EXPECT_EQ(Call("Font", DISPATCH_PROPERTYPUTREF, {Variant::Dispatch(disp)}), S_OK);
    EXPECT_EQ(widget.font, disp);
    EXPECT_EQ(Get("Font"), Variant::Dispatch(disp));
    EXPECT_EQ(Call("Font", DISPATCH_PROPERTYPUTREF, {Variant::I2(1)}), DISP_E_EXCEPTION);
    // An empty Variant counts as a null object for an object parameter, so the assignment succeeds
    // and clears the font, whereas the number above is refused.
    EXPECT_EQ(Call("Font", DISPATCH_PROPERTYPUTREF, {Variant()}), S_OK); // Nothing
    EXPECT_FALSE(widget.font);
}

} // namespace
} // namespace tabrix
