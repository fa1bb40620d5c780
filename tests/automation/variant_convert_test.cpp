// The conversion matrix: source values at the edges of each range against each target type.
#include <gtest/gtest.h>

#include <optional>

#include "tabrix/automation/error.h"
#include "tabrix/automation/safearray.h"
#include "tabrix/automation/variant.h"

namespace tabrix {
namespace {

// One row of the matrix. If expected holds a value, error is not looked at; otherwise error is the
// number the conversion must raise.
struct Case {
    Variant source;
    VARTYPE target;
    std::optional<Variant> expected; // empty: the conversion raises error
    int error = 0;
};

Case Ok(Variant source, VARTYPE target, Variant expected) { return {std::move(source), target, std::move(expected)}; }
Case Fails(Variant source, VARTYPE target, int error) { return {std::move(source), target, std::nullopt, error}; }

// Builds the label for failure messages. It runs for every row before the conversion under test,
// and some sources, such as Null, have no text form, so the error is caught here and shown as a
// question mark. The type name comes first because I2 and R8 values can have the same text.
std::string Describe(const Variant& v) {
    std::string text;
    try {
        text = v.ChangeType(VT_BSTR).AsString();
    } catch (const AutomationError&) {
        text = "?";
    }
    return VarTypeName(v.Vt()) + " " + text;
}

// Runs every row even after a failure, since each conversion has its own try block and only
// non-fatal checks are used. A row fails if it gives the wrong type or value, raises when it
// should not, or gives a value when it should raise.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.source) + " -> " + VarTypeName(c.target));
        if (c.expected) {
            try {
                Variant got = c.source.ChangeType(c.target);
                // The type is compared by itself so that a wrong result type is reported as such.
                EXPECT_EQ(got.Vt(), c.expected->Vt());
                EXPECT_TRUE(got == *c.expected) << Describe(got) << " expected " << Describe(*c.expected);
            } catch (const AutomationError& e) {
                ADD_FAILURE() << "raised " << e.Number();
            }
        } else {
            try {
                Variant got = c.source.ChangeType(c.target);
                ADD_FAILURE() << "gave " << Describe(got);
            } catch (const AutomationError& e) {
                EXPECT_EQ(e.Number(), c.error);
            }
        }
    }
}

using V = Variant;

// Rounding comes before the range check, and halves go to the even neighbour. So -32768.5 becomes
// -32768 and fits, while 32767.5 becomes 32768 and overflows. Currency counts ten-thousandths:
// 25000 is 2.5 and gives 2, 35000 is 3.5 and gives 4.
TEST(VariantConvertTest, ToI2RoundsHalfToEvenAndChecksRange) {
    Check({
        Ok(V::R8(2.5), VT_I2, V::I2(2)),
        Ok(V::R8(3.5), VT_I2, V::I2(4)),
        Ok(V::R8(-2.5), VT_I2, V::I2(-2)),
        Ok(V::R8(2.5000001), VT_I2, V::I2(3)),
        Ok(V::R8(32767.0), VT_I2, V::I2(32767)),
        Ok(V::R8(-32768.5), VT_I2, V::I2(-32768)),
        Fails(V::R8(32767.5), VT_I2, Err::Overflow),
        Fails(V::R8(-32769.0), VT_I2, Err::Overflow),
        Fails(V::I4(32768), VT_I2, Err::Overflow),
        Ok(V::I4(-32768), VT_I2, V::I2(-32768)),
        Ok(V::R4(-1.5f), VT_I2, V::I2(-2)),
        Ok(V::Currency(25000), VT_I2, V::I2(2)),
        Ok(V::Currency(35000), VT_I2, V::I2(4)),
        Ok(V::Date(2.5), VT_I2, V::I2(2)),
        Ok(V::Bool(true), VT_I2, V::I2(-1)),
        Ok(V::Bool(false), VT_I2, V::I2(0)),
        Ok(V::Byte(255), VT_I2, V::I2(255)),
        Ok(V(), VT_I2, V::I2(0)),
        Fails(V::Null(), VT_I2, Err::InvalidUseOfNull),
        Fails(V::Error(5), VT_I2, Err::TypeMismatch),
        Fails(V::Missing(), VT_I2, Err::TypeMismatch),
        Fails(V::Array(SafeArray(0, 1)), VT_I2, Err::TypeMismatch),
    });
}

