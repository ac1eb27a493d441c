/*
 * Turns raw picture rows into PNG rows: a filter-type byte, then the filtered bytes.
 * PngRowFilter::Choose applies the fixed filter, or tries the candidates of TrialOrder and keeps
 * the one PngFilterCost rates lowest. prior_ carries the raw row from one call to the next, so
 * rows must come from top to bottom, and seed must run before the first next when the rows start
 * below the top.
 */
#include "output/png_filter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pixmerle {

namespace {

using Byte = std::uint8_t;

// The first bpp bytes have no left neighbour, which counts as zero, so they are copied.
// Differences wrap modulo 256: 3 - 5 is stored as 254, and the decoder's addition wraps back to 3.
void sub(const Byte* row, const Byte* /*prior*/, Byte* out, std::size_t n, std::size_t bpp) {
    for (std::size_t i = 0; i < bpp && i < n; ++i) out[i] = row[i];
    for (std::size_t i = bpp; i < n; ++i) out[i] = static_cast<Byte>(row[i] - row[i - bpp]);
}

void up(const Byte* row, const Byte* prior, Byte* out, std::size_t n, std::size_t /*bpp*/) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<Byte>(row[i] - prior[i]);
}

// The two neighbours are added as unsigned ints, since a sum cut to 8 bits would give a wrong
// mean: 200 and 100 give 150, and a raw byte of 160 is stored as 10.
void average(const Byte* row, const Byte* prior, Byte* out, std::size_t n, std::size_t bpp) {
    for (std::size_t i = 0; i < bpp && i < n; ++i) out[i] = static_cast<Byte>(row[i] - (prior[i] >> 1));
    for (std::size_t i = bpp; i < n; ++i) {
        out[i] = static_cast<Byte>(row[i] - ((unsigned{row[i - bpp]} + unsigned{prior[i]}) >> 1));
    }
}

// Picks the neighbour (a left, b above, c above left) nearest to a + b - c. For a = 100, b = 50, c
// = 60 the distances are 10, 40 and 30, so a is taken. Ties go to a, then b; the PNG standard
// fixes this order, and a decoder that chose otherwise would rebuild different bytes.
int paethPredictor(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

void paeth(const Byte* row, const Byte* prior, Byte* out, std::size_t n, std::size_t bpp) {
    // With a and c zero the predictor is the byte above.
    for (std::size_t i = 0; i < bpp && i < n; ++i) out[i] = static_cast<Byte>(row[i] - prior[i]);
    for (std::size_t i = bpp; i < n; ++i) {
        out[i] = static_cast<Byte>(row[i] - paethPredictor(row[i - bpp], prior[i], prior[i - bpp]));
    }
}

}  // namespace

// 32-bit partial sums let the compiler vectorise the loop; a block of 2^23 bytes cannot overflow.
std::size_t PngFilterCost(const std::uint8_t* data, std::size_t n) {
    std::size_t sum = 0;
    for (std::size_t start = 0; start < n; start += std::size_t{1} << 23) {
        const std::size_t end = std::min(n, start + (std::size_t{1} << 23));
        std::uint32_t part = 0;
        for (std::size_t i = start; i < end; ++i) {
            // The byte 254 reads as -2 and costs 2. A byte costs at most 128, so a full block
            // reaches at most 2^30.
            part += static_cast<std::uint32_t>(std::abs(static_cast<std::int8_t>(data[i])));
        }
        sum += part;
    }
    return sum;
}

namespace {

void none(const Byte* row, const Byte* /*prior*/, Byte* out, std::size_t n, std::size_t /*bpp*/) {
    std::memcpy(out, row, n);
}

using FilterFunction = void (*)(const Byte*, const Byte*, Byte*, std::size_t, std::size_t);

FilterFunction functionOf(PngFilter f) {
    switch (f) {
        case PngFilter::None: return none;
        case PngFilter::Sub: return sub;
        case PngFilter::Up: return up;
        case PngFilter::Average: return average;
        case PngFilter::Paeth: return paeth;
    }
    return none;
}

// up first: unchanged rows (flat areas, most of a screenshot) then end the search at cost 0.
constexpr std::array<std::pair<PngFilter, FilterFunction>, 4> TrialOrder{{
    {PngFilter::Up, up},
    {PngFilter::Sub, sub},
    {PngFilter::Average, average},
    {PngFilter::Paeth, paeth},
}};

}  // namespace

// Each candidate has one byte more than the row for the filter type. The zeroed prior_ is what PNG
// prescribes as the row above the first.
PngRowFilter::PngRowFilter(std::size_t rowBytes, std::size_t pixelBytes, std::optional<PngFilter> fixed)
    : rowBytes_(rowBytes), pixelBytes_(pixelBytes), fixed_(fixed), prior_(rowBytes, 0) {
    for (auto& c : candidates_) c.resize(rowBytes + 1);
}

// priorRow is the raw row, not a filtered one, and must hold rowBytes_ bytes.
void PngRowFilter::seed(const std::uint8_t* priorRow) { std::memcpy(prior_.data(), priorRow, rowBytes_); }

std::span<const std::uint8_t> PngRowFilter::next(const std::uint8_t* row) {
    return {Choose(row, nullptr), rowBytes_ + 1};
}

void PngRowFilter::next(const std::uint8_t* row, std::uint8_t* out) {
    const Byte* chosen = Choose(row, out);
    // A winner other than the first trial lies in candidates_ and has to be copied. When it is
    // already in out the copy is skipped, as memcpy must not be given overlapping ranges.
    if (chosen != out) std::memcpy(out, chosen, rowBytes_ + 1);
}

// The first candidate is made in `out` when there is one: in a screenshot it mostly wins.
const std::uint8_t* PngRowFilter::Choose(const std::uint8_t* row, std::uint8_t* out) {
    if (fixed_) {
        Byte* target = out != nullptr ? out : candidates_[0].data();
        target[0] = static_cast<Byte>(*fixed_);
        functionOf (*fixed_)(row, prior_.data(), target + 1, rowBytes_, pixelBytes_);
        // None never looks at the row above.
        if (*fixed_ != PngFilter::None) std::memcpy(prior_.data(), row, rowBytes_);
        return target;
    }
    const Byte* best = nullptr;
    // Any real cost is below this start value, so the first trial always sets best and the result
    // is never null.
    std::size_t bestCost = SIZE_MAX;
    for (std::size_t k = 0; k < TrialOrder.size() && bestCost > 0; ++k) {
        // Each trial has its own buffer, so a later, worse one cannot overwrite the best so far.
        // out must not overlap row, which the following trials and the copy into prior_ still
        // read.
        Byte* candidate = k == 0 && out != nullptr ? out : candidates_[k].data();
        candidate[0] = static_cast<Byte>(TrialOrder[k].first);
        TrialOrder[k].second(row, prior_.data(), candidate + 1, rowBytes_, pixelBytes_);
        const std::size_t cost = PngFilterCost(candidate + 1, rowBytes_);
        // A tie keeps the earlier trial: costs of 40, 40, 35 and 50 select Average, while 40, 40,
        // 45 and 50 select Up.
        if (cost < bestCost) {
            best = candidate;
            bestCost = cost;
        }
    }
    // Done after the last trial, since each one reads the row above from prior_.
    std::memcpy(prior_.data(), row, rowBytes_);
    return best;
}

}  // namespace pixmerle
