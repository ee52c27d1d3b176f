#pragma once
// The program's key codes: characters as their codes, extended keys as minus
// their scan codes, a mouse press as 1000. The terminal decodes into them.

namespace key {
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBackspace = 8;
inline constexpr int kSpace = 32;
inline constexpr int kF1 = -59;
inline constexpr int kF2 = -60;
inline constexpr int kHome = -71;
inline constexpr int kUp = -72;
inline constexpr int kPgUp = -73;
inline constexpr int kLeft = -75;
inline constexpr int kRight = -77;
inline constexpr int kEnd = -79;
inline constexpr int kDown = -80;
inline constexpr int kPgDn = -81;
inline constexpr int kInsert = -82;
inline constexpr int kDelete = -83;
inline constexpr int kBackTab = -15;  // Shift+Tab
inline constexpr int kF11 = -133;
inline constexpr int kF12 = -134;
inline constexpr int kClick = 1000;
}  // namespace key
