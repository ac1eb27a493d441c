/*
 * Reduces a true-colour picture of at most 256 colours to a palette and packed indexes. find
 * collects the distinct colours in the hash table keys_, sorts them by brightness, then fills
 * plte_ and, slot by slot, index_. pack looks its pixels up through the same probe and takes its
 * index width from count_. So find must have returned true before the entries or packed rows are
 * used.
 */
#include "output/png_palette.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "output/rgb_rows.h"

namespace pixmerle {

namespace {

std::uint32_t keyAt(const std::uint8_t* rgb) {
    return (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | std::uint32_t{rgb[2]};
}

// Rec. 601 weights: near colours get near indexes, which the filters can use.
std::uint32_t brightness(std::uint32_t key) {
    return 299 * ((key >> 16) & 0xFFU) + 587 * ((key >> 8) & 0xFFU) + 114 * (key & 0xFFU);
}

}  // namespace

// Shifting a 32-bit product right by 22 leaves 0 .. 1023, exactly the table's indexes; another
// MaxColours needs another shift.
static_assert(std::has_single_bit(PngPalette::MaxColours * std::size_t{4}) && 4 * PngPalette::MaxColours == 1024,
              "slotOf keeps the top 10 bits of the product");

// Steps on from the hashed slot, wrapping from 1023 to 0. It ends because at most 256 of the 1024
// slots are filled. Keys are never removed singly, so meeting a free slot proves the key absent.
std::size_t PngPalette::probe(std::uint32_t key) const {
    std::size_t slot = slotOf(key);
    while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) % Slots;
    return slot;
}

// index_ and plte_ keep old values, which no longer count once keys_ and count_ are reset.
void PngPalette::clear() {
    keys_.fill(0);
    count_ = 0;
}

bool PngPalette::find(const PictureView& picture) {
    clear();
    if (picture.bitsPerPixel <= 8 || picture.empty()) return false;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width) * 3);
    std::uint32_t previous = 0;  // no key: the first pixel is always looked up
    for (int y = 0; y < picture.height; ++y) {
        ConvertRowToRgb(picture, picture.topRow(y), row.data());
        for (const std::uint8_t* px = row.data(); px != row.data() + row.size(); px += 3) {
            // The Used bit keeps black, whose R, G and B are all 0, distinct from a free slot.
            const std::uint32_t key = Used | keyAt(px);
            // Screenshots are mostly runs of one colour: most pixels end here.
            if (key == previous) continue;
            previous = key;
            const std::size_t slot = probe(key);
            if (keys_[slot] != 0) continue;
            // Reached only by a new colour, so a picture of exactly 256 colours still succeeds.
            if (count_ == MaxColours) {
                clear();
                return false;
            }
            keys_[slot] = key;
            ++count_;
        }
    }
    std::vector<std::uint32_t> colours;
    colours.reserve(static_cast<std::size_t>(count_));
    for (const std::uint32_t k : keys_)
        if (k != 0) colours.push_back(k & ~Used);
    // Pure blue (29070) comes before pure red (76245). Equal brightness falls back to the key, so
    // the order does not depend on the hash slots.
    std::sort(colours.begin(), colours.end(), [](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t la = brightness(a);
        const std::uint32_t lb = brightness(b);
        return la != lb ? la < lb : a < b;
    });
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t c = colours[i];
        index_[probe(Used | c)] = static_cast<std::uint8_t>(i);
        plte_[3 * i] = static_cast<std::uint8_t>(c >> 16);
        plte_[3 * i + 1] = static_cast<std::uint8_t>(c >> 8);
        plte_[3 * i + 2] = static_cast<std::uint8_t>(c);
    }
    return true;
}

// Five colours already take 4 bits, as PNG has no depth of 3.
int PngPalette::bitDepth() const {
    if (count_ <= 2) return 1;
    if (count_ <= 4) return 2;
    return count_ <= 16 ? 4 : 8;
}

void PngPalette::pack(const std::uint8_t* rgb, int width, std::uint8_t* out) const {
    const auto depth = static_cast<unsigned>(bitDepth());
    std::uint32_t previous = 0;
    unsigned index = 0;
    unsigned byte = 0;
    unsigned filled = 0;  // bits of `byte` taken
    for (int x = 0; x < width; ++x, rgb += 3) {
        const std::uint32_t key = Used | keyAt(rgb);
        if (key != previous) {
            previous = key;
            const std::size_t slot = probe(key);
            index = keys_[slot] == key ? index_[slot] : 0;  // a colour find() never saw: the first entry
        }
        // At depth 2 the indexes 1, 2, 3, 0 become 01 10 11 00, or 0x6C. Every depth divides 8, so
        // no index straddles two bytes.
        byte = (byte << depth) | index;
        filled += depth;
        if (filled == 8) {
            *out++ = static_cast<std::uint8_t>(byte);
            byte = 0;
            filled = 0;
        }
    }
    // Moves a part-filled last byte up to the high bits: 1, 2, 3 at depth 2 also end as 0x6C. A
    // row that fills its last byte writes nothing more.
    if (filled != 0) *out = static_cast<std::uint8_t>(byte << (8 - filled));
}

}  // namespace pixmerle
