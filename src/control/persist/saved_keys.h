// The design-time properties the control saves with its host's form: the keys, in the order both
// the save and the load process them, with the type each value is written and read with and the
// default that is left out of the store on saving and taken for a missing key on loading.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tabrix {

enum class SavedType {
    Integer, // 16 bits
    Long,    // 32 bits; colours as their bit pattern
    Boolean,
    Font,    // default: the container's ambient font
    Picture, // default: none
};

struct SavedKey {
    std::string_view Name;
    SavedType Type;
    std::int32_t Default;     // numbers and booleans (-1 true)
    bool NonNegative = false; // a count or a size: the property's put refuses a negative one
};

// The index of each key in SavedKeys.
enum SavedIndex : std::size_t {
    KeyDefaultBkColor,
    KeyDefaultHeight,
    KeyDefaultWidth,
    KeyCols,
    KeyRows,
    KeyFirstCol,
    KeyFirstRow,
    KeyFixedCols,
    KeyFixedRows,
    KeyBorderStyle,
    KeyBackColor,
    KeyFont,
    KeyPicture,
    KeyPictureMode,
    KeyScrollTrack,
    KeyGridLines,
    KeyFocusRect,
    KeyUseMask,
    KeyMaskColor,
    KeyShowSplit,
    KeyResizeMode,
    KeySizingRows,
    KeySelectMode,
    KeyRedraw,
    KeyGridLineWidth,
    SavedKeyCount
};

inline constexpr std::int32_t SavedWindowColour = static_cast<std::int32_t>(0x80000005u);

inline constexpr std::array<SavedKey, SavedKeyCount> SavedKeys = {{
    {"DefaultBkColor", SavedType::Long, SavedWindowColour},
    {"DefaultHeight", SavedType::Integer, 21, true},
    {"DefaultWidth", SavedType::Integer, 60, true},
    {"Cols", SavedType::Integer, 1, true},
    {"Rows", SavedType::Integer, 1, true},
    {"FirstCol", SavedType::Integer, 0},
    {"FirstRow", SavedType::Integer, 0},
    {"FixedCols", SavedType::Integer, 0, true},
    {"FixedRows", SavedType::Integer, 0, true},
    {"BorderStyle", SavedType::Long, 0},
    {"BackColor", SavedType::Long, SavedWindowColour},
    {"Font", SavedType::Font, 0},
    {"Picture", SavedType::Picture, 0},
    {"PictureMode", SavedType::Long, 0},
    {"ScrollTrack", SavedType::Long, 0},
    {"GridLines", SavedType::Long, 0},
    {"FocusRect", SavedType::Boolean, -1},
    {"UseMask", SavedType::Long, 0},
    {"MaskColor", SavedType::Long, 0},
    {"ShowSplit", SavedType::Boolean, 0},
    {"ResizeMode", SavedType::Long, 3},
    {"SizingRows", SavedType::Boolean, 0},
    {"SelectMode", SavedType::Long, 0},
    {"Redraw", SavedType::Boolean, -1},
    {"GridLineWidth", SavedType::Integer, 1, true},
}};

} // namespace tabrix
