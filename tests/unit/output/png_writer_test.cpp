/*
 * Writes generated pictures as PNG and takes the files apart again. CheckStructure walks the
 * chunks, verifies their CRCs and inflates the joined IDAT data, while ExpectDecodesExactly has
 * pngcheck and PIL read the same file and compares the pixels. Most writer tests run both, since
 * one covers the layout and the other the picture. The remaining tests cover the memory kept
 * between saves, which SharedPngWorkspace holds across tests in the process, so tests that depend
 * on its state release it first.
 */
#include "output/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "output/png_workspace.h"
#include "output/save_error.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;

// Length and CRC are not kept, because Chunks has checked them by the time it stores one.
struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Splits a PNG into its chunks, checking the signature and every CRC on the way.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& file) {
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    // A chunk is its data plus 12 bytes: 4 of length, 4 of type and 4 of CRC.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = Be32(file, at);
        const auto* type = file.data() + at + 4;
        const auto* data = type + 4;
        EXPECT_LE(at + 12 + length, file.size());
        // The CRC covers the type and the data but not the length field, hence 4 + length bytes
        // starting at the type.
        EXPECT_EQ(Be32(file, at + 8 + length), crc32(0L, type, 4 + length)) << "CRC at " << at;
        chunks.push_back({std::string(type, type + 4), std::vector<std::uint8_t>(data, data + length)});
        at += 12 + length;
    }
    // Fewer than 12 stray bytes at the end would stop the loop early, and show up here.
    EXPECT_EQ(at, file.size());
    return chunks;
}

std::vector<std::uint8_t> Inflate(const std::vector<Chunk>& chunks, std::size_t expectedSize) {
    std::vector<std::uint8_t> stream;
    for (const auto& c : chunks)
        if (c.type == "IDAT") stream.insert(stream.end(), c.data.begin(), c.data.end());
    // One byte more than expected, so that a stream that is one byte too long shows in the
    // returned size; a longer one still makes uncompress fail.
    std::vector<std::uint8_t> raw(expectedSize + 1);
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, stream.data(), stream.size()), Z_OK);
    raw.resize(size);
    return raw;
}

// Checks the chunk layout and the filtered rows; returns the IDAT chunk count.
std::size_t CheckStructure(const std::vector<std::uint8_t>& file, const TestPicture& pic) {
    // `at` moves through the chunks in the one order accepted here: IHDR, PLTE for indexed
    // pictures only, a run of IDAT, then IEND as the last chunk.
    const auto chunks = Chunks(file);
    const bool indexed = pic.view.bitsPerPixel <= 8;
    std::size_t at = 0;
    EXPECT_EQ(chunks.at(at).type, "IHDR");
    const auto& ihdr = chunks.at(at++).data;
    EXPECT_EQ(ihdr.size(), 13U);
    EXPECT_EQ(Be32(ihdr, 0), static_cast<std::uint32_t>(pic.view.width));
    EXPECT_EQ(Be32(ihdr, 4), static_cast<std::uint32_t>(pic.view.height));
    // Indexed pictures keep their own depth with colour type 3. Deeper ones, 16-bit included,
    // become 8 bits a sample with colour type 2.
    EXPECT_EQ(ihdr[8], indexed ? pic.view.bitsPerPixel : 8);
    EXPECT_EQ(ihdr[9], indexed ? 3 : 2);
    EXPECT_EQ(ihdr[10] | ihdr[11] | ihdr[12], 0);  // deflate, adaptive filtering, no interlace
    if (indexed) {
        EXPECT_EQ(chunks.at(at).type, "PLTE");
        // Three bytes for each possible index, used or not: 6 at 1 bit, 48 at 4 bits, 768 at 8
        // bits.
        EXPECT_EQ(chunks.at(at++).data.size(), 3U << pic.view.bitsPerPixel);
    }
    std::size_t idats = 0;
    while (at < chunks.size() && chunks[at].type == "IDAT") {
        // The PNG format allows far longer chunks; this bound is the writer's own.
        EXPECT_LE(chunks[at++].data.size(), 65535U);
        ++idats;
    }
    EXPECT_GE(idats, 1U);
    EXPECT_EQ(chunks.at(at).type, "IEND");
    EXPECT_EQ(at + 1, chunks.size());

    // Indexed rows round up to whole bytes: 37 pixels at 4 bits are 148 bits, so 19 bytes. Each
    // row in the stream has one filter byte in front, hence the + 1 below.
    const std::size_t rowBytes = indexed ? (pic.view.width * pic.view.bitsPerPixel + 7) / 8 : pic.view.width * 3U;
    const auto raw = Inflate(chunks, pic.view.height * (rowBytes + 1));
    EXPECT_EQ(raw.size(), pic.view.height * (rowBytes + 1));
    for (std::size_t y = 0; y * (rowBytes + 1) < raw.size(); ++y) {
        const int filter = raw[y * (rowBytes + 1)];
        // PNG defines filter types 0 to 4 only.
        EXPECT_LE(filter, 4) << "row " << y << " uses filter " << filter;
    }
    return idats;
}