// Decimal text is read as a number first and then rounded like one, so "2.5" gives 2 and "3.5"
// gives 4. Too small a number becomes 0, but too large a one overflows. "&HFFFF" fits 16 bits and
// is -1 even for a VT_I4 target, while "&H10000" is the 32-bit value 65536 and no longer fits
// VT_I2. Blank text is a type mismatch, unlike Empty, which converts to 0. Spaces are accepted
// around the number but not inside it.
TEST(VariantConvertTest, TextToNumbers) {
    Check({
        Ok(V::String("2"), VT_I2, V::I2(2)),
        Ok(V::String(" 2 "), VT_I2, V::I2(2)),
        Ok(V::String("2.5"), VT_I2, V::I2(2)),
        Ok(V::String("3.5"), VT_I2, V::I2(4)),
        Ok(V::String(" -5 "), VT_I2, V::I2(-5)),
        Ok(V::String("+7"), VT_I2, V::I2(7)),
        Ok(V::String("1,000"), VT_I2, V::I2(1000)),
        Ok(V::String("1e3"), VT_I2, V::I2(1000)),
        Ok(V::String(".5"), VT_R8, V::R8(0.5)),
        Ok(V::String("5."), VT_R8, V::R8(5.0)),
        Ok(V::String("1,000.25"), VT_R8, V::R8(1000.25)),
        Ok(V::String("-1.5E-3"), VT_R8, V::R8(-0.0015)),
        Ok(V::String("1D2"), VT_R8, V::R8(100.0)),
        Ok(V::String("1e-400"), VT_R8, V::R8(0.0)),
        Ok(V::String(std::string(80, '0') + "12"), VT_I2, V::I2(12)), // longer than any buffer
        Fails(V::String("1e400"), VT_R8, Err::Overflow),
        Fails(V::String("32768"), VT_I2, Err::Overflow),
        Ok(V::String("-32768"), VT_I2, V::I2(-32768)),
        // Hexadecimal and octal text is 16-bit when it fits, 32-bit otherwise.
        Ok(V::String("&H10"), VT_I2, V::I2(16)),
        Ok(V::String("&hff"), VT_I2, V::I2(255)),
        Ok(V::String("&HFFFF"), VT_I2, V::I2(-1)),
        Ok(V::String("&H8000"), VT_I2, V::I2(-32768)),
        Ok(V::String("&HFFFF"), VT_I4, V::I4(-1)),
        Ok(V::String("&H10000"), VT_I4, V::I4(65536)),
        Ok(V::String("&HFFFFFFFF"), VT_I4, V::I4(-1)),
        Ok(V::String("&O17"), VT_I2, V::I2(15)),
        Fails(V::String("&H100000000"), VT_I4, Err::Overflow),
        Fails(V::String("&H10000"), VT_I2, Err::Overflow),
        Fails(V::String("abc"), VT_I2, Err::TypeMismatch),
        Fails(V::String(""), VT_I2, Err::TypeMismatch),
        Fails(V::String("  "), VT_R8, Err::TypeMismatch),
        Fails(V::String("&H"), VT_I2, Err::TypeMismatch),
        Fails(V::String("&HG"), VT_I2, Err::TypeMismatch),
        Fails(V::String("&O8"), VT_I2, Err::TypeMismatch),
        Fails(V::String(",5"), VT_I2, Err::TypeMismatch),
        Fails(V::String("1.2.3"), VT_R8, Err::TypeMismatch),
        Fails(V::String("1e"), VT_R8, Err::TypeMismatch),
        Fails(V::String("."), VT_R8, Err::TypeMismatch),
        Fails(V::String("- 5"), VT_R8, Err::TypeMismatch),
        Fails(V::String("5 5"), VT_R8, Err::TypeMismatch),
        Fails(V::String("12/22/2026"), VT_R8, Err::TypeMismatch),
        Fails(V::String("True"), VT_I2, Err::TypeMismatch),
    });
}

