/*
 * Checks the host-style SafeArray functions on one-dimensional vectors of variants: bounds,
 * element access, error codes and copying. Each array comes from SafeArrayCreateVector and must be
 * handed to SafeArrayDestroy once, after its last use.
 */
#include <gtest/gtest.h>

#include "tabrix/automation/error.h"
#include "tabrix/automation/safearray.h"

namespace tabrix {
namespace {

TEST(SafeArrayTest, HostFunctionsWithANegativeLowerBound) {
    // Three elements from -2 give the upper bound -2 + 3 - 1 = 0.
    SAFEARRAY* sa = SafeArrayCreateVector(VT_VARIANT, -2, 3);
    ASSERT_NE(sa, nullptr);
    LONG lb = 0, ub = 0;
    EXPECT_EQ(SafeArrayGetLBound(sa, 1, &lb), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(sa, 1, &ub), S_OK);
    EXPECT_EQ(lb, -2);
    EXPECT_EQ(ub, 0);
    EXPECT_EQ(SafeArrayGetDim(sa), 1u);

    for (LONG i = -2; i <= 0; ++i) {
        Variant v = Variant::I2(static_cast<short>(i * 10));
        EXPECT_EQ(SafeArrayPutElement(sa, &i, &v), S_OK);
    }
    // Storage order is index order.
    std::vector<Variant> stored(sa->begin(), sa->end());
    EXPECT_EQ(stored, (std::vector<Variant>{Variant::I2(-20), Variant::I2(-10), Variant::I2(0)}));

    LONG at = -1;
    Variant out;
    EXPECT_EQ(SafeArrayGetElement(sa, &at, &out), S_OK);
    EXPECT_EQ(out, Variant::I2(-10));

    // The first index on either side of the valid range -2 to 0.
    LONG outside[] = {-3, 1};
    for (LONG& i : outside) {
        EXPECT_EQ(SafeArrayGetElement(sa, &i, &out), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayPutElement(sa, &i, &out), DISP_E_BADINDEX);
    }
    EXPECT_EQ(SafeArrayGetLBound(sa, 2, &lb), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetLBound(nullptr, 1, &lb), E_INVALIDARG);
    EXPECT_EQ(SafeArrayGetElement(sa, &at, nullptr), E_INVALIDARG);

    // A by-reference element is stored as its value.
    short s = 5;
    Variant ref = Variant::ByRef(&s);
    EXPECT_EQ(SafeArrayPutElement(sa, &at, &ref), S_OK);
    // Changing the source after the put must not reach the array, which still holds 5.
    s = 6;
    EXPECT_EQ(sa->At(-1), Variant::I2(5));

    Variant held = Variant::Array(*sa);
    EXPECT_EQ(held.AsArray().Lower(), -2);
    EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
    EXPECT_EQ(held.AsArray().At(-1), Variant::I2(5)); // the variant holds its own copy
}

TEST(SafeArrayTest, RefusesOtherShapes) {
    EXPECT_EQ(SafeArrayCreateVector(VT_I2, 0, 1), nullptr);
    // The upper bound would be 2147483647 + 2 - 1, which does not fit a LONG.
    EXPECT_EQ(SafeArrayCreateVector(VT_VARIANT, 2147483647, 2), nullptr);
    SAFEARRAY* empty = SafeArrayCreateVector(VT_VARIANT, 1, 0);
    ASSERT_NE(empty, nullptr);
    LONG ub = 0;
    SafeArrayGetUBound(empty, 1, &ub);
    // An empty vector has its upper bound one below the lower: 1 + 0 - 1 = 0. Even its lower bound
    // is then no valid index.
    EXPECT_EQ(ub, 0);
    EXPECT_THROW(empty->At(1), AutomationError);
    SafeArrayDestroy(empty);
}

} // namespace
} // namespace tabrix
