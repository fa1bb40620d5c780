/*
 * Turns CSV text into a rectangular table of strings and back. Reading first settles the encoding,
 * so that the parser sees UTF-8 either way, then makes one pass over the bytes with a
 * quoted/unquoted state, and finally pads the kept records to one width. Input that breaks the
 * rules adds a sentence to the result's problems instead of stopping the read. Scanning byte by
 * byte works because the separators, quotes and line breaks are ASCII, and no byte of a multi-byte
 * UTF-8 sequence is below 0x80.
 */
#include "csv.h"

#include <algorithm>
#include <string>

namespace tabrix::demo {

namespace {

// Walks the text one sequence at a time: the lead byte gives the number of continuation bytes and
// the range of the first of them. Empty text passes.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned char low = 0x80; // the second byte's range, narrower after some leads
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to the
        // rejection, as does a stray continuation byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) low = 0xA0;  // no overlong forms
            if (lead == 0xED) high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end fails here, before its bytes are read: with 3 bytes, a
        // lead at index 1 that needs 2 more gives 1 + 2 >= 3.
        if (i + extra >= text.size()) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // A byte from 0x80 up becomes two: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

} // namespace

CsvRead ReadCsv(std::string_view input, const CsvLimits& limits) {
    CsvRead result;
    std::string converted;
    if (input.size() >= 3 && input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3); // byte-order mark
    if (!IsUtf8(input)) {
        converted = Latin1ToUtf8(input);
        // The view now points into the local string, which must stay unchanged until parsing ends.
        input = converted;
        result.Problems.push_back("The file is not UTF-8; it was read as Latin-1.");
    }
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;   // inside quotes
    bool anyField = false; // the current record has begun
    std::size_t droppedRecords = 0;
    std::size_t widest = 0; // fields of the widest record read, before the limit
    const auto endField = [&] {
        record.push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is cleared before the next field.
        field.clear();
    };
    const auto endRecord = [&] {
        endField();
        // Taken before the cut to MaxFields; afterwards the size could no longer show that fields
        // were lost.
        widest = std::max(widest, record.size());
        if (result.Records.size() < limits.MaxRecords) {
            if (record.size() > limits.MaxFields) record.resize(limits.MaxFields);
            result.Records.push_back(std::move(record));
        } else {
            ++droppedRecords;
        }
        record.clear();
        anyField = false;
    };
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: the second is skipped, so "a""b" in quotes reads
                // as a"b.
                if (i + 1 < input.size() && input[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        anyField = true;
        if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line end; without the skip, the LF would end a second, empty
            // record.
            if (c == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ++i;
            endRecord();
        } else {
            field += c;
        }
    }
    if (quoted) result.Problems.push_back("A quoted field was not closed; it runs to the end of the file.");
    // Ends a last record that has no line break. After a final line break nothing is pending, so
    // no extra record appears.
    if (anyField || quoted || !field.empty()) endRecord();

    std::size_t ragged = 0;
    for (const auto& r : result.Records) {
        result.Width = std::max(result.Width, r.size());
    }
    // Needs the final width, hence a second loop.
    for (auto& r : result.Records) {
        if (r.size() != result.Width) ++ragged;
        r.resize(result.Width);
    }
    if (ragged > 0)
        result.Problems.push_back(
            std::to_string(ragged) +
            " records had fewer fields than the widest; they were padded with empty fields.");
    if (droppedRecords > 0)
        result.Problems.push_back(std::to_string(droppedRecords) + " records beyond the grid's " +
                                  std::to_string(limits.MaxRecords) + " were left out.");
    if (widest > limits.MaxFields)
        result.Problems.push_back("Fields beyond the grid's " + std::to_string(limits.MaxFields) +
                                  " columns were left out.");
    return result;
}

std::string WriteCsv(const CsvTable& records) {
    std::string out;
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0) out += ',';
            const std::string& f = record[i];
            // A lone empty field would read back as an empty line, which is no record: quote it.
            const bool quote =
                f.find_first_of(",\"\r\n") != std::string::npos || (record.size() == 1 && f.empty());
            if (!quote) {
                out += f;
                continue;
            }
            out += '"';
            for (const char c : f) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

} // namespace tabrix::demo
