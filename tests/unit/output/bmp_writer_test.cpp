#include "output/bmp_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "output/save_error.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;

class BmpWriterDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BmpWriterDepth, KeepsDepthAndRowsAndDecodesToTheSourceColours) {
    const DepthCase depth = GetParam();
    const TestPicture pic = MakePicture(37, 11, depth.bits, depth.masks565);
    ScratchDir dir;
    WriteBmpFile(dir / "a.bmp", pic.view);

    const auto file = ReadBytes(dir / "a.bmp");
    ASSERT_GE(file.size(), 54U);
    EXPECT_EQ(Le32(file, 2), file.size());
    EXPECT_EQ(Le16(file, 28), static_cast<std::uint32_t>(depth.bits));
    EXPECT_EQ(Le32(file, 30), depth.masks565 ? 3U : 0U);  // BI_BITFIELDS : BI_RGB
    // The stored rows are the picture's own bytes, padding included.
    const std::uint32_t offBits = Le32(file, 10);
    ASSERT_EQ(file.size() - offBits, pic.bits.size());
    EXPECT_TRUE(std::equal(pic.bits.begin(), pic.bits.end(), file.begin() + offBits));

    const Decoded d = DecodeWithPil(dir / "a.bmp");
    EXPECT_EQ(d.format, "BMP");
    ASSERT_EQ(d.width, 37);
    ASSERT_EQ(d.height, 11);
    const auto expected = pic.TopDownRgb();
    ASSERT_EQ(d.rgb.size(), expected.size());
    // PIL widens 5- and 6-bit channels by multiplying and truncating, we by bit replication:
    // a 16-bit channel may differ by one step of rounding, every other depth is exact.
    const int tolerance = depth.bits == 16 ? 1 : 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_LE(std::abs(d.rgb[i] - expected[i]), tolerance) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllDepths, BmpWriterDepth, ::testing::ValuesIn(AllDepths()),
                         [](const auto& info) { return DepthName(info.param); });

TEST(BmpWriter, IndexedFileCarriesTheFullColourTable) {
    const TestPicture pic = MakePicture(5, 3, 8);
    ScratchDir dir;
    WriteBmpFile(dir / "a.bmp", pic.view);
    const auto file = ReadBytes(dir / "a.bmp");
    EXPECT_EQ(Le32(file, 10), 14U + 40U + 256U * 4U);
    EXPECT_EQ(Le32(file, 46), 0U);  // biClrUsed 0: all 256
    EXPECT_EQ(file[54 + 4 * 7 + 2], pic.palette[7].red);
}

TEST(BmpWriter, EmptyPictureIsRefusedBeforeTheFileExists) {
    ScratchDir dir;
    EXPECT_THROW(WriteBmpFile(dir / "a.bmp", PictureView{}), SaveError);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bmp"));
}

}  // namespace
}  // namespace pixmerle
