// Variant storage: values, copies, references, objects and arrays.
#include <gtest/gtest.h>

#include "tabrix/automation/dispatch.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/safearray.h"
#include "tabrix/automation/variant.h"

namespace tabrix {
namespace {

// An object whose default property returns a fixed value (or raises error 380).
class ValueObject final : public IDispatch, public RefCounted {
public:
    // The tests make this with new and hand it to a ComPtr at once, and from then on the reference
    // count owns it. With fails set, value is kept but not handed out.
    explicit ValueObject(Variant value, bool fails = false) : value_(std::move(value)), fails_(fails) {}
    HRESULT QueryInterface(const IID& iid, void** object) override {
        // A refusal leaves *object untouched, so a caller has to check the result before using the
        // pointer.
        if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        // The pointer handed out carries a reference of its own, which the receiver must release.
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return AddRefImpl(); }
    ULONG Release() override { return ReleaseImpl(); }
    HRESULT GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    // No name resolves here, so the object can be reached only through the fixed id DISPID_VALUE.
    HRESULT GetIDsOfNames(std::span<const std::string>, std::span<DISPID>) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, WORD, const DISPPARAMS&, Variant* result, EXCEPINFO* info) override {
        if (id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
        if (fails_) {
            // The real error travels in info, and DISP_E_EXCEPTION tells the caller to look there.
            // info must therefore point to a record, and *result is left as it was.
            info->Scode = RuntimeErrorResult(Err::InvalidPropertyValue);
            info->Description = "Invalid property value";
            return DISP_E_EXCEPTION;
        }
        *result = value_;
        return S_OK;
    }

private:
    Variant value_;
    bool fails_;
};

TEST(VariantTest, CopiesAreDeepAndMovesLeaveEmpty) {
    Variant text = Variant::String("abc");
    Variant copy = text;
    Variant moved = std::move(text);
    // Standard C++ leaves a moved-from object merely valid; a Variant promises more, that it reads
    // as Empty.
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(copy, Variant::String("abc"));
    EXPECT_EQ(moved, copy);

    // The first argument is the lower bound, so the two elements sit at -2 and -1.
    Variant array = Variant::Array(SafeArray(-2, {Variant::I2(1), Variant::String("x")}));
    Variant arrayCopy = array;
    // Writing through the copy shows whether the elements were duplicated: with shared storage,
    // array would read 9 at -2 as well.
    arrayCopy.AsArray().At(-2) = Variant::I2(9);
    EXPECT_EQ(array.AsArray().At(-2), Variant::I2(1));
    EXPECT_EQ(arrayCopy.AsArray().At(-1), Variant::String("x"));

    copy = copy; // self-assignment keeps the value
    EXPECT_EQ(copy.AsString(), "abc");
}

TEST(VariantTest, AccessorsNeedTheExactType) {
    EXPECT_EQ(Variant::I2(5).AsI2(), 5);
    EXPECT_EQ(Variant::Bool(true).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(Variant::BoolValue(1).AsBool(), VARIANT_TRUE); // any non-zero is true
    // A currency counts ten-thousandths, so 82500 stands for 8.25; the accessor returns the raw
    // count.
    EXPECT_EQ(Variant::Currency(CY{82500}).AsCurrency(), 82500);
    EXPECT_EQ(Variant::Error(E_FAIL).AsError(), E_FAIL);
    // The As accessors do not convert, even where nothing would be lost, as from 5 in two bytes to
    // four. Conversion belongs to the To methods and ChangeType.
    EXPECT_THROW(Variant::I2(5).AsI4(), AutomationError);
    EXPECT_THROW(Variant().AsString(), AutomationError);
    // A date is also a double underneath, but the type tag differs, and the tag decides.
    EXPECT_THROW(Variant::R8(1).AsDate(), AutomationError);
}

TEST(VariantTest, MarkersAndPredicates) {
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_TRUE(Variant::Missing().IsMissing());
    // A missing argument has no type of its own: it is an error Variant with one particular code.
    // That is why E_FAIL below is an error but not missing.
    EXPECT_EQ(Variant::Missing().Vt(), VT_ERROR);
    EXPECT_EQ(Variant::Missing().AsError(), DISP_E_PARAMNOTFOUND);
    EXPECT_FALSE(Variant::Error(E_FAIL).IsMissing());
    EXPECT_FALSE(Variant::I2(0).IsEmpty());
    Variant missing = Variant::Missing();
    // The predicate looks through the reference to the Variant it points at.
    EXPECT_TRUE(Variant::ByRef(&missing).IsMissing());
    // A null object still counts as an object, because the type decides and not the pointer.
    EXPECT_TRUE(Variant::Dispatch(nullptr).IsObject());
    EXPECT_TRUE(Variant::Array(SafeArray()).IsArray());
    EXPECT_EQ(VarTypeName(VT_BYREF | VT_ARRAY | VT_VARIANT), "VT_BYREF|VT_ARRAY|VT_VARIANT");
}

TEST(VariantTest, ReferencesReadAndWriteTheCallersStorage) {
    short s = 7;
    VARIANT_BOOL b = VARIANT_FALSE;
    std::string text = "old";
    DATE date = 1.5;
    CY cy{10000};
    Variant inner = Variant::I4(1);

    Variant rs = Variant::ByRef(&s);
    EXPECT_EQ(rs.Vt(), VT_BYREF | VT_I2);
    EXPECT_EQ(rs.AsI2(), 7);
    EXPECT_EQ(rs.Deref(), Variant::I2(7));
    rs.StoreThrough(Variant::String("2.5")); // converted to the storage's type
    // The text 2.5 becomes 2, so the half is not rounded up.
    EXPECT_EQ(s, 2);
    // 40000 is above 32767, the most a short holds. The conversion has to fail before anything is
    // written, so s still reads 2 afterwards.
    EXPECT_THROW(rs.StoreThrough(Variant::I4(40000)), AutomationError);
    EXPECT_EQ(s, 2);

    Variant::ByRefBool(&b).StoreThrough(Variant::String("true"));
    EXPECT_EQ(b, VARIANT_TRUE);
    Variant::ByRef(&text).StoreThrough(Variant::I2(12));
    EXPECT_EQ(text, "12");
    Variant::ByRefDate(&date).StoreThrough(Variant::String("12/22/2026"));
    // Dates count days from 30 December 1899. 1 January 2026 is day 46023, and 22 December comes
    // 355 days later, which gives 46378; the text is read month first.
    EXPECT_EQ(date, 46378.0);
    Variant::ByRefCurrency(&cy).StoreThrough(Variant::R8(8.123456));
    // 8.123456 times 10000 is 81234.56, which rounds to 81235 where cutting off would give 81234.
    EXPECT_EQ(cy.int64, 81235);

    // A reference to a Variant takes any value with its own type.
    Variant ri = Variant::ByRef(&inner);
    // inner held a four-byte integer and now holds a string: unlike the typed references above,
    // nothing is converted.
    ri.StoreThrough(Variant::String("x"));
    EXPECT_EQ(inner, Variant::String("x"));
    EXPECT_EQ(ri.AsString(), "x");

    EXPECT_THROW(Variant::I2(1).StoreThrough(Variant::I2(2)), AutomationError);
    // The cast picks the overload for short. A null pointer is refused when the reference is made,
    // not at its first use.
    EXPECT_THROW(Variant::ByRef(static_cast<short*>(nullptr)), AutomationError);
}

TEST(VariantTest, ReferenceChainsEndOrFail) {
    Variant a = Variant::I2(3);
    Variant b = Variant::ByRef(&a);
    Variant c = Variant::ByRef(&b);
    // The read takes two steps, from c to b and from b to a, before it finds the number.
    EXPECT_EQ(c.ToI2(), 3);
    Variant loop;
    // The Variant now refers to itself, so following it never reaches a value; Deref has to give
    // up with an error instead of running forever.
    loop = Variant::ByRef(&loop);
    EXPECT_THROW(loop.Deref(), AutomationError);
}

TEST(VariantTest, ObjectsHoldCountedReferences) {
    // The raw pointer is kept only to read the count through AddRef; held owns the object.
    auto* object = new ValueObject(Variant::String("12"));
    ComPtr<IDispatch> held(object);
    {
        Variant v = Variant::Dispatch(held);
        Variant copy = v;
        EXPECT_EQ(object->AddRef(), 4u); // held, v, copy, and this call
        // Gives back the reference taken just to read the count; otherwise the count of 2 expected
        // after the block would be 3.
        object->Release();
        EXPECT_EQ(copy.AsDispatch(), held);
        EXPECT_TRUE(copy.AsUnknown());
        // Plain conversions go through the default property.
        EXPECT_EQ(v.ToI2(), 12);
        EXPECT_EQ(v.ToString(), "12");
        // Asking for an object type keeps the object itself and does not read its default
        // property.
        EXPECT_EQ(v.ChangeType(VT_DISPATCH), v);
        EXPECT_EQ(v.ChangeType(VT_UNKNOWN).Vt(), VT_UNKNOWN);
        EXPECT_EQ(v.ChangeType(VT_UNKNOWN).ChangeType(VT_DISPATCH), v);
    }
    // v and copy have given up their references at the end of the block, leaving held and this
    // call.
    EXPECT_EQ(object->AddRef(), 2u);
    object->Release();

    ComPtr<IDispatch> failing(new ValueObject(Variant(), true));
    try {
        Variant::Dispatch(failing).ToI2();
        ADD_FAILURE();
    } catch (const AutomationError& e) {
        // The number comes from the Scode that the object filled in, so the member's own error
        // survives the conversion.
        EXPECT_EQ(e.Number(), Err::InvalidPropertyValue);
    }
    // A null object has no default property to read, so the conversion raises an error.
    EXPECT_THROW(Variant::Dispatch(nullptr).ToI2(), AutomationError);
    EXPECT_EQ(Variant().ChangeType(VT_DISPATCH), Variant::Dispatch(nullptr));
}

} // namespace
} // namespace tabrix
