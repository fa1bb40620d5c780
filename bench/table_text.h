// The texts of the desktop-table benchmarks, the same for the grid and for Qt's table.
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

} // namespace tabrix::bench
