// CSV files as the demo reads and writes them: fields separated by commas, records by CR LF or
// LF, a field in double quotes may hold commas, line breaks and doubled quotes. Reading never
// fails: it keeps what it can and says what it changed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabrix::demo {

using CsvTable = std::vector<std::vector<std::string>>;

struct CsvLimits {
    std::size_t MaxRecords = 32767; // what the grid can hold
    std::size_t MaxFields = 32767;
};

struct CsvRead {
    CsvTable Records; // every record padded to the widest one kept
    std::size_t Width = 0;
    std::vector<std::string> Problems; // one sentence each, for the user
};

// Text that is no UTF-8 is read as Latin-1, each byte one character. A quote left open runs to
// the end of the text. Records and fields beyond the limits are dropped.
CsvRead ReadCsv(std::string_view text, const CsvLimits& limits = {});

// Quotes exactly the fields that need it, so that ReadCsv gives back the same table; records
// end with CR LF.
std::string WriteCsv(const CsvTable& records);

} // namespace tabrix::demo
