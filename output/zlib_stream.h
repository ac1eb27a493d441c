#pragma once
// The zlib wrapper around DEFLATE data compressed in pieces: its header, and the Adler-32 of the
// whole from those of the pieces.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pixmerle {

// CMF and FLG for a 32 KiB window; FLEVEL from the libdeflate level as libdeflate sets it.
[[nodiscard]] std::array<std::uint8_t, 2> ZlibHeader(int deflateLevel);

// The Adler-32 of A followed by B, from A's, B's and B's length.
[[nodiscard]] std::uint32_t Adler32Combine(std::uint32_t adlerA, std::uint32_t adlerB, std::size_t lengthB);

}  // namespace pixmerle
