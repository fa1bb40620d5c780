/*
 * Checks the conversion between text and date numbers in both directions, plus the number parser
 * beside it. Tables pair texts with day counts for reading and writing, a list of malformed texts
 * must be refused, and a round trip joins the two directions. A date is a double whose whole part
 * counts days and whose fraction is the time of day.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tabrix/automation/error.h"
#include "tabrix/automation/variant.h"

namespace tabrix {
namespace {

// Day 0 is 1899-12-30, as the written form of 1.0, 12/31/1899, shows further down.
constexpr double Dec22 = 46378.0; // 2026-12-22
// Minutes since midnight over minutes per day: 870 / 1440, about 0.6042.
constexpr double At1430 = (14 * 60 + 30) / 1440.0;
constexpr double At143005 = (14 * 3600 + 30 * 60 + 5) / 86400.0;

TEST(DateTextTest, ReadsTheListedForms) {
    struct Case {
        const char* text;
        double date;
    };
    // Covers equivalent spellings of the same moment, the 12 AM and 12 PM special cases, and the
    // first and last dates accepted, years 100 and 9999. A time without a date lands on day 0, so
    // its value is just the fraction.
    const Case cases[] = {
        {"2026-12-22", Dec22},
        {"2026-12-22 14:30", Dec22 + At1430},
        {"2026-12-22 14:30:05", Dec22 + At143005},
        {"2026-12-22T14:30", Dec22 + At1430},
        {"12/22/2026", Dec22},
        {"12/22/2026 2:30 PM", Dec22 + At1430},
        {"12/22/2026 14:30:05", Dec22 + At143005},
        {"1/5/2026", 46027.0},
        {"12/22/26", Dec22},
        {"22 Dec 2026", Dec22},
        {"22-dec-2026", Dec22},
        {"22 December 2026", Dec22},
        {"December 22, 2026", Dec22},
        {"DEC 22 2026", Dec22},
        {"dec 22, 2026 2:30 pm", Dec22 + At1430},
        {"  2026-12-22  ", Dec22},
        {"14:30", At1430},
        {"2:30 PM", At1430},
        {"2:30PM", At1430},
        {"2 pm", 14 / 24.0},
        {"14:30:05", At143005},
        {"12:00 AM", 0.0},
        {"12:00 PM", 0.5},
        {"0:00", 0.0},
        {"2000-02-29", 36585.0},
        {"0100-01-01", -657434.0},
        {"9999-12-31", 2958465.0},
        // Before the epoch the days count back and the time is added as a positive fraction.
        {"1899-12-29 06:00", -1.25},
        {"1899-12-28 18:00", -2.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -99, so a parser that reports success without storing a result fails the
        // comparison.
        double d = -99;
        ASSERT_TRUE(TextToDate(c.text, d));
        EXPECT_NEAR(d, c.date, 1e-9);
    }
}

TEST(DateTextTest, RefusesEverythingElse) {
    // Many entries are one step from a valid form: 29 February in a common year, hour 25, minute
    // 60, an hour of 13 or 0 with AM or PM, a month name cut to neither its short nor its full
    // form, or a missing separator before the time.
    const char* bad[] = {"",           "abc",         "46378",        "2026-13-01",  "2026-02-29",   "2/30/2026",
                         "22/12/2026", "12/22",       "2026-12-22x",  "25:00",       "14:60",        "13:00 PM",
                         "0:30 AM",    "2:30 XM",     "14",           "Dex 22 2026", "Decem 22 2026", "2026-12-2214:30",
                         "0099-12-31", "12/22/2026 abc", "22 Dec",    "1:2:3:4"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        double d = 123;
        EXPECT_FALSE(TextToDate(text, d));
        EXPECT_EQ(d, 123); // untouched
        // The same text must also fail through Variant, where the refusal surfaces as a type
        // mismatch error instead of a false return.
        try {
            Variant::String(text).ToDate();
            ADD_FAILURE();
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), Err::TypeMismatch);
        }
    }
}

TEST(DateTextTest, WritesTheUnitedStatesForm) {
    struct Case {
        double date;
        const char* text;
    };
    // Midnight leaves the time out and day 0 leaves the date out; 0.0 is both and is written as a
    // time. For -2.75 the whole part gives 12/28 and the fraction 0.75, taken as positive, gives 6
    // PM.
    const Case cases[] = {
        {Dec22, "12/22/2026"},
        {Dec22 + At143005, "12/22/2026 2:30:05 PM"},
        {46027.0 + 0.25, "1/5/2026 6:00:00 AM"},
        {At143005, "2:30:05 PM"},
        {0.0, "12:00:00 AM"},
        {0.5, "12:00:00 PM"},
        {1.0, "12/31/1899"},
        {-1.25, "12/29/1899 6:00:00 AM"},
        {-2.75, "12/28/1899 6:00:00 PM"},
        {-657434.0, "1/1/100"},
        // A time a hair below midnight rounds to the next day.
        {Dec22 + 0.9999999999, "12/23/2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Variant::Date(c.date).ToString(), c.text) << c.date;
    }
    // 3000000 lies beyond 2958465, the number of 9999-12-31.
    EXPECT_THROW(Variant::Date(3e6).ToString(), AutomationError);
    EXPECT_THROW(Variant::Date(std::nan("")).ToString(), AutomationError);
}

TEST(DateTextTest, TextRoundTrips) {
    // These texts are already in the form the writer produces; other accepted spellings would come
    // back rewritten.
    for (const char* text : {"12/22/2026 2:30:05 PM", "2/29/2000", "11:59:59 PM", "12/29/1899 6:00:00 AM"}) {
        EXPECT_EQ(Variant::String(text).ChangeType(VT_DATE).ToString(), text);
    }
}

TEST(DateTextTest, NumberParserStandsAlone) {
    double v = 7;
    // Spaces and the thousands comma are skipped, then the exponent applies: -1234.5 times 10.
    EXPECT_TRUE(TextToDouble(" -1,234.5e1 ", v));
    EXPECT_DOUBLE_EQ(v, -12345.0);
    // Four hex digits are read as a signed 16-bit value, so FFFF gives -1 and not 65535.
    EXPECT_TRUE(TextToDouble("&HFFFF", v));
    EXPECT_DOUBLE_EQ(v, -1.0);
    // Set again because the successful calls overwrote it; 1e400 exceeds the range of a double,
    // and both failures must leave the 7 alone.
    v = 7;
    EXPECT_FALSE(TextToDouble("1e400", v));
    EXPECT_FALSE(TextToDouble("x1", v));
    EXPECT_DOUBLE_EQ(v, 7.0);
}

} // namespace
} // namespace tabrix
