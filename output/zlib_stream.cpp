#include "output/zlib_stream.h"

namespace pixmerle {

std::array<std::uint8_t, 2> ZlibHeader(int deflateLevel) {
    const unsigned flevel = deflateLevel < 2 ? 0 : deflateLevel < 6 ? 1 : deflateLevel == 6 ? 2 : 3;
    constexpr unsigned Cmf = 0x78;  // deflate, 32 KiB window
    unsigned flg = flevel << 6;
    flg += 31 - (Cmf * 256 + flg) % 31;  // FCHECK
    return {static_cast<std::uint8_t>(Cmf), static_cast<std::uint8_t>(flg)};
}

std::uint32_t Adler32Combine(std::uint32_t adlerA, std::uint32_t adlerB, std::size_t lengthB) {
    // Adler-32 is s1 = 1 + sum of bytes, s2 = sum of the s1s, both mod 65521: B's sums, started
    // from A's instead of from 1, gain A's s1 - 1 in s1 and (A's s1 - 1) * length in s2.
    constexpr std::uint64_t Base = 65521;
    const std::uint64_t a1 = adlerA & 0xFFFFU;
    const std::uint64_t a2 = adlerA >> 16;
    const std::uint64_t b1 = adlerB & 0xFFFFU;
    const std::uint64_t b2 = adlerB >> 16;
    const std::uint64_t n = lengthB % Base;
    const std::uint64_t s1 = (a1 + b1 + Base - 1) % Base;
    const std::uint64_t s2 = (a2 + b2 + ((a1 + Base - 1) % Base) * n) % Base;
    return static_cast<std::uint32_t>((s2 << 16) | s1);
}

}  // namespace pixmerle