// -0.5 rounds to the even 0 before the range check and so fits a byte, whereas True is -1 and does
// not. 1e39 is a valid double but lies above the largest float, about 3.4e38. Currency -5 is five
// ten-thousandths below zero, -0.0005.
TEST(VariantConvertTest, OtherIntegerAndRealTargets) {
    Check({
        Ok(V::R8(2147483647.0), VT_I4, V::I4(2147483647)),
        Ok(V::R8(-2147483648.0), VT_I4, V::I4(-2147483647 - 1)),
        Fails(V::R8(2147483648.0), VT_I4, Err::Overflow),
        Ok(V::R8(4.5), VT_I4, V::I4(4)),
        Ok(V::R8(255.0), VT_UI1, V::Byte(255)),
        Ok(V::R8(-0.5), VT_UI1, V::Byte(0)),
        Fails(V::I2(256), VT_UI1, Err::Overflow),
        Fails(V::I2(-1), VT_UI1, Err::Overflow),
        Fails(V::Bool(true), VT_UI1, Err::Overflow),
        Ok(V::String("1.5"), VT_R4, V::R4(1.5f)),
        Fails(V::R8(1e39), VT_R4, Err::Overflow),
        Ok(V::Bool(true), VT_R8, V::R8(-1.0)),
        Ok(V::Currency(-5), VT_R8, V::R8(-0.0005)),
        Ok(V::Date(46378.5), VT_R8, V::R8(46378.5)),
    });
}

// The value is scaled by 10000 and then rounded half to even: 8.123456 gives 81234.56 and so
// 81235, 0.00005 gives 0.5 and so 0, 0.00015 gives 1.5 and so 2. The limit is that of a signed
// 64-bit integer, about 9.22e18: 9e14 scales to 9e18 and fits, 1e15 scales to 1e19 and overflows.
TEST(VariantConvertTest, CurrencyKeepsFourDecimals) {
    Check({
        Ok(V::R8(8.25), VT_CY, V::Currency(82500)),
        Ok(V::R8(8.123456), VT_CY, V::Currency(81235)),
        Ok(V::R8(0.00005), VT_CY, V::Currency(0)),  // half, to even
        Ok(V::R8(0.00015), VT_CY, V::Currency(2)),  // half, to even
        Ok(V::String("12.34"), VT_CY, V::Currency(123400)),
        Ok(V::I4(2), VT_CY, V::Currency(20000)),
        Ok(V::Bool(true), VT_CY, V::Currency(-10000)),
        Ok(V(), VT_CY, V::Currency(0)),
        Fails(V::R8(1e15), VT_CY, Err::Overflow),
        Ok(V::R8(9e14), VT_CY, V::Currency(9000000000000000000)),
    });
}

// Numbers are compared with zero without rounding, so 0.1 and Currency 1, which is 0.0001, are
// both true. A true result is stored as -1 whatever the source was, as the I2 row shows. Text may
// be one of the two words, in any case and with spaces around it, or a number; "-0.0" counts as
// zero.
TEST(VariantConvertTest, Booleans) {
    Check({
        Ok(V::String("True"), VT_BOOL, V::Bool(true)),
        Ok(V::String("false"), VT_BOOL, V::Bool(false)),
        Ok(V::String(" TRUE "), VT_BOOL, V::Bool(true)),
        Ok(V::String("FaLsE"), VT_BOOL, V::Bool(false)),
        Ok(V::String("0"), VT_BOOL, V::Bool(false)),
        Ok(V::String("2"), VT_BOOL, V::Bool(true)),
        Ok(V::String("-0.0"), VT_BOOL, V::Bool(false)),
        Fails(V::String("yes"), VT_BOOL, Err::TypeMismatch),
        Fails(V::String(""), VT_BOOL, Err::TypeMismatch),
        Ok(V::R8(0.1), VT_BOOL, V::Bool(true)),
        Ok(V::I2(0), VT_BOOL, V::Bool(false)),
        Ok(V::I2(1), VT_BOOL, V::BoolValue(-1)),
        Ok(V::Currency(1), VT_BOOL, V::Bool(true)),
        Ok(V(), VT_BOOL, V::Bool(false)),
        Fails(V::Null(), VT_BOOL, Err::InvalidUseOfNull),
    });
}

