// The input of the call_sequence fuzzer, shared with the program that writes its seeds: a run
// of steps, each a late-bound call on the control or something the user or the host does.
//
//   step      := call | action
//   call      := op (0x00..0xBF) member:u16le value*    op & 3 trailing optional arguments left out;
//                                                         one value per argument passed
//   action    := op (0xC0..0xFF) operands               (op - 0xC0) % ActionCount picks the action
//   value     := u8                                      bit 7: passed by reference; the rest a
//                                                         small integer (below SmallCount) or a
//                                                         hostile value (HostileValue)
//
// Operands are bytes that index the tables below, so that every byte string decodes and small
// mutations move between neighbouring meaningful values.
#pragma once

#include <array>
#include <cstdint>

namespace tabrix::fuzz {

inline constexpr std::uint8_t ActionBase = 0xC0;
inline constexpr std::uint8_t ByReference = 0x80;

// Values 0 .. SmallCount - 1 are the integers SmallFirst .. SmallFirst + SmallCount - 1 (VT_I2):
// row and column numbers, counts and enumeration values.
inline constexpr int SmallFirst = -4;
inline constexpr int SmallCount = 48;
constexpr std::uint8_t Small(int n) {
    return static_cast<std::uint8_t>(n - SmallFirst);
}

// The rest, from SmallCount on.
enum class HostileValue : std::uint8_t {
    Empty = SmallCount,
    Null,
    Missing,
    I2Max,        // 32767
    I2Min,        // -32768
    I2MinPlus1,   // -32767
    I4U16Max,     // 65535
    I4Max,        // 2147483647
    I4Min,        // -2147483648
    R8U32Max,     // 4294967295
    R8ColourHigh, // 2147483663: a system colour's number read as unsigned
    R8Huge,       // 1e300
    R8NegHuge,    // -1e300
    R8NaN,
    R8Infinity,
    R8Half, // 0.5, 2.5, -0.5, 32767.5: rounding to even at the edges
    R8TwoHalf,
    R8NegHalf,
    R8I2MaxHalf,
    R4Max,
    Currency, // the largest currency value
    Byte255,
    BoolTrue,
    BoolFalse,
    SysColourWindow, // 0x80000005
    SysColourBeyond, // 0x800000FF, outside the table
    ColourWhite,     // 0x00FFFFFF
    ColourBeyond,    // 0x01000000
    DateZero,
    DateLast,  // 31 December 9999
    DateFirst, // 1 January 100
    DateHuge,  // 1e10
    StringEmpty,
    StringLong,    // 70,000 characters
    StringLines,   // CR LF, LF and CR line ends
    StringHexFFFF, // "&HFFFF"
    StringHex8000,
    StringOctal,
    StringExponent,  // "1e10"
    StringSpaced,    // " 12 "
    StringThousands, // "1,000"
    StringTrue,
    StringWord, // "abc"
    StringUnicode,
    StringPrefixes, // "&&x&"
    StringDate,     // "12/22/2026 2:30 PM"
    ErrorValue,     // VT_ERROR 5
    FontDefault,
    FontOdd, // empty name, size 0, weight 1000, every style
    PictureBitmap,
    PictureIcon,
    PictureEmpty,
    Nothing, // a null object
    ControlItself,
    ArrayEmpty,
    ArraySmall,    // 1, 2, 3
    ArrayHostile,  // -1, 32767, "x", Null, Empty, 1e300
    ArrayNested,   // an array inside an array
    ArrayLowBound, // indexed from -5
    ArrayLong,     // 1 .. 300
    DeviceContext, // a memory device context of the host's, with a 64 x 48 bitmap
    HostWindow,    // a window of the host's inside the control's, as custom editors are
    End
};
inline constexpr int ValueCount = static_cast<int>(HostileValue::End);
constexpr std::uint8_t Value(HostileValue v) {
    return static_cast<std::uint8_t>(v);
}

enum class Action : std::uint8_t {
    Resize,       // width:size height:size
    Scroll,       // bar:u8 (bit 0 vertical, the rest % 7 the ScrollAction) position:position
    Pointer,      // kind:u8 (% 5: down, move, up, click, double click) button:u8 shift:u8 x:coord y:coord
    LeftClick,    // x:coord y:coord: move, down, up, click
    ChildPointer, // child:u8 kind:u8 (% 4: down, move, up, click) button:u8 x:coord y:coord
    Key,          // kind:u8 (% 4: down, press, up, a whole stroke) key:key shift:u8
    Focus,
    Blur,
    Tick,   // count:u8 (% 4 + 1)
    Wait,   // milliseconds:wait
    Pick,   // index:position
    Cursor, // x:coord y:coord
    CursorOutside,
    Snapshot, // the back-buffer and the visible child windows composed, as a host shows them
    ActionCount
};
constexpr std::uint8_t Op(Action a) {
    return static_cast<std::uint8_t>(ActionBase + static_cast<std::uint8_t>(a));
}

// Sizes of the control's window. The largest keep the back-buffer within a few megabytes.
inline constexpr std::array<int, 24> Sizes = {0,   1,    2,    3,    8,     16,    33,    64,
                                              100, 150,  200,  256,  300,   400,   512,   640,
                                              800, 1024, 1920, 4096, 16383, 32767, 32768, 65535};
// The product of a width and a height is kept below this many pixels.
inline constexpr long MaxPixels = 1L << 22;

// Scroll bar positions and list indices.
inline constexpr std::array<int, 16> Positions = {0,  1,  2,     3,     5,      10,    49,      100,
                                                  -1, -2, 32766, 32767, -32768, 65535, 1 << 20, -(1 << 20)};

// Pointer coordinates in client pixels.
inline constexpr std::array<float, 24> Coordinates = {0,   1,  2,   4,    8,     15,    16,     20,
                                                      30,  50, 64,  77.5, 100,   150,   200,    299,
                                                      399, -1, -50, 1000, 32767, 32768, -32769, 1e9f};

// Key codes: arrows, pages, home and end, tab, return, escape, space, backspace, insert, delete,
// F2, letters and digits, and codes no keyboard sends.
inline constexpr std::array<short, 24> Keys = {37, 38, 39, 40,  33, 34, 36, 35, 9, 13,  27, 32,
                                               8,  45, 46, 113, 65, 90, 48, 57, 0, 255, -1, 32767};

// Milliseconds for the virtual clock.
inline constexpr std::array<int, 8> Waits = {0, 1, 10, 100, 250, 500, 1000, 60000};

} // namespace tabrix::fuzz
