/*
 * Checks how automation errors carry a number, a description and an HRESULT, and how GUIDs convert
 * to and from text. Run-time error numbers must map to an HRESULT and back, while other results
 * keep their own code.
 */
#include <gtest/gtest.h>

#include "tabrix/automation/error.h"

namespace tabrix {
namespace {

TEST(AutomationErrorTest, RuntimeErrorsMapToFacilityControl) {
    struct Case {
        int number;
        const char* description;
        std::uint32_t hresult;
    };
    // The HRESULT is 0x800A0000 with the error number in the low 16 bits: 13 gives 0x800A000D and
    // 380, hex 17C, gives 0x800A017C.
    const Case cases[] = {
        {Err::InvalidProcedureCall, "Invalid procedure call or argument", 0x800A0005u},
        {Err::Overflow, "Overflow", 0x800A0006u},
        {Err::SubscriptOutOfRange, "Subscript out of range", 0x800A0009u},
        {Err::TypeMismatch, "Type mismatch", 0x800A000Du},
        {Err::InvalidUseOfNull, "Invalid use of Null", 0x800A005Eu},
        {Err::InvalidPropertyValue, "Invalid property value", 0x800A017Cu},
    };
    for (const Case& c : cases) {
        AutomationError e(c.number);
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Description(), c.description);
        EXPECT_EQ(static_cast<std::uint32_t>(e.Result()), c.hresult);
    }
}

TEST(AutomationErrorTest, OtherResultsKeepTheirCode) {
    try {
        RaiseNotImplemented();
        FAIL();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.Result(), E_NOTIMPL);
        EXPECT_EQ(e.Description(), "Not implemented");
    }
    // The opposite direction: the number is recovered from the low bits of the code.
    EXPECT_EQ(AutomationError::FromHResult(RuntimeErrorResult(380), "x").Number(), 380);
}

TEST(GuidTest, RoundTripsThroughText) {
    GUID g;
    // Lower-case digits are accepted, but the text written back is upper case.
    ASSERT_TRUE(GuidFromString("{00000000-0000-0000-c000-000000000046}", g));
    EXPECT_EQ(GuidToString(g), "{00000000-0000-0000-C000-000000000046}");
    // One digit short at the end; the next text lacks the braces and has an x where a hyphen
    // belongs.
    EXPECT_FALSE(GuidFromString("{00000000-0000-0000-C000-00000000004}", g));
    EXPECT_FALSE(GuidFromString("00000000x0000-0000-C000-000000000046", g));
}

} // namespace
} // namespace tabrix
