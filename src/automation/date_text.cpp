// Dates to and from text. A DATE counts days from 1899-12-30; the fraction is the time of day.
// Before that day the whole days count backwards while the time stays a positive fraction:
// -1.25 is 1899-12-29 06:00, not 1899-12-28 18:00. The calendar work is std::chrono's.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "automation/text_convert.h"

namespace tabrix::detail {
namespace {

using namespace std::chrono;

constexpr sys_days Epoch = sys_days{year{1899} / December / 30};
constexpr long SecondsPerDay = 86400;

// A DATE taken apart. The day is negative before the epoch while the seconds count forward from
// midnight on either side, so -1.25 is day -1 with 21600 seconds.
struct DayAndTime {
    long day = 0;     // days from the epoch
    long seconds = 0; // 0 .. 86399
};

// Inverse of Split. Before the epoch the time is subtracted, because the fraction grows away from
// zero: day -1 with 21600 seconds gives -1 - 0.25 = -1.25. Day 0 takes the first branch, so a bare
// time is a positive fraction.
DATE Compose(long day, long seconds) {
    double time = static_cast<double>(seconds) / SecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

// Truncates toward zero, which keeps the day number right on both sides of the epoch, and takes
// the size of the remainder as the time. The cast to long needs a finite value of moderate size;
// FormatDate tests for that first.
DayAndTime Split(DATE value) {
    double whole = std::trunc(value);
    DayAndTime r;
    r.day = static_cast<long>(whole);
    // Most times have no exact binary fraction of a day, so truncating could lose a second;
    // rounding brings back the one Compose stored.
    r.seconds = std::lround(std::fabs(value - whole) * SecondsPerDay);
    if (r.seconds >= SecondsPerDay) {
        // Rounded up to midnight: the next calendar day, whichever side of the epoch.
        r.seconds -= SecondsPerDay;
        r.day += 1;
    }
    return r;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// A cursor over the text with the few token readers the date forms need.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    bool AtEnd() const { return pos_ == s_.size(); }
    std::size_t Pos() const { return pos_; }
    void Seek(std::size_t pos) { pos_ = pos; }
    void SkipSpaces() {
        while (pos_ < s_.size() && IsSpace(s_[pos_])) ++pos_;
    }
    bool Take(char c) {
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Ignores the case of the text, but word itself must be in lower case. A mismatch consumes
    // nothing. Only a prefix is matched, so the caller has to check what follows.
    bool TakeWordCI(std::string_view word) {
        if (s_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (Lower(s_[pos_ + i]) != word[i]) return false;
        }
        pos_ += word.size();
        return true;
    }
    // Up to maxDigits digits; digits counts what was read.
    std::optional<int> Number(int maxDigits, int* digits = nullptr) {
        // May consume digits and still fail, so callers go back with Seek: with two digits
        // allowed, "123" reads 12 and then fails on the 3. The digit limit also keeps n from
        // overflowing.
        int n = 0, count = 0;
        while (pos_ < s_.size() && IsDigit(s_[pos_]) && count < maxDigits) {
            n = n * 10 + (s_[pos_++] - '0');
            ++count;
        }
        if (digits) *digits = count;
        if (count == 0) return std::nullopt;
        // More digits than allowed make the token something else.
        if (pos_ < s_.size() && IsDigit(s_[pos_])) return std::nullopt;
        return n;
    }
    // A month name, full or abbreviated to three letters: 1 .. 12.
    std::optional<int> MonthName() {
        static constexpr std::string_view Names[] = {"january", "february", "march",     "april",   "may",      "june",
                                                     "july",    "august",   "september", "october", "november", "december"};
        // Full names go first: the three-letter pass would take "dec" from "December" and then
        // reject it for the letter that follows.
        for (int m = 0; m < 12; ++m) {
            if (TakeWordCI(Names[m])) return m + 1;
        }
        for (int m = 0; m < 12; ++m) {
            if (TakeWordCI(Names[m].substr(0, 3))) {
                // "Decx" is no month.
                if (pos_ < s_.size() && Lower(s_[pos_]) >= 'a' && Lower(s_[pos_]) <= 'z') return std::nullopt;
                return m + 1;
            }
        }
        return std::nullopt;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

// Days from the epoch to a calendar date, negative before it: 1900-01-01 gives 2.
std::optional<long> DayNumber(int y, int m, int d) {
    if (y < 100 || y > 9999) return std::nullopt;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Without this test sys_days would turn 2/30/2023 into 3/2/2023 instead of failing.
    if (!ymd.ok()) return std::nullopt;
    return static_cast<long>((sys_days{ymd} - Epoch).count());
}

// Two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999.
int WindowYear(int y, int digits) {
    // The digit count decides, not the value: "26" becomes 2026, while "0026" stays 26 and
    // DayNumber then refuses it.
    if (digits > 2) return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// Date forms. Each reads a whole date or leaves the reader where it was.
std::optional<long> ReadIsoDate(Reader& r) {
    std::size_t start = r.Pos();
    int yd = 0;
    auto y = r.Number(4, &yd);
    // The year needs all four digits, so "26-12-22" is not taken for an ISO date.
    if (y && yd == 4 && r.Take('-')) {
        auto m = r.Number(2);
        if (m && r.Take('-')) {
            if (auto d = r.Number(2)) {
                if (auto n = DayNumber(*y, *m, *d)) return n;
            }
        }
    }
    r.Seek(start);
    return std::nullopt;
}

std::optional<long> ReadUsDate(Reader& r) {
    std::size_t start = r.Pos();
    auto m = r.Number(2);
    if (m && r.Take('/')) {
        auto d = r.Number(2);
        int yd = 0;
        if (d && r.Take('/')) {
            if (auto y = r.Number(4, &yd)) {
                if (auto n = DayNumber(WindowYear(*y, yd), *m, *d)) return n;
            }
        }
    }
    r.Seek(start);
    return std::nullopt;
}

// "22 Dec 2026", "22-Dec-2026", "December 22, 2026", "Dec 22 2026".
std::optional<long> ReadNamedDate(Reader& r) {
    std::size_t start = r.Pos();
    // Accepts blanks with at most one dash or comma among them, or nothing at all, so "22Dec2026"
    // reads too.
    auto separator = [&] {
        r.SkipSpaces();
        if (!r.Take('-')) r.Take(',');
        r.SkipSpaces();
    };
    int yd = 0;
    if (auto d = r.Number(2)) {
        separator();
        if (auto m = r.MonthName()) {
            separator();
            if (auto y = r.Number(4, &yd)) {
                if (auto n = DayNumber(WindowYear(*y, yd), *m, *d)) return n;
            }
        }
    }
    // The day-first attempt may have moved the reader, so go back before trying the month first.
    r.Seek(start);
    if (auto m = r.MonthName()) {
        r.SkipSpaces();
        if (auto d = r.Number(2)) {
            r.SkipSpaces();
            r.Take(',');
            r.SkipSpaces();
            if (auto y = r.Number(4, &yd)) {
                if (auto n = DayNumber(WindowYear(*y, yd), *m, *d)) return n;
            }
        }
    }
    r.Seek(start);
    return std::nullopt;
}

// "14:30", "14:30:05", "2:30 PM", "2:30:05 pm", "2 PM": seconds since midnight.
std::optional<long> ReadTime(Reader& r) {
    std::size_t start = r.Pos();
    auto fail = [&]() -> std::optional<long> {
        r.Seek(start);
        return std::nullopt;
    };
    auto h = r.Number(2);
    if (!h) return fail();
    int m = 0, s = 0;
    bool colon = false;
    if (r.Take(':')) {
        colon = true;
        auto mm = r.Number(2);
        if (!mm) return fail();
        m = *mm;
        if (r.Take(':')) {
            auto ss = r.Number(2);
            if (!ss) return fail();
            s = *ss;
        }
    }
    std::size_t beforeSuffix = r.Pos();
    r.SkipSpaces();
    int hour = *h;
    bool am = r.TakeWordCI("am"), pm = !am && r.TakeWordCI("pm");
    if (am || pm) {
        // On the 12-hour clock 12 wraps to 0 before the afternoon's 12 hours are added: 12 AM is
        // hour 0, 12 PM is 12 and 2 PM is 14.
        if (hour < 1 || hour > 12) return fail();
        hour = hour % 12 + (pm ? 12 : 0);
    } else {
        r.Seek(beforeSuffix);
        // A bare number is no time.
        if (!colon || hour > 23) return fail();
    }
    if (m > 59 || s > 59) return fail();
    // For "2:30:05 pm" this is (14 * 60 + 30) * 60 + 5 = 52205.
    return (hour * 60L + m) * 60L + s;
}

} // namespace

// Reads a date with an optional time, or a time alone. A date form that fails puts the reader
// back, so the next one starts at the beginning. The whole trimmed text must be used up, and value
// is written only on success.
bool ParseDate(std::string_view text, DATE& value) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    Reader r(text);
    std::optional<long> day = ReadIsoDate(r);
    bool iso = day.has_value();
    if (!day) day = ReadUsDate(r);
    if (!day) day = ReadNamedDate(r);
    long seconds = 0;
    if (day) {
        if (!r.AtEnd()) {
            std::size_t before = r.Pos();
            r.SkipSpaces();
            // Blanks may set off the time after any date form, the letter T only after an ISO
            // date: "2026-12-22T14:30" passes, "12/22/2026T14:30" does not.
            bool separated = r.Pos() != before || (iso && (r.Take('T') || r.Take('t')));
            if (!separated) return false;
            auto t = ReadTime(r);
            if (!t) return false;
            seconds = *t;
        }
    } else {
        auto t = ReadTime(r);
        if (!t) return false;
        seconds = *t;
        // A time alone belongs to day 0, so "6:00" gives 0.25.
        day = 0;
    }
    if (!r.AtEnd()) return false;
    value = Compose(*day, seconds);
    return true;
}

// Leaves out a part that is zero: 2.0 gives "1/1/1900", 0.25 gives "6:00:00 AM" and 2.25 gives
// "1/1/1900 6:00:00 AM". Values that are not finite or not in range give an empty string.
std::string FormatDate(DATE value) {
    if (!std::isfinite(value) || !DateInRange(value)) return {};
    DayAndTime dt = Split(value);
    char buf[48];
    std::string out;
    // Day 0 counts as no date, so 0 prints as "12:00:00 AM" and not as 12/30/1899.
    if (dt.day != 0) {
        year_month_day ymd{Epoch + days{dt.day}};
        std::snprintf(buf, sizeof buf, "%u/%u/%d", static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                      static_cast<int>(ymd.year()));
        out = buf;
        if (dt.seconds == 0) return out;
        out += ' ';
    }
    long h = dt.seconds / 3600, m = dt.seconds / 60 % 60, s = dt.seconds % 60;
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld %s", h % 12 == 0 ? 12 : h % 12, m, s, h < 12 ? "AM" : "PM");
    return out + buf;
}

} // namespace tabrix::detail
