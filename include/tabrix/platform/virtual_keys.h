// The virtual-key codes that key notifications carry (KeyCode of KeyDown and KeyUp), as the
// desktop numbers them.
#pragma once

namespace tabrix {

inline constexpr short VK_BACK = 8;
inline constexpr short VK_TAB = 9;
inline constexpr short VK_RETURN = 13;
inline constexpr short VK_ESCAPE = 27;
inline constexpr short VK_SPACE = 32;
inline constexpr short VK_PRIOR = 33; // Page Up
inline constexpr short VK_NEXT = 34;  // Page Down
inline constexpr short VK_END = 35;
inline constexpr short VK_HOME = 36;
inline constexpr short VK_LEFT = 37;
inline constexpr short VK_UP = 38;
inline constexpr short VK_RIGHT = 39;
inline constexpr short VK_DOWN = 40;
inline constexpr short VK_DELETE = 46;
inline constexpr short VK_F4 = 115; // drops a combo box's list down and up again

} // namespace tabrix
