#pragma once
// The rising PC-speaker signal of the sound notices.
#include <array>

namespace pixmerle {

struct Tone {
    unsigned frequencyHz;
    unsigned durationMs;
};

inline constexpr std::array<Tone, 3> RisingSignal{{{600, 50}, {900, 50}, {1200, 50}}};

}  // namespace pixmerle
