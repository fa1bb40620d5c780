// Numbers to and from text. std::from_chars and std::to_chars do the digit work: they ignore
// the process locale, so "." stays the decimal point whatever a host has set.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "automation/text_convert.h"
#include "tabrix/automation/variant.h"

namespace tabrix::detail {
namespace {

// Fixed ASCII comparisons rather than the isspace and isdigit functions, so the result doesn't
// depend on the locale and a char with a negative value is simply not matched.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Only A to Z change (+32 is the ASCII distance between the cases); other bytes pass through, so
// comparisons fold ASCII case only.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Reads the digits after "&H" or "&O". `value` is written only on Ok, and an empty digit string is
// NotNumber.
ParseStatus ParseRadix(std::string_view digits, int radix, double& value) {
    if (digits.empty()) return ParseStatus::NotNumber;
    std::uint64_t v = 0;
    for (char c : digits) {
        int d;
        char l = Lower(c);
        if (IsDigit(l)) {
            d = l - '0';
        } else if (l >= 'a' && l <= 'f') {
            d = l - 'a' + 10;
        } else {
            return ParseStatus::NotNumber;
        }
        // Letters get values 10 to 15 whatever the radix, so this test is what rejects "8" or "A"
        // in an octal number.
        if (d >= radix) return ParseStatus::NotNumber;
        v = v * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
        // Checked after each digit: `v` is at most 32 bits before the next multiplication, so the
        // 64-bit arithmetic can't wrap however long the text is.
        if (v > 0xFFFFFFFFu) return ParseStatus::Overflow;
    }
    // The size of the number, not the count of digits, picks the signed width: FFFF and 0000FFFF
    // both give -1 and 8000 gives -32768, while 10000 gives 65536 and FFFFFFFF gives -1 through
    // the 32-bit branch.
    if (v <= 0xFFFFu) {
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    } else {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    return ParseStatus::Ok;
}

// Characters in a fixed array, or on the heap when the text is long.
class Buffer {
public:
    // The choice between array and heap is made once, here. push_back doesn't check the array's
    // bounds, so the caller must not add more characters than the capacity it gave.
    explicit Buffer(std::size_t capacity) {
        if (capacity > sizeof local_) {
            heap_.reserve(capacity);
            useHeap_ = true;
        }
    }
    void push_back(char c) {
        if (useHeap_) {
            heap_.push_back(c);
        } else {
            local_[size_++] = c;
        }
    }
    const char* data() const { return useHeap_ ? heap_.data() : local_; }
    std::size_t size() const { return useHeap_ ? heap_.size() : size_; }
    std::string_view View() const { return {data(), size()}; }

private:
    char local_[64];
    std::size_t size_ = 0;
    std::string heap_;
    bool useHeap_ = false;
};

// Roughly the power of ten of a cleaned number ("123e5" -> 8, "0.001" -> -2): its sign tells
// a number too large for a double from one too small.
long DecimalMagnitude(std::string_view clean) {
    std::size_t e = clean.find('e');
    std::string_view mantissa = clean.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = clean.substr(e + 1);
        bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        // The cap keeps a very long exponent from overflowing `long`; 100000 is already far
        // outside the range of a double.
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    std::size_t point = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, point);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    // With a nonzero whole part its digit count sets the magnitude; otherwise the zeros after the
    // point count against the exponent, so "0.001e400" gives 400 - 2 = 398.
    if (!whole.empty()) return static_cast<long>(whole.size()) + exponent;
    long zeros = 0;
    if (point != std::string_view::npos) {
        for (char c : mantissa.substr(point + 1)) {
            if (c != '0') break;
            ++zeros;
        }
    }
    return exponent - zeros;
}

} // namespace

// Trims the text, sends "&" forms to ParseRadix, and otherwise copies sign, mantissa and exponent
// checks into a plain form for from_chars. The whole text must be a number, and `value` stays
// untouched unless the result is Ok.
ParseStatus ParseNumber(std::string_view text, double& value) {
    std::string_view s = Trim(text);
    if (s.size() >= 2 && s[0] == '&') {
        char kind = Lower(s[1]);
        if (kind == 'h') return ParseRadix(s.substr(2), 16, value);
        if (kind == 'o') return ParseRadix(s.substr(2), 8, value);
        return ParseStatus::NotNumber;
    }
    bool negative = false;
    // The sign is kept aside because from_chars rejects a leading "+". A "&" form after a sign
    // finds no digits below and ends as NotNumber.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Copy the number without its separators into a buffer from_chars accepts. The sort
    // converts keys in every comparison, so short numbers stay off the heap.
    Buffer clean(s.size());
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    // Commas are dropped wherever they follow a first digit, without checking group sizes: "1,234"
    // and "12,34" both read as 1234. A leading comma or one after the point is not accepted.
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && mantissaDigits > 0))) {
        if (s[i] != ',') {
            clean.push_back(s[i]);
            ++mantissaDigits;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        clean.push_back('.');
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            clean.push_back(s[i++]);
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point suffice, so "5." and ".5" pass but "." alone does not.
    if (mantissaDigits == 0) return ParseStatus::NotNumber;
    // "d" marks an exponent just as "e" does and is stored as "e", the only form from_chars knows:
    // "1D3" reads as 1000.
    if (i < s.size() && (Lower(s[i]) == 'e' || Lower(s[i]) == 'd')) {
        clean.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            clean.push_back(s[i++]);
            ++expDigits;
        }
        if (expDigits == 0) return ParseStatus::NotNumber;
    }
    if (i != s.size()) return ParseStatus::NotNumber;

    double v = 0;
    auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large is an overflow; too small to represent reads as zero.
        if (DecimalMagnitude(clean.View()) > 0) return ParseStatus::Overflow;
        v = 0;
    } else if (ec != std::errc() || end != clean.data() + clean.size()) {
        return ParseStatus::NotNumber;
    }
    value = negative ? -v : v;
    return ParseStatus::Ok;
}