TEST(VariantConvertTest, ToText) {
    Check({
        Ok(V::I2(-32768), VT_BSTR, V::String("-32768")),
        Ok(V::I4(2147483647), VT_BSTR, V::String("2147483647")),
        Ok(V::Byte(7), VT_BSTR, V::String("7")),
        Ok(V::R8(2.5), VT_BSTR, V::String("2.5")),
        Ok(V::R8(-0.0), VT_BSTR, V::String("0")),
        Ok(V::R8(1e20), VT_BSTR, V::String("1E+20")),
        Ok(V::R8(1e15), VT_BSTR, V::String("1E+15")),
        Ok(V::R8(123456789012345.0), VT_BSTR, V::String("123456789012345")),
        Ok(V::R8(1.0 / 3.0), VT_BSTR, V::String("0.333333333333333")),
        Ok(V::R8(0.1 + 0.2), VT_BSTR, V::String("0.3")),
        Ok(V::R8(123456789012345678.0), VT_BSTR, V::String("1.23456789012346E+17")),
        Ok(V::R8(0.0001), VT_BSTR, V::String("0.0001")),
        Ok(V::R8(0.00001), VT_BSTR, V::String("1E-05")),
        Ok(V::R8(-1.5e-7), VT_BSTR, V::String("-1.5E-07")),
        Ok(V::R4(0.1f), VT_BSTR, V::String("0.1")),
        Ok(V::R4(1.0f / 3.0f), VT_BSTR, V::String("0.3333333")),
        Ok(V::R4(1e20f), VT_BSTR, V::String("1E+20")),
        Ok(V::Currency(123400), VT_BSTR, V::String("12.34")),
        Ok(V::Currency(-5), VT_BSTR, V::String("-0.0005")),
        Ok(V::Currency(INT64_MIN), VT_BSTR, V::String("-922337203685477.5808")),
        Ok(V::Bool(true), VT_BSTR, V::String("True")),
        Ok(V::Bool(false), VT_BSTR, V::String("False")),
        Ok(V(), VT_BSTR, V::String("")),
        Ok(V::Date(46378.0), VT_BSTR, V::String("12/22/2026")),
        Fails(V::Null(), VT_BSTR, Err::InvalidUseOfNull),
        Fails(V::Error(DISP_E_PARAMNOTFOUND), VT_BSTR, Err::TypeMismatch),
    });
}

// A date is a count of days with the time as its fraction. 2958465.5 is noon on the last valid
// day, so 2958466 overflows, and -657435 is below the lower limit. A number converts directly as a
// day count, but the same digits as text do not: "46378" is a type mismatch. VT_EMPTY as a target
// drops the value.
TEST(VariantConvertTest, ToDateAndSpecialTargets) {
    Check({
        Ok(V::String("2026-12-22"), VT_DATE, V::Date(46378.0)),
        Ok(V(), VT_DATE, V::Date(0.0)),
        Ok(V::I2(1), VT_DATE, V::Date(1.0)),
        Ok(V::Bool(true), VT_DATE, V::Date(-1.0)),
        Ok(V::R8(2958465.5), VT_DATE, V::Date(2958465.5)),
        Fails(V::R8(2958466.0), VT_DATE, Err::Overflow),
        Fails(V::R8(-657435.0), VT_DATE, Err::Overflow),
        Fails(V::String("abc"), VT_DATE, Err::TypeMismatch),
        Fails(V::String("46378"), VT_DATE, Err::TypeMismatch),
        // Null survives only as Null or Variant; Empty becomes anything's zero.
        Ok(V::Null(), VT_NULL, V::Null()),
        Ok(V::Null(), VT_VARIANT, V::Null()),
        Fails(V::I2(0), VT_NULL, Err::TypeMismatch),
        Ok(V::I2(3), VT_EMPTY, V()),
        Ok(V::Error(5), VT_ERROR, V::Error(5)),
        Fails(V::I4(5), VT_ERROR, Err::TypeMismatch),
        Ok(V::Array(SafeArray(-1, 2)), VT_ARRAY | VT_VARIANT, V::Array(SafeArray(-1, 2))),
        Fails(V::String("x"), VT_ARRAY | VT_VARIANT, Err::TypeMismatch),
        Fails(V::I2(1), VT_DISPATCH, Err::TypeMismatch),
    });
}

