#pragma once
// Appending little-endian numbers to a header being assembled in memory.
#include <cstdint>
#include <vector>

namespace pixmerle {

using ByteBuffer = std::vector<std::uint8_t>;

inline void PutLe16(ByteBuffer& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutLe32(ByteBuffer& out, std::uint32_t value) {
    PutLe16(out, value & 0xFFFFU);
    PutLe16(out, value >> 16);
}

}  // namespace pixmerle