void ExpectDecodesExactly(const std::filesystem::path& file, const TestPicture& pic) {
    ScratchDir logs;
    EXPECT_EQ(RunTool("pngcheck -q '" + file.string() + "'", logs / "pngcheck.log"), 0)
        << ReadText(logs / "pngcheck.log");
    const Decoded d = DecodeWithPil(file);
    EXPECT_EQ(d.format, "PNG");
    // Mode P shows that an indexed picture was stored with its palette and not widened to RGB.
    EXPECT_EQ(d.mode, pic.view.bitsPerPixel <= 8 ? "P" : "RGB");  // no alpha channel
    EXPECT_EQ(d.width, pic.view.width);
    EXPECT_EQ(d.height, pic.view.height);
    EXPECT_TRUE(d.rgb == pic.TopDownRgb());
}

class PngWriterDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(PngWriterDepth, WritesValidFileThatDecodesToTheSourcePixels) {
    const DepthCase depth = GetParam();
    // 37 pixels do not fill whole bytes at 1 or 4 bits a pixel, so rows of those depths end inside
    // a byte.
    const TestPicture pic = MakePicture(37, 23, depth.bits, depth.masks565);
    ScratchDir dir;
    WritePngFile(dir / "a.png", pic.view, 3);
    CheckStructure(ReadBytes(dir / "a.png"), pic);
    ExpectDecodesExactly(dir / "a.png", pic);
}

INSTANTIATE_TEST_SUITE_P(AllDepths, PngWriterDepth, ::testing::ValuesIn(AllDepths()),
                         [](const auto& info) { return DepthName(info.param); });

TEST(PngWriter, EveryLevelSplitsIdatAndKeepsPixels) {
    // 300 x 120 of mostly noise: well over one IDAT chunk even when compressed.
    const TestPicture pic = MakePicture(300, 120, 24);
    ScratchDir dir;
    struct Case {
        int level;
        int zlibLevelFlag;  // FLEVEL of the zlib header
    };
    std::vector<std::uintmax_t> sizes;
    // The second number need not differ between levels: 1 and 3 both carry flag 1.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{9, 3}}) {
        SCOPED_TRACE(c.level);
        const auto path = dir / ("l" + std::to_string(c.level) + ".png");
        WritePngFile(path, pic.view, c.level);
        const auto file = ReadBytes(path);
        EXPECT_GE(CheckStructure(file, pic), 2U);
        const auto chunks = Chunks(file);
        const auto idat = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& k) { return k.type == "IDAT"; });
        // The first IDAT starts the zlib stream, so its second byte is the header's flag byte,
        // with FLEVEL in the top two bits.
        EXPECT_EQ(idat->data.at(1) >> 6, c.zlibLevelFlag);
        ExpectDecodesExactly(path, pic);
        sizes.push_back(file.size());
    }
    // The samples alone are 108,000 bytes; stored data adds filter bytes and headers, so the file
    // must be larger.
    EXPECT_GT(sizes[0], 300U * 120U * 3U);  // level 0 stores
    // Level 9 may not lose to 3 or to 1. Levels 1 and 3 are not compared with each other.
    EXPECT_LE(sizes[3], sizes[2]);
    EXPECT_LE(sizes[3], sizes[1]);
}

