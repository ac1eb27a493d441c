/*
 * Turns one stored row into packed R,G,B bytes, picking the conversion by bit depth. Indexed
 * pixels go through the palette, 16-bit ones through widening tables built at compile time, and
 * 24- and 32-bit ones share a byte loop. For 32-bit rows a four-pixel fast path runs first and
 * moves the source and output pointers on, so the byte loop finishes only what is left. RgbRows
 * adds one row buffer that successive calls reuse.
 */
#include "output/rgb_rows.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define PIXMERLE_HAVE_SSSE3_PATH 1  // NOLINT(cppcoreguidelines-macro-usage): picks code at compile time
#endif

namespace pixmerle {

namespace {

// The top bits refill the low ones: 16 becomes 128 | 4 = 132.
constexpr std::array<std::uint8_t, 32> FiveBits = [] {
    std::array<std::uint8_t, 32> t{};
    for (unsigned v = 0; v < 32; ++v) t[v] = static_cast<std::uint8_t>((v << 3) | (v >> 2));
    return t;
}();

constexpr std::array<std::uint8_t, 64> SixBits = [] {
    std::array<std::uint8_t, 64> t{};
    for (unsigned v = 0; v < 64; ++v) t[v] = static_cast<std::uint8_t>((v << 2) | (v >> 4));
    return t;
}();

void fromIndexed(const PictureView& p, const std::uint8_t* src, std::uint8_t* out) {
    const int bits = p.bitsPerPixel;
    const unsigned perByte = 8U / static_cast<unsigned>(bits);
    const unsigned mask = (1U << bits) - 1U;
    for (int x = 0; x < p.width; ++x) {
        const auto ux = static_cast<unsigned>(x);
        // The leftmost pixel sits in the high bits: at 4 bits per pixel, x = 0 shifts by 4 and x =
        // 1 by 0.
        const unsigned shift = 8U - static_cast<unsigned>(bits) * (ux % perByte + 1U);
        const unsigned index = (src[ux / perByte] >> shift) & mask;
        PaletteEntry e{};
        if (index < p.palette.size()) e = p.palette[index];
        out[0] = e.red;
        out[1] = e.green;
        out[2] = e.blue;
        out += 3;
    }
}

void from16(const PictureView& p, const std::uint8_t* src, std::uint8_t* out) {
    for (int x = 0; x < p.width; ++x, src += 2, out += 3) {
        // Joined low byte first, so the value is the same on any byte order.
        const unsigned v = static_cast<unsigned>(src[0]) | (static_cast<unsigned>(src[1]) << 8);
        if (p.masks565) {
            out[0] = FiveBits[(v >> 11) & 31U];
            out[1] = SixBits[(v >> 5) & 63U];
        } else {
            out[0] = FiveBits[(v >> 10) & 31U];
            out[1] = FiveBits[(v >> 5) & 31U];
        }
        out[2] = FiveBits[v & 31U];
    }
}

std::uint32_t load32(const std::uint8_t* p) {
    // Rows advance in steps that need not be aligned to 4 bytes; memcpy keeps such a load valid.
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

void store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// B,G,R,x to R,G,B four pixels at a time: byte-swapping a pixel puts R,G,B in its low three
// bytes, and three words then hold the four packed pixels. Several times faster than bytewise.
int fromBgrxQuads(int width, const std::uint8_t*& src, std::uint8_t*& out) {
    // Returning 0 with both pointers untouched leaves the whole row to the byte loop.
    if constexpr (std::endian::native != std::endian::little) return 0;
    const std::uint8_t* s = src;
    std::uint8_t* o = out;
    int x = 0;
    for (; x + 4 <= width; x += 4, s += 16, o += 12) {
        const std::uint32_t a = __builtin_bswap32(load32(s)) >> 8;
        const std::uint32_t b = __builtin_bswap32(load32(s + 4)) >> 8;
        const std::uint32_t c = __builtin_bswap32(load32(s + 8)) >> 8;
        const std::uint32_t d = __builtin_bswap32(load32(s + 12)) >> 8;
        // b << 24 keeps only the second pixel's red; its green and blue open the next word.
        store32(o, a | (b << 24));
        store32(o + 4, (b >> 8) | (c << 16));
        store32(o + 8, (c >> 16) | (d << 8));
    }
    src = s;
    out = o;
    return x;
}

#ifdef PIXMERLE_HAVE_SSSE3_PATH
// One shuffle per four pixels: the conversion then runs near the speed of a copy.
// Each store writes 16 bytes of which the last 4 are overwritten by the next one, so the
// loop stops while 16 bytes still fit in the row.
__attribute__((target("ssse3"))) int FromBgrxShuffled(int width, const std::uint8_t*& src, std::uint8_t*& out) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const std::uint8_t* s = src;  // locals: stores through `out` could alias the references
    std::uint8_t* o = out;
    int x = 0;
    // A store needs 16 bytes, and six pixels left give 18 where five give 15. A row 8 wide is
    // shuffled once, and the last four pixels go to the byte loop.
    for (; x + 6 <= width; x += 4, s += 16, o += 12) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(v, order));
    }
    src = s;
    out = o;
    return x;
}

bool hasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3") != 0;
    return has;
}
#endif

int fromBgrxFast(int width, const std::uint8_t*& src, std::uint8_t*& out) {
#ifdef PIXMERLE_HAVE_SSSE3_PATH
    // The shuffled version holds SSSE3 instructions whatever the build's baseline, so it must run
    // only after this check.
    if (hasSsse3()) return FromBgrxShuffled(width, src, out);
#endif
    return fromBgrxQuads(width, src, out);
}

void fromBgr(int width, std::size_t step, const std::uint8_t* src, std::uint8_t* out) {
    // The fast path takes src and out by reference and leaves them just past the `done` pixels, so
    // the loop below adds no offset of its own.
    const int done = step == 4 ? fromBgrxFast(width, src, out) : 0;
    for (int x = done; x < width; ++x, src += step, out += 3) {
        out[0] = src[2];
        out[1] = src[1];
        out[2] = src[0];
    }
}

}  // namespace

void ConvertRowToRgb(const PictureView& picture, const std::uint8_t* source, std::uint8_t* rgb) {
    switch (picture.bitsPerPixel) {
        case 1:
        case 4:
        case 8: fromIndexed(picture, source, rgb); break;
        case 16: from16(picture, source, rgb); break;
        case 24: fromBgr(picture.width, 3, source, rgb); break;
        case 32: fromBgr(picture.width, 4, source, rgb); break;
        // An unknown depth writes nothing: rgb keeps what it held.
        default: break;
    }
}

// The buffer is sized once here, so top allocates nothing per row.
RgbRows::RgbRows(const PictureView& picture) : picture_(picture), row_(static_cast<std::size_t>(picture.width) * 3) {}

const std::uint8_t* RgbRows::top(int y) {
    ConvertRowToRgb(picture_, picture_.topRow(y), row_.data());
    return row_.data();
}

}  // namespace pixmerle
