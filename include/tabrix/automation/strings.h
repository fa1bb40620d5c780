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

// Whether the case mapping has the full Unicode tables; false when the "C.UTF-8" locale could
// not be created, in which case only ASCII letters fold.
bool UnicodeCaseMappingAvailable();

} // namespace tabrix
