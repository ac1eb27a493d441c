#pragma once
// The system's message numbers that portable code looks at, by name.
namespace pixmerle::wm {

inline constexpr unsigned MouseMove = 0x0200;  // WM_MOUSEMOVE
inline constexpr unsigned LeftDown = 0x0201;   // WM_LBUTTONDOWN
inline constexpr unsigned LeftUp = 0x0202;     // WM_LBUTTONUP
inline constexpr unsigned RightUp = 0x0205;    // WM_RBUTTONUP

}  // namespace pixmerle::wm
