/*
 * Checks the TIFF writer's output byte by byte and through independent readers. TiffBytes writes a
 * picture into memory, and the layout tests compare the offsets and directory entries found there
 * with fixed numbers. The depth tests write a real file instead and have it read back by outside
 * tools, pixel by pixel. The expected numbers follow three layouts: plain 1-bit rows, 4 and 8 bits
 * with a colour map, and RGB samples from 16 bits up. The last tests cover an existing longer
 * file, an empty picture and sides that do not fit a 16-bit field.
 */
#include "output/tiff/tiff_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "output/save_error.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;

// Goes through a string stream, so no file is needed. The braces take the iterator pair as a
// range, and each char becomes an unsigned byte, which the comparisons with values above 127 rely
// on.
std::vector<std::uint8_t> TiffBytes(const PictureView& view) {
    std::ostringstream out;
    WriteTiffStream(out, view);
    const std::string s = out.str();
    return {s.begin(), s.end()};
}

// The fields pixels, xResolution, software and ifd are byte offsets from the start of the file.
// The vertical resolution has no field because it follows the horizontal one by 8 bytes.
// writtenWidth may be less than width: 103 pixels at 4 bits are written as 100.
struct Layout {
    int width, height, bits;
    std::uint32_t writtenWidth, pixels, xResolution, software, ifd, size, entries;
};

class TiffWorkedExample : public ::testing::TestWithParam<Layout> {};

TEST_P(TiffWorkedExample, PutsEveryPartAtItsOffset) {
    const Layout l = GetParam();
    const auto file = TiffBytes(MakePicture(l.width, l.height, l.bits).view);
    // A wrong size ends the test here, before the reads below use offsets that may lie outside the
    // file.
    ASSERT_EQ(file.size(), l.size);
    // The length is given because the literal holds a zero byte, at which the string would
    // otherwise end.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), std::string("II*\0", 4));
    EXPECT_EQ(Le32(file, 4), l.ifd);
    EXPECT_EQ(Le16(file, l.ifd), l.entries);
    // A directory is a 2-byte count, 12 bytes per entry and a 4-byte link to the next one; the
    // link is zero because the file holds a single picture.
    EXPECT_EQ(l.ifd + 2 + 12 * l.entries + 4, l.size);  // nothing after the IFD
    EXPECT_EQ(Le32(file, l.size - 4), 0U);
    std::uint32_t previousTag = 0;
    for (std::uint32_t i = 0; i < l.entries; ++i) {
        const std::size_t e = l.ifd + 2 + 12 * i;
        const std::uint32_t tag = Le16(file, e);
        // TIFF requires entries in ascending tag order. Starting from 0 lets the first entry pass,
        // and the strict comparison also catches a duplicate.
        EXPECT_GT(tag, previousTag);
        previousTag = tag;
        // Reading 32 bits also works for a 16-bit value: in little-endian order it fills the low
        // two bytes, and the upper two must then be zero.
        const std::uint32_t value = Le32(file, e + 8);
        switch (tag) {
            case 256: EXPECT_EQ(value, l.writtenWidth); break;
            case 273: EXPECT_EQ(value, l.pixels); break;
            case 282: EXPECT_EQ(value, l.xResolution); break;
            case 283: EXPECT_EQ(value, l.xResolution + 8); break;
            case 305: EXPECT_EQ(value, l.software); break;
            default: break;
        }
    }
    // Each resolution is a fraction of two 32-bit numbers, 877/10 or 87.7 dots per inch.
    for (const std::uint32_t at : {l.xResolution, l.xResolution + 8}) {
        EXPECT_EQ(Le32(file, at), 877U);
        EXPECT_EQ(Le32(file, at + 4), 10U);
    }
    EXPECT_EQ(std::string(file.begin() + l.software, file.begin() + l.software + 10), "Tevak soft");
}