TEST(PngWriter, EdgeSizesAndABurstOfDifferentSizesKeepTheirPixels) {
    // The kept workspace serves each save: a smaller picture after a larger one must not
    // carry its rows, a larger one must get room, and every size must round-trip.
    struct Case {
        int width, height, bits;
    };
    const Case cases[] = {{1, 40, 24},   {1, 40, 1}, {57, 1, 32}, {3000, 2000, 32},
                          {640, 480, 8}, {5, 5, 24}, {64, 3, 4},  {700, 500, 16}};
    // Starts from nothing, so the first save has to obtain the memory itself and held() at the end
    // reflects this burst.
    SharedPngWorkspace().release();
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bits));
        const TestPicture pic = MakePicture(c.width, c.height, c.bits);
        // One name for all sizes: if a shorter file left the end of a longer one behind, the chunk
        // walk would not finish at the file's size.
        const auto path = dir / "burst.png";
        WritePngFile(path, pic.view, 3);
        CheckStructure(ReadBytes(path), pic);
        ExpectDecodesExactly(path, pic);
    }
    EXPECT_TRUE(SharedPngWorkspace().held());
}

// At the top of the slider a picture large enough is cut in two stripes per thread, each pair
// sharing the filter chosen over both: still one stream that keeps every pixel.
TEST(PngWriter, ALargePictureAtTheTopOfTheSliderKeepsItsPixels) {
    const TestPicture pic = MakePicture(1100, 330, 32, false, true);
    ScratchDir dir;
    WritePngFile(dir / "top.png", pic.view, 9);
    CheckStructure(ReadBytes(dir / "top.png"), pic);
    ExpectDecodesExactly(dir / "top.png", pic);
}

// A PNG made beside the saves (the clipboard's) works in its own workspace alone, in one
// stripe on the caller's thread: the saves' workspace stays untouched, and the file is the one
// the striped writer makes in one stripe.
TEST(PngWriter, AFileInItsOwnWorkspaceIsOneStripeAndLeavesTheSavesWorkspaceAlone) {
    struct Case {
        int width, height, bits, level;
    };
    const Case cases[] = {{800, 600, 32, 1}, {640, 480, 8, 3}, {64, 3, 4, 1}, {1, 40, 24, 9}};
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bits));
        const TestPicture pic = MakePicture(c.width, c.height, c.bits);
        // Emptied in each round, so that held() still being false after the write shows the write
        // never prepared it.
        SharedPngWorkspace().release();
        PngWorkspace own;
        std::ostringstream alone(std::ios::binary);
        WritePngStreamInWorkspace(alone, pic.view, c.level, own);
        EXPECT_FALSE(SharedPngWorkspace().held());
        EXPECT_TRUE(own.held());
        // Slots count from 0, so this is the second one.
        EXPECT_EQ(own.slot(1).compressor, nullptr);  // one thread's room: no helper took part

        std::ostringstream striped(std::ios::binary);
        WritePngStreamInStripes(striped, pic.view, c.level, 1);
        const std::string file = alone.str();
        EXPECT_TRUE(file == striped.str());
        const auto path = dir / "alone.png";
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before ReadBytes opens it.
        std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
        CheckStructure(ReadBytes(path), pic);
        ExpectDecodesExactly(path, pic);
    }
}

TEST(PngWriter, SliderLevelsMapToLibdeflateLevels) {
    EXPECT_EQ(DeflateLevelForZlibLevel(0), 0);  // stored stays stored
    int previous = 0;
    for (int level = 1; level <= 9; ++level) {
        // Equal neighbours are allowed, so two slider steps may share a level. Level 1 is compared
        // with 0 here, which is why it needs the strict check after the loop.
        EXPECT_GE(DeflateLevelForZlibLevel(level), previous) << level;  // never less compression
        previous = DeflateLevelForZlibLevel(level);
    }
    EXPECT_GT(DeflateLevelForZlibLevel(1), 0);
    // `previous` now holds the level for 9, and 12 is the highest level libdeflate has.
    EXPECT_LE(previous, 12);
}