// Ignores case and surrounding white space. Only the text is lowered, so the words compared with
// must be lower case; `value` is unchanged when neither matches.
bool ParseBoolWord(std::string_view text, bool& value) {
    std::string_view s = Trim(text);
    auto equals = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (Lower(s[i]) != word[i]) return false;
        }
        return true;
    };
    if (equals("true")) {
        value = true;
        return true;
    }
    if (equals("false")) {
        value = false;
        return true;
    }
    return false;
}

namespace {
std::string FormatGeneral(double value, int precision) {
    if (value == 0.0) return "0"; // also -0
    char buf[64];
    // General format drops trailing zeros and turns to an exponent when the number needs more
    // places than the precision: with 15 digits, 0.1 + 0.2 gives "0.3" and 1e15 gives "1E+15".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    if (ec != std::errc()) return "0";
    std::string out(buf, end);
    for (char& c : out) {
        if (c == 'e') c = 'E';
    }
    return out;
}
} // namespace

std::string FormatDouble(double value) { return FormatGeneral(value, 15); }

std::string FormatSingle(float value) {
    if (value == 0.0f) return "0";
    char buf[64];
    // Formats the float itself to 7 significant digits, so 0.1f gives "0.1" and 16777216 gives
    // "1.677722E+07".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    std::string out(buf, end);
    for (char& c : out) {
        if (c == 'e') c = 'E';
    }
    return out;
}

// `scaled` counts ten-thousandths: 12500 gives "1.25" and -5 gives "-0.0005".
std::string FormatCurrency(std::int64_t scaled) {
    bool negative = scaled < 0;
    // The magnitude as unsigned, so that the most negative value does not overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / 10000);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        char digits[8];
        // The padding keeps the leading zeros of the fraction: 5 must become "0005", not "5". As
        // the fraction isn't zero, the trimming loop below stops at a nonzero digit.
        std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
        std::string f = digits;
        while (f.back() == '0') f.pop_back();
        out += '.';
        out += f;
    }
    return out;
}

// Works on the decimal digits instead of multiplying the double by 10000, so that binary error
// beyond the 15th digit doesn't decide a tie. `scaled` is written only on Ok.
ParseStatus DoubleToCurrency(double value, std::int64_t& scaled) {
    if (!std::isfinite(value)) return ParseStatus::Overflow;
    if (value == 0.0) {
        scaled = 0;
        return ParseStatus::Ok;
    }
    // "d.dddddddddddddde+XX": 15 digits and a power of ten.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    if (ec != std::errc()) return ParseStatus::Overflow;
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    std::size_t e = text.find('e');
    std::uint64_t mantissa = 0;
    for (char c : text.substr(0, e)) {
        if (IsDigit(c)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    }
    int exponent = 0;
    // from_chars takes a "-" but not a "+", so the plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // value * 10000 = mantissa * 10^(exponent - 14 + 4)
    int shift = exponent - 10;
    std::uint64_t magnitude;
    if (shift >= 0) {
        if (shift > 4) return ParseStatus::Overflow; // mantissa >= 10^14, so above 10^19
        magnitude = mantissa;
        for (int i = 0; i < shift; ++i) {
            if (magnitude > UINT64_MAX / 10) return ParseStatus::Overflow;
            magnitude *= 10;
        }
    } else if (shift < -16) {
        // The mantissa is below 10^15, so dividing by 10^17 or more rounds to zero. Stopping here
        // also keeps the divisor below within 64 bits.
        magnitude = 0;
    } else {
        std::uint64_t divisor = 1;
        for (int i = 0; i < -shift; ++i) divisor *= 10;
        magnitude = mantissa / divisor;
        std::uint64_t rest = mantissa % divisor;
        // Ties go to the even neighbour: 1.00005 is 10000.5 ten-thousandths and gives 10000, while
        // 1.00015 is 10001.5 and gives 10002.
        if (rest * 2 > divisor || (rest * 2 == divisor && magnitude % 2 == 1)) ++magnitude;
    }
    bool negative = value < 0;
    constexpr std::uint64_t Limit = std::uint64_t{1} << 63;
    // The negative side reaches one further than the positive, so a magnitude of exactly 2^63 is
    // accepted only with a minus sign.
    if (magnitude > Limit || (magnitude == Limit && !negative)) return ParseStatus::Overflow;
    scaled = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return ParseStatus::Ok;
}

// Ties go to the even neighbour whatever the floating-point rounding mode: 2.5 gives 2, 3.5 gives
// 4, and -2.5 has floor -3, which is odd, so it gives -2.
double RoundHalfEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// Both bounds are exclusive, so a fraction past the last whole day, such as 2958465.9, still
// passes. NaN fails both comparisons.
bool DateInRange(double value) { return value > -657435.0 && value < 2958466.0; }

} // namespace tabrix::detail

namespace tabrix {

// Overflow and malformed text both come back as false, with `value` left as it was.
bool TextToDouble(std::string_view text, double& value) {
    double v;
    if (detail::ParseNumber(text, v) != detail::ParseStatus::Ok) return false;
    value = v;
    return true;
}

bool TextToDate(std::string_view text, DATE& value) { return detail::ParseDate(text, value); }

} // namespace tabrix