// Traced for 800x600 at 8 bits: the colour map starts at 8 and takes 3 * 256 * 2 = 1536 bytes, so
// the resolutions are at 1544, the text at 1560 and the pixels at 1570. After 480000 pixel bytes
// comes the directory at 481570, whose 2 + 12 * 15 + 4 = 186 bytes end the file at 481756. At 1
// bit the pixels come first, directly after the 8-byte header.
INSTANTIATE_TEST_SUITE_P(
    Examples, TiffWorkedExample,
    ::testing::Values(Layout{1024, 768, 32, 1024, 40, 8, 30, 2359336, 2359522, 15},
                      Layout{800, 600, 8, 800, 1570, 1544, 1560, 481570, 481756, 15},
                      Layout{103, 10, 4, 100, 130, 104, 120, 630, 816, 15},
                      Layout{10, 2, 1, 10, 8, 12, 28, 38, 212, 14},
                      Layout{5, 3, 8, 5, 1570, 1544, 1560, 1585, 1771, 15},  // odd IFD offset
                      Layout{7, 3, 16, 7, 40, 8, 30, 103, 289, 15},          // 16 bits: RGB layout
                      // 4 bits under 4 pixels wide: rows of 0 bytes (W' = 0), nothing divided by them.
                      Layout{1, 5, 4, 0, 130, 104, 120, 130, 316, 15}, Layout{2, 1, 4, 0, 130, 104, 120, 130, 316, 15},
                      Layout{3, 4, 4, 0, 130, 104, 120, 130, 316, 15}),
    [](const auto& info) {
        // gtest needs a unique name without spaces or punctuation for each case, here for example
        // 103x10x4.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "x" +
               std::to_string(info.param.bits);
    });

using Entry = std::array<std::uint32_t, 4>;  // tag, type, count, value

// Finds the directory through the header and compares every field of each entry, in order. The
// assertion on the count leaves only this helper, so the caller goes on with its next picture.
void ExpectEntries(const std::vector<std::uint8_t>& file, const std::vector<Entry>& expected) {
    const std::uint32_t ifd = Le32(file, 4);
    ASSERT_EQ(Le16(file, ifd), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::size_t e = ifd + 2 + 12 * i;
        const Entry actual{Le16(file, e), Le16(file, e + 2), Le32(file, e + 4), Le32(file, e + 8)};
        EXPECT_EQ(actual, expected[i]) << "entry " << i;
    }
}

TEST(TiffWriter, IfdOfEachLayoutIsExact) {
    // Ten 1-bit pixels take 2 bytes, so two rows give a strip of 4 bytes at 8, and the resolution
    // follows at 12.
    ExpectEntries(TiffBytes(MakePicture(10, 2, 1).view), {{254, 4, 1, 0},
                                                          {256, 3, 1, 10},
                                                          {257, 3, 1, 2},
                                                          {258, 3, 1, 1},
                                                          {259, 3, 1, 1},
                                                          {262, 3, 1, 1},
                                                          {273, 4, 1, 8},
                                                          {277, 3, 1, 1},
                                                          {278, 4, 1, 2},
                                                          {279, 4, 1, 4},
                                                          {282, 5, 1, 12},
                                                          {283, 5, 1, 20},
                                                          {296, 3, 1, 2},
                                                          {305, 2, 10, 28}});
    // Tag 320 is the colour map: 768 values, 256 for each of three channels, at offset 8.
    ExpectEntries(TiffBytes(MakePicture(800, 600, 8).view), {{254, 4, 1, 0},
                                                             {256, 3, 1, 800},
                                                             {257, 3, 1, 600},
                                                             {258, 3, 1, 8},
                                                             {259, 3, 1, 1},
                                                             {262, 3, 1, 3},
                                                             {273, 4, 1, 1570},
                                                             {277, 3, 1, 1},
                                                             {278, 4, 1, 600},
                                                             {279, 4, 1, 480000},
                                                             {282, 5, 1, 1544},
                                                             {283, 5, 1, 1552},
                                                             {296, 3, 1, 2},
                                                             {305, 2, 10, 1560},
                                                             {320, 3, 768, 8}});
    // Three 16-bit sample sizes do not fit the entry's 4-byte value field, so tag 258 holds their
    // offset, 24. The fourth source byte is not written: 1024 * 768 * 3 = 2359296.
    ExpectEntries(TiffBytes(MakePicture(1024, 768, 32).view), {{254, 4, 1, 0},
                                                               {256, 3, 1, 1024},
                                                               {257, 3, 1, 768},
                                                               {258, 3, 3, 24},
                                                               {259, 3, 1, 1},
                                                               {262, 3, 1, 2},
                                                               {273, 4, 1, 40},
                                                               {277, 3, 1, 3},
                                                               {278, 4, 1, 768},
                                                               {279, 4, 1, 2359296},
                                                               {282, 5, 1, 8},
                                                               {283, 5, 1, 16},
                                                               {284, 3, 1, 1},
                                                               {296, 3, 1, 2},
                                                               {305, 2, 10, 30}});
}

