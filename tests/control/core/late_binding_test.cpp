// Late and early binding round trips and the event connection point.
#include "control/control_fixture.h"
#include "tabrix/automation/connection_point.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

using testing::ErrorOf;
using testing::HostedControl;

TEST(LateBindingTest, PutsConvertArgumentsByTheVariantRules) {
    HostedControl host;
    host.Put("rows", {Variant::String("12")});
    EXPECT_EQ(host.Control().Rows, 12);
    Variant rows = host.Get("Rows");
    EXPECT_EQ(rows.Vt(), VT_I2);
    EXPECT_EQ(rows.AsI2(), 12);
    // 2.5 lies halfway and goes to its even neighbour, 2; rounding halves up would give 3.
    host.Put("Cols", {Variant::R8(2.5)});
    EXPECT_EQ(host.Control().Cols, 2);
    EXPECT_EQ(ErrorOf([&] { host.Put("Rows", {Variant::String("x")}); }), Err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { host.Put("Rows", {Variant::Null()}); }), Err::InvalidUseOfNull);
    // Both failed conversions happen before the property is touched, so the 12 from the first put
    // is still there.
    EXPECT_EQ(host.Control().Rows, 12);
}

// The about box answers its standard dispatch identifier; wrong calls get the dispatcher's errors.
TEST(LateBindingTest, TheAboutBoxAndTheDispatchersErrors) {
    HostedControl host;
    Variant result;
    EXCEPINFO info;
    EXPECT_EQ(host.Object().Invoke(DISPID_ABOUTBOX, DISPATCH_METHOD, DISPPARAMS{}, &result, &info), S_OK);
    EXPECT_EQ(host.Object().ShowAbout(), S_OK);
    // One dialog comes from Invoke with the standard identifier, the other from the direct
    // ShowAbout call.
    ASSERT_EQ(host.Container().Dialogs().size(), 2u);
    EXPECT_EQ(host.Container().Dialogs()[0].Caption, "About Tabrix");
    EXPECT_EQ(ErrorOf([&] { host.Call("Rows", DISPATCH_PROPERTYGET, {Variant::I2(1)}); }),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(ErrorOf([&] { host.Call("NoSuchMember", DISPATCH_METHOD); }), DISP_E_UNKNOWNNAME);
}

TEST(LateBindingTest, EarlyBoundCallsReturnResultsAndCarryTheirErrors) {
    HostedControl host;
    _Tabrix& object = host.Object();
    EXPECT_EQ(object.put_Rows(7), S_OK);
    short rows = 0;
    EXPECT_EQ(object.get_Rows(&rows), S_OK);
    EXPECT_EQ(rows, 7);
    HRESULT hr = object.put_Rows(-1);
    EXPECT_EQ(hr, RuntimeErrorResult(Err::InvalidPropertyValue));
    EXPECT_EQ(TakeErrorInfo(hr).Description(), "Invalid property value");
    EXPECT_EQ(object.get_Rows(nullptr), E_POINTER);
    // Starts at a value the property should not return, so that the 0 checked next must have been
    // written by the call. The editing flag below starts as true for the same reason.
    short split = -1;
    EXPECT_EQ(object.get_SplitCols(&split), S_OK);
    EXPECT_EQ(split, 0);
    // The editing members, early-bound.
    EXPECT_EQ(object.ComboAddItem("x", Variant::Missing()), S_OK);
    short count = 0;
    EXPECT_EQ(object.get_ComboListCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    // The single item added above has index 0, so 1 is the first index past the end.
    EXPECT_EQ(object.ComboRemoveItem(1), RuntimeErrorResult(Err::SubscriptOutOfRange));
    EXPECT_EQ(object.EnterEdit(), S_OK);
    VARIANT_BOOL editing = VARIANT_TRUE;
    EXPECT_EQ(object.IsEditMode(&editing), S_OK);
    EXPECT_EQ(editing, VARIANT_FALSE);
}

// Records the events it receives; cancels CellChange through its by-reference argument.
class RecordingSink final : public IDispatch {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    // The sink lives on the test's stack, so Release only counts and never deletes. The count
    // starts at 1 for the test itself, which lets the test see whether the connection gave back
    // what it took.
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT GetIDsOfNames(std::span<const std::string>, std::span<DISPID>) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, WORD, const DISPPARAMS& params, Variant*, EXCEPINFO*) override {
        received.push_back(dispid);
        // Arguments stand in declared order here, not in the reversed order of classic Automation:
        // the cancel flag is the third argument of RaiseCellChange and so is Args[2]. StoreThrough
        // writes to the variable behind the reference, which is how the caller's cancel turns
        // true.
        if (dispid == TabrixEventId::CellChange) params.Args[2].StoreThrough(Variant::Bool(true));
        if (dispid == TabrixEventId::KeyPress) params.Args[0].StoreThrough(Variant::I2(0));
        return S_OK;
    }
    ULONG refs = 1;
    std::vector<DISPID> received;
};

TEST(LateBindingTest, SinksReceiveEventsAndChangeByReferenceArguments) {
    HostedControl host;
    ComPtr<IConnectionPointContainer> points =
        ComPtr<_Tabrix>(&host.Object()).As<IConnectionPointContainer>(IID_IConnectionPointContainer);
    ASSERT_TRUE(points);
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(points->FindConnectionPoint(DIID___Tabrix, &point), S_OK);
    IConnectionPoint* none = nullptr;
    EXPECT_EQ(points->FindConnectionPoint(IID_IDispatch, &none), CONNECT_E_NOCONNECTION);

    RecordingSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);

    Tabrix& t = host.Control();
    VARIANT_BOOL cancel = VARIANT_FALSE;
    t.RaiseCellChange(1, 2, cancel);
    EXPECT_EQ(cancel, VARIANT_TRUE);
    short key = 'a';
    t.RaiseKeyPress(key);
    EXPECT_EQ(key, 0);
    t.RaiseScroll();
    // The identifiers are the one-based places of CellChange, KeyPress and Scroll in the event
    // table, so reordering that table breaks this check too.
    EXPECT_EQ(sink.received, (std::vector<DISPID>{6, 12, 19}));

    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    t.RaiseScroll();
    EXPECT_EQ(sink.received.size(), 3u);
    // Back to the test's own reference: Unadvise released whatever Advise had taken.
    EXPECT_EQ(sink.refs, 1u);
    // FindConnectionPoint returned a counted reference in a raw pointer, so it has to be released
    // by hand.
    point->Release();
}

} // namespace
} // namespace tabrix
