#include "output/png_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "output/file_output.h"
#include "output/picture_check.h"
#include "output/png_filter.h"
#include "output/png_stripe_pool.h"
#include "output/png_workspace.h"
#include "output/rgb_rows.h"
#include "output/save_error.h"
#include "output/zlib_stream.h"

namespace pixmerle {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t MaxIdatBytes = 65535;
constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void putBe32(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

void writeBytes(std::ostream& out, Bytes bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeChunk(std::ostream& out, const char (&type)[5], Bytes data) {
    std::array<std::uint8_t, 8> head{};
    putBe32(head.data(), static_cast<std::uint32_t>(data.size()));
    for (int i = 0; i < 4; ++i) head[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(type[i]);
    std::uint32_t crc = libdeflate_crc32(0, head.data() + 4, 4);
    if (!data.empty()) crc = libdeflate_crc32(crc, data.data(), data.size());  // a null buffer would reset it
    std::array<std::uint8_t, 4> tail{};
    putBe32(tail.data(), static_cast<std::uint32_t>(crc));
    writeBytes(out, head);
    writeBytes(out, data);
    writeBytes(out, tail);
}

bool indexed(const PictureView& p) { return p.bitsPerPixel <= 8; }

void writeHeader(std::ostream& out, const PictureView& p) {
    std::array<std::uint8_t, 13> ihdr{};
    putBe32(ihdr.data(), static_cast<std::uint32_t>(p.width));
    putBe32(ihdr.data() + 4, static_cast<std::uint32_t>(p.height));
    ihdr[8] = static_cast<std::uint8_t>(indexed(p) ? p.bitsPerPixel : 8);
    ihdr[9] = indexed(p) ? 3 : 2;  // indexed colour : truecolour
    // compression, filter method and interlace stay 0
    writeBytes(out, Signature);
    writeChunk(out, "IHDR", ihdr);
}

void writePalette(std::ostream& out, const PictureView& p) {
    const std::size_t entries = std::size_t{1} << p.bitsPerPixel;
    std::vector<std::uint8_t> plte(entries * 3, 0);
    for (std::size_t i = 0; i < entries && i < p.palette.size(); ++i) {
        plte[i * 3] = p.palette[i].red;
        plte[i * 3 + 1] = p.palette[i].green;
        plte[i * 3 + 2] = p.palette[i].blue;
    }
    writeChunk(out, "PLTE", plte);
}

std::size_t rowBytesOf(const PictureView& p) {
    return indexed(p) ? (static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.bitsPerPixel) + 7) / 8
                      : static_cast<std::size_t>(p.width) * 3;
}

// Below this much filtered data a stripe costs more in handing over than it saves.
constexpr std::size_t MinStripeBytes = std::size_t{256} << 10;
constexpr int MaxStripes = 64;
// The filters a stripe weighs on its sample rows: None keeps the repeats of text and flat colour
// that LZ77 finds; Sub wins on horizontal gradients, Up and Paeth on photos. Of the three that
// predict, the one whose sample sums smallest is compressed against None: half the trial work
// of compressing all four, and the same files on the whole corpus.
constexpr std::array<PngFilter, 3> Predictors{PngFilter::Sub, PngFilter::Up, PngFilter::Paeth};
// A band of 16 rows in every 128: fewer rows (8 in 256) chose Up for the 4K documentation page
// and the dialogs, where None gives files 12-24 % smaller; shorter bands (8 in 64) still chose
// Up there in four stripes.
constexpr int SampleBandRows = 16;
constexpr int RowsPerSampleBand = 128;
constexpr int MaxSampleBands = 64;
// The trials' level: the lazy levels above it rank the filters alike on the corpus, at many
// times the cost.
constexpr int TrialDeflateLevel = 2;
// libdeflate's near-optimal parsing, ten times the work of its lazy levels or more.
constexpr int NearOptimalLevel = 10;
// Its trials' level: from level 6 up None beats Up on the chart, which level 2 ranks the other
// way (its file 4 % larger at slider 0); the trial stays a small part of the work.
constexpr int NearOptimalTrialLevel = 6;

int sampleBandsOf(int rows) { return std::clamp(rows / RowsPerSampleBand, 1, MaxSampleBands); }
int sampleRowsOf(int rows) { return std::min(rows, sampleBandsOf(rows) * SampleBandRows); }

// Rows [first, first + count) of the picture, filtered as the whole picture would be with
// one filter for every row.
class RowFiltering {
public:
    RowFiltering(const PictureView& p, std::size_t rowBytes, PngFilter filter)
        : p_(p), rowBytes_(rowBytes), filter_(filter), rows_(p), rowFilter_(rowBytes, indexed(p) ? 1 : 3, filter) {}

    void run(int first, int count, std::uint8_t* out) {
        if (filter_ == PngFilter::None) {
            // Nothing to compare: straight from the picture's rows into place.
            for (int y = first; y < first + count; ++y, out += rowBytes_ + 1) {
                out[0] = 0;
                if (indexed(p_))
                    std::memcpy(out + 1, p_.topRow(y), rowBytes_);
                else
                    ConvertRowToRgb(p_, p_.topRow(y), out + 1);
            }
            return;
        }
        if (first > 0) rowFilter_.seed(row(first - 1));
        for (int y = first; y < first + count; ++y, out += rowBytes_ + 1) rowFilter_.next(row(y), out);
    }

private:
    // Packed indexes are laid out alike in a DIB and a PNG: those rows are read in place.
    const std::uint8_t* row(int y) { return indexed(p_) ? p_.topRow(y) : rows_.top(y); }

    const PictureView& p_;
    std::size_t rowBytes_;
    PngFilter filter_;
    RgbRows rows_;
    PngRowFilter rowFilter_;
};

struct Stripe {
    int firstRow = 0;
    int rows = 0;
    int sampleFirstRow = 0;  // the rows its filter is chosen on: its own or its share's
    int sampleRows = 0;
    std::size_t filteredAt = 0;  // offset in the filtered picture
    std::size_t filteredBytes = 0;
    std::size_t compressedAt = 0;  // offset of its room in the compressed buffer
    std::size_t compressedBytes = 0;
    std::uint32_t adler = 1;
};

// The filter whose sample rows (bands spread over the stripe's share) compress smallest at a
// cheap level.
PngFilter chooseFilter(const PictureView& p, std::size_t rowBytes, const Stripe& s, const PngWorkspace::Slot& slot) {
    const int bands = sampleBandsOf(s.sampleRows);
    const int bandRows = std::min(SampleBandRows, s.sampleRows);
    const auto sample = [&](PngFilter f) {
        RowFiltering filtering(p, rowBytes, f);
        std::uint8_t* out = slot.trial;
        for (int b = 0; b < bands; ++b) {
            const int first = s.sampleFirstRow + (s.sampleRows - bandRows) * (2 * b + 1) / (2 * bands);
            filtering.run(first, bandRows, out);
            out += static_cast<std::size_t>(bandRows) * (rowBytes + 1);
        }
        return static_cast<std::size_t>(out - slot.trial);
    };
    const auto compressed = [&](std::size_t bytes) {
        const std::size_t size = libdeflate_deflate_compress(slot.trialCompressor, slot.trial, bytes,
                                                             slot.trialCompressed, slot.trialCompressedCapacity);
        return size != 0 ? size : SIZE_MAX;
    };
    const std::size_t noneSize = compressed(sample(PngFilter::None));
    PngFilter predictor = Predictors[0];
    std::size_t predictorCost = SIZE_MAX;
    for (const PngFilter f : Predictors) {
        const std::size_t cost = PngFilterCost(slot.trial, sample(f));
        if (cost < predictorCost) {
            predictor = f;
            predictorCost = cost;
        }
    }
    return compressed(sample(predictor)) < noneSize ? predictor : PngFilter::None;
}

std::vector<Stripe> planStripes(const PictureView& p, std::size_t rowBytes, int stripes, int perShare) {
    std::vector<Stripe> plan(static_cast<std::size_t>(stripes));
    const auto firstRowOf = [&](int k) { return static_cast<int>(static_cast<std::int64_t>(p.height) * k / stripes); };
    std::size_t compressedAt = 2;  // the zlib header goes first
    for (int k = 0; k < stripes; ++k) {
        Stripe& s = plan[static_cast<std::size_t>(k)];
        s.firstRow = firstRowOf(k);
        s.rows = firstRowOf(k + 1) - s.firstRow;
        const int shareStart = k / perShare * perShare;
        s.sampleFirstRow = firstRowOf(shareStart);
        s.sampleRows = firstRowOf(std::min(stripes, shareStart + perShare)) - s.sampleFirstRow;
        s.filteredAt = static_cast<std::size_t>(s.firstRow) * (rowBytes + 1);
        s.filteredBytes = static_cast<std::size_t>(s.rows) * (rowBytes + 1);
        s.compressedAt = compressedAt;
        compressedAt += libdeflate_deflate_compress_bound(nullptr, s.filteredBytes);
    }
    return plan;
}

// `pool` none: one stripe on the caller's thread alone.
void writeImageData(std::ostream& out, const PictureView& p, int zlibLevel, int stripes, PngWorkspace& work,
                    PngStripePool* pool) {
    const std::size_t rowBytes = rowBytesOf(p);
    const auto height = static_cast<std::size_t>(p.height);
    // Room for the compression bound on top must stay addressable on a 32-bit system too.
    if (rowBytes + 1 > std::numeric_limits<std::size_t>::max() / 4 / height) throw SaveError("picture too large");
    const std::size_t filteredBytes = (rowBytes + 1) * height;

    const int level = DeflateLevelForZlibLevel(zlibLevel);
    const unsigned width = pool != nullptr ? pool->width() : 1;
    int perShare = 1;
    if (pool == nullptr) {
        stripes = 1;
    } else if (stripes <= 0) {
        // At the near-optimal levels each thread's share is cut in two stripes, handed out as
        // threads come free: a share that compresses slowly (dense text beside an empty
        // desktop) no longer holds the save up alone.
        perShare = level >= NearOptimalLevel && width > 1 ? 2 : 1;
        stripes = static_cast<int>(
            std::min<std::size_t>(width * perShare, std::max<std::size_t>(1, filteredBytes / MinStripeBytes)));
    }
    stripes = std::clamp(stripes, 1, std::min(MaxStripes, p.height));
    std::vector<Stripe> plan = planStripes(p, rowBytes, stripes, perShare);
    const unsigned slots = std::min<unsigned>(width, static_cast<unsigned>(stripes));

    PngWorkspace::Size size;
    size.filteredBytes = filteredBytes;
    size.compressedBytes =
        plan.back().compressedAt + libdeflate_deflate_compress_bound(nullptr, plan.back().filteredBytes) + 4;
    size.slots = slots;
    for (const Stripe& s : plan) {
        size.trialBytes =
            std::max(size.trialBytes, static_cast<std::size_t>(sampleRowsOf(s.sampleRows)) * (rowBytes + 1));
    }
    size.deflateLevel = level;
    size.trialLevel = level >= NearOptimalLevel ? NearOptimalTrialLevel : std::min(level, TrialDeflateLevel);
    work.prepare(size, PngWorkspace::Clock::now());

    const auto job = [&](std::size_t k, unsigned slotIndex) {
        Stripe& s = plan[k];
        const PngWorkspace::Slot slot = work.slot(slotIndex);
        const PngFilter filter = chooseFilter(p, rowBytes, s, slot);
        std::uint8_t* const filtered = work.filtered() + s.filteredAt;
        RowFiltering(p, rowBytes, filter).run(s.firstRow, s.rows, filtered);
        s.adler = libdeflate_adler32(1, filtered, s.filteredBytes);
        const bool last = k + 1 == plan.size();
        std::uint8_t* const target = work.compressed() + s.compressedAt;
        const std::size_t room = libdeflate_deflate_compress_bound(nullptr, s.filteredBytes);
        s.compressedBytes =
            last ? libdeflate_deflate_compress(slot.compressor, filtered, s.filteredBytes, target, room)
                 : libdeflate_deflate_compress_nonfinal(slot.compressor, filtered, s.filteredBytes, target, room);
        if (s.compressedBytes == 0) throw SaveError("compression failed");  // cannot happen within the bound
    };
    if (slots > 1)
        pool->run(plan.size(), job);
    else
        for (std::size_t k = 0; k < plan.size(); ++k) job(k, 0);

    // One zlib stream: the header, the stripes moved together, the Adler-32 of all the rows.
    std::uint8_t* const stream = work.compressed();
    const auto header = ZlibHeader(level);
    std::memcpy(stream, header.data(), header.size());
    std::size_t end = header.size();
    std::uint32_t adler = 1;
    for (const Stripe& s : plan) {
        std::memmove(stream + end, stream + s.compressedAt, s.compressedBytes);
        end += s.compressedBytes;
        adler = Adler32Combine(adler, s.adler, s.filteredBytes);
    }
    putBe32(stream + end, adler);
    end += 4;
    for (std::size_t at = 0; at < end; at += MaxIdatBytes) {
        writeChunk(out, "IDAT", Bytes(stream + at, std::min(MaxIdatBytes, end - at)));
        CheckWritten(out);
    }
}

}  // namespace

int DeflateLevelForZlibLevel(int zlibLevel) {
    // zlib level:                      0  1  2  3  4  5  6   7   8   9
    static constexpr int DeflateLevel[] = {0, 2, 2, 4, 4, 6, 9, 10, 10, 10};
    return DeflateLevel[std::clamp(zlibLevel, 0, 9)];
}

namespace {

void writePng(std::ostream& out, const PictureView& picture, int zlibLevel, int stripes, PngWorkspace& work,
              PngStripePool* pool) {
    RequireEncodable(picture);
    if (zlibLevel < 0 || zlibLevel > 9) throw SaveError("zlib level out of range");
    writeHeader(out, picture);
    if (indexed(picture)) writePalette(out, picture);
    writeImageData(out, picture, zlibLevel, stripes, work, pool);
    writeChunk(out, "IEND", {});
    CheckWritten(out);
}

}  // namespace

void WritePngStreamInStripes(std::ostream& out, const PictureView& picture, int zlibLevel, int stripes) {
    writePng(out, picture, zlibLevel, stripes, SharedPngWorkspace(), &SharedPngStripePool());
}

void WritePngStreamInWorkspace(std::ostream& out, const PictureView& picture, int zlibLevel, PngWorkspace& work) {
    writePng(out, picture, zlibLevel, 1, work, nullptr);
}

void WritePngStream(std::ostream& out, const PictureView& picture, int zlibLevel) {
    WritePngStreamInStripes(out, picture, zlibLevel, 0);
}

void WritePngFile(const std::filesystem::path& path, const PictureView& picture, int zlibLevel) {
    RequireEncodable(picture);  // before the file exists
    WriteOutputFile(path, [&](std::ostream& out) { WritePngStream(out, picture, zlibLevel); });
}

}  // namespace pixmerle