// Derives the other sizes from one number: 1000 bytes ask for 1100 compressed and 100 for trials,
// the figures the capacity checks below rely on.
PngWorkspace::Size WorkspaceSize(std::size_t bytes, unsigned slots) {
    PngWorkspace::Size size;
    size.filteredBytes = bytes;
    size.compressedBytes = bytes + 100;
    size.slots = slots;
    size.trialBytes = bytes / 10;
    size.deflateLevel = 4;
    return size;
}

TEST(PngWorkspace, KeptForABurstAndGivenBackAfterTenIdleSeconds) {
    PngWorkspace w;
    // Times are handed to the workspace by the caller, so ten idle seconds pass here without
    // waiting.
    const auto t0 = PngWorkspace::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_FALSE(w.held());
    w.prepare(WorkspaceSize(1000, 2), t0);
    ASSERT_TRUE(w.held());
    std::uint8_t* const filtered = w.filtered();
    std::uint8_t* const compressed = w.compressed();
    EXPECT_GE(w.compressedCapacity(), 1100U);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_NE(w.slot(i).compressor, nullptr);
        EXPECT_NE(w.slot(i).trial, nullptr);
        EXPECT_GE(w.slot(i).trialCompressedCapacity, 100U);
    }
    // A slot beyond those asked for can still be read and is empty.
    EXPECT_EQ(w.slot(2).compressor, nullptr);
    // This second save also restarts the idle count: from second 5, second 14 is 9 s idle and
    // second 15 is exactly 10, which is already enough to release.
    w.prepare(WorkspaceSize(800, 2), t0 + std::chrono::seconds(5));  // smaller: the same memory
    EXPECT_EQ(w.filtered(), filtered);
    EXPECT_EQ(w.compressed(), compressed);
    w.releaseIfIdle(t0 + std::chrono::seconds(14));  // 9 s after the last save
    EXPECT_TRUE(w.held());
    w.releaseIfIdle(t0 + std::chrono::seconds(15));
    EXPECT_FALSE(w.held());
    EXPECT_EQ(w.filtered(), nullptr);
    EXPECT_EQ(w.slot(0).compressor, nullptr);
    EXPECT_EQ(w.slot(1).trial, nullptr);
}

TEST(PngWorkspace, MemoryThatCannotBeHadIsASaveFailureHoldingNothing) {
    PngWorkspace w;
    // Succeeds first, so that the failure below has memory to give up; a failed prepare must not
    // leave the old buffers held.
    w.prepare(WorkspaceSize(1000, 1), {});
    // A quarter of the range leaves room for the 100 bytes WorkspaceSize adds, so the request
    // stays huge instead of wrapping round to a small one.
    EXPECT_THROW(w.prepare(WorkspaceSize(std::numeric_limits<std::size_t>::max() / 4, 1), {}), SaveError);
    EXPECT_FALSE(w.held());
    EXPECT_EQ(w.filtered(), nullptr);
    EXPECT_EQ(w.compressed(), nullptr);
    EXPECT_EQ(w.slot(0).compressor, nullptr);
    // The byte count is modest here, so the slot count alone is the reason to refuse.
    EXPECT_THROW(w.prepare(WorkspaceSize(1000, PngWorkspace::MaxSlots + 1), {}), SaveError);
}

TEST(PngWriter, RefusesWhatItCannotEncode) {
    const TestPicture pic = MakePicture(4, 4, 24);
    std::ostringstream out;
    // Each call has one thing wrong: an empty view at a valid level, then a valid picture at a
    // level past 9.
    EXPECT_THROW(WritePngStream(out, PictureView{}, 3), SaveError);
    EXPECT_THROW(WritePngStream(out, pic.view, 10), SaveError);
}

}  // namespace
}  // namespace pixmerle
