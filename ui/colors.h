#pragma once
// Colour values: 0x00BBGGRR, or a system colour with the high bit set (its index below).
namespace pixmerle::ui::color {
inline constexpr long SystemBit = 0x80000000L;
inline constexpr long Window = SystemBit | 5;       // COLOR_WINDOW
inline constexpr long ButtonFace = SystemBit | 15;  // COLOR_BTNFACE
inline constexpr long White = 0xFFFFFF;
inline constexpr long Black = 0x000000;
inline constexpr long Red = 0x0000FF;
inline constexpr long Green = 0x008000;
inline constexpr long Blue = 0xFF0000;
}  // namespace pixmerle::ui::color
