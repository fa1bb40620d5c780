// Case mapping of automation strings (UTF-8). Unicode-aware and independent of the process
// locale: letters outside ASCII ("Ä", "Σ") fold too, and a host that changes its locale does
// not change how the grid sorts or compares.
#pragma once

#include <string>
#include <string_view>

namespace tabrix {

// Every code point mapped to its lower case, one code point for one. Bytes that are not valid
// UTF-8 are kept as they are.
std::string LowerCase(std::string_view text);

// Equal after LowerCase, without building the lower-case strings.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Whether text begins with prefix after LowerCase of both, without building them.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Number of code points in UTF-8 text, as an edit field counts characters: every byte that is
// not a continuation byte starts one.
int CodePointCount(std::string_view text);
// Appends a code point in UTF-8 (one to four bytes).
void AppendUtf8(std::string& out, char32_t code);

// Whether the case mapping has the full Unicode tables; false when the "C.UTF-8" locale could
// not be created, in which case only ASCII letters fold.
bool UnicodeCaseMappingAvailable();

} // namespace tabrix
