#pragma once

namespace pixmerle {

// Virtual-key codes the program reads.
namespace vk {
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int PrintScreen = 44;
inline constexpr int C = 67;
inline constexpr int Q = 81;
inline constexpr int S = 83;
inline constexpr int V = 86;
}  // namespace vk

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Whether the key is down at this moment, also while another program has the focus.
    [[nodiscard]] virtual bool isDown(int virtualKey) = 0;
};

}  // namespace pixmerle