// The value is rounded half to even and must then lie between -2147483648 and 4294967295. Negative
// results keep their 32-bit pattern: -2147483633 + 4294967296 = 2147483663, which is 0x8000000F.
// 4294967295.5 rounds up to 4294967296 and overflows, while -2147483648.5 rounds to -2147483648
// and gives 0x80000000.
TEST(VariantConvertTest, ColoursTakeEveryThirtyTwoBitPatternSignedOrNot) {
    struct ColourCase {
        Variant source;
        OLE_COLOR expected;
        int error = 0; // instead of a colour
    };
    const ColourCase cases[] = {
        {V::R8(2147483663.0), 0x8000000Fu},
        {V::I4(-2147483633), 0x8000000Fu},
        {V::String("&H8000000F"), 0x8000000Fu}, // hexadecimal reads as a long
        {V::String("2147483663"), 0x8000000Fu},
        {V::Currency(21474836630000), 0x8000000Fu},
        {V::R8(4294967295.0), 0xFFFFFFFFu},
        {V::R8(4294967294.5), 0xFFFFFFFEu}, // halves to even, as every integer target
        {V::R8(-2147483648.5), 0x80000000u},
        {V::Bool(true), 0xFFFFFFFFu},
        {V::I2(255), 0xFFu},
        {V(), 0u},
        {V::R8(4294967295.5), 0, Err::Overflow},
        {V::R8(4294967296.0), 0, Err::Overflow},
        {V::R8(-2147483649.0), 0, Err::Overflow},
        {V::String("red"), 0, Err::TypeMismatch},
        {V::Null(), 0, Err::InvalidUseOfNull},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(Describe(c.source));
        try {
            EXPECT_EQ(c.source.ToColor(), c.expected);
            // Reached only when a colour came back, so a row that names an error fails here if
            // nothing was raised.
            EXPECT_EQ(c.error, 0);
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), c.error);
        }
    }
}

TEST(VariantConvertTest, ToMembersReadThroughReferences) {
    short s = 12;
    std::string text = "&H10";
    Variant inner = Variant::String("2.5");
    EXPECT_EQ(Variant::ByRef(&s).ToString(), "12");
    // The text behind the reference is parsed as usual, so "&H10" gives 16.
    EXPECT_EQ(Variant::ByRef(&text).ToI2(), 16);
    // Two steps are followed here: the reference leads to a variant, whose text "2.5" is read as a
    // number and rounded to the even 2.
    EXPECT_EQ(Variant::ByRef(&inner).ToI4(), 2);
    // Asking for VT_VARIANT keeps the type of the value but removes the reference, leaving a plain
    // string.
    EXPECT_EQ(Variant::ByRef(&inner).ChangeType(VT_VARIANT), Variant::String("2.5"));
    EXPECT_EQ(Variant::String("1").ToBool(), VARIANT_TRUE);
    EXPECT_EQ(Variant::String("8.123456").ToCurrency(), 81235);
    EXPECT_EQ(Variant::String("255").ToUI1(), 255);
    EXPECT_FLOAT_EQ(Variant::I2(3).ToR4(), 3.0f);
    // A time without a day is only the fraction of a day: 14:30 is 14.5 hours, so 14.5 / 24.
    EXPECT_DOUBLE_EQ(Variant::String("14:30").ToDate(), 14.5 / 24);
    EXPECT_DOUBLE_EQ(Variant::String("1,000").ToR8(), 1000.0);
}

} // namespace
} // namespace tabrix
