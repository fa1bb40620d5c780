// The texts of the table and sort benchmarks, the same for the grid and for Qt's table.
#pragma once

#include <cstddef>
#include <string>

namespace tabrix::bench {

// Text of 10 to 15 characters, the length changing from cell to cell as a table's data does:
// "R12 C3 abcdefg".
inline std::string TableText(int row, int col) {
    std::string text = "R" + std::to_string(row) + " C" + std::to_string(col) + " ";
    const std::size_t length = 10 + static_cast<std::size_t>(row * 7 + col * 3 + 20) % 6;
    for (char letter = 'a'; text.size() < length; ++letter)
        text += letter;
    return text;
}

// Four syllables of ten, of both cases: 10000 distinct words, the sort benchmarks' keys.
inline std::string Word(int i) {
    static const char* const syllables[] = {"ka", "Lo", "mi", "Ne", "su", "Ta", "vo", "Ri", "ze", "Pu"};
    std::string w;
    for (int k = 0; k < 4; ++k, i /= 10)
        w += syllables[i % 10];
    return w;
}

} // namespace tabrix::bench