TEST(TiffWriter, ColourMapAndBitsPerSampleValues) {
    TestPicture pic = MakePicture(800, 600, 8);
    // Palette entries hold blue first, while the file's map holds all reds, then all greens, then
    // all blues, 512 bytes each. An 8-bit level moves to the high byte, so 255 becomes 0xFF00 =
    // 65280.
    pic.palette[0] = {255, 255, 255, 0};  // white
    pic.palette[1] = {0x12, 0x34, 0x56, 0};
    const auto file = TiffBytes(pic.view);
    for (const std::uint32_t channel : {0U, 1U, 2U}) EXPECT_EQ(Le16(file, 8 + 512 * channel), 65280U);
    EXPECT_EQ(Le16(file, 8 + 2), 0x5600U);         // red of entry 1
    EXPECT_EQ(Le16(file, 8 + 512 + 2), 0x3400U);   // green
    EXPECT_EQ(Le16(file, 8 + 1024 + 2), 0x1200U);  // blue
    const auto rgb = TiffBytes(MakePicture(3, 3, 24).view);
    for (const std::size_t at : {24U, 26U, 28U}) EXPECT_EQ(Le16(rgb, at), 8U);
}

class TiffWriterDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(TiffWriterDepth, IndependentReadersSeeTheSourcePixels) {
    const DepthCase depth = GetParam();
    const TestPicture pic = MakePicture(37, 13, depth.bits, depth.masks565);
    ScratchDir dir;
    const auto path = dir / "a.tif";
    WriteTiffFile(path, pic.view);
    EXPECT_EQ(RunTool("tiffinfo -D '" + path.string() + "'", dir / "tiffinfo.log"), 0);
    // The one remark libtiff has is about the ten-byte Software text without its zero,
    // which the format keeps on purpose.
    std::string info;
    std::istringstream lines(ReadText(dir / "tiffinfo.log"));
    // The expected remark is dropped before the search, because it would itself count as a
    // warning.
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"Software\" does not end in null byte") == std::string::npos) info += line + "\n";
    EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
    EXPECT_EQ(info.find("Error"), std::string::npos) << info;

    const Decoded d = DecodeWithPil(path);
    EXPECT_EQ(d.format, "TIFF");
    const int width = depth.bits == 4 ? 36 : 37;  // 4-bit rows are cut to a multiple of 4 pixels
    ASSERT_EQ(d.width, width);
    ASSERT_EQ(d.height, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < width; ++x) {
            // The decoded picture is packed RGB from the top row down, three bytes a pixel. Its
            // rows have the written width, so using 37 at 4 bits would shift every row after the
            // first.
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            const RgbSample got{d.rgb[at], d.rgb[at + 1], d.rgb[at + 2]};
            ASSERT_EQ(got, pic.At(x, y)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(AllDepths, TiffWriterDepth, ::testing::ValuesIn(AllDepths()),
                         [](const auto& info) { return DepthName(info.param); });

// The old file is far longer than the new one, so leftover bytes would show up in the comparison.
TEST(TiffWriter, FileIsTruncatedAndStreamBytesMatch) {
    const TestPicture pic = MakePicture(9, 5, 24);
    ScratchDir dir;
    const auto path = dir / "a.tif";
    std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
    WriteTiffFile(path, pic.view);
    EXPECT_TRUE(ReadBytes(path) == TiffBytes(pic.view));
}

// An empty view gives a file of zero bytes, without even a header.
TEST(TiffWriter, EmptyPictureGivesAnEmptyFileWithoutError) {
    ScratchDir dir;
    EXPECT_NO_THROW(WriteTiffFile(dir / "a.tif", PictureView{}));
    EXPECT_TRUE(std::filesystem::exists(dir / "a.tif"));
    EXPECT_EQ(std::filesystem::file_size(dir / "a.tif"), 0U);
}

TEST(TiffWriter, SidesBeyondShortRangeAreRefused) {
    ScratchDir dir;
    // Width and height are stored as 16-bit values, so 65535 is the largest side; 65536 would wrap
    // to 0. Each side is tried alone.
    for (const auto& [w, h] : {std::pair{65536, 1}, std::pair{1, 65536}}) {
        TestPicture pic = MakePicture(1, 1, 8);
        pic.view.width = w;  // the writer must refuse before reading any row
        pic.view.height = h;
        EXPECT_THROW(WriteTiffFile(dir / "big.tif", pic.view), SaveError);
        EXPECT_FALSE(std::filesystem::exists(dir / "big.tif"));
    }
    EXPECT_NO_THROW(TiffBytes(MakePicture(65535, 1, 1).view));
}

}  // namespace
}  // namespace pixmerle
