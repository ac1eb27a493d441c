/*
 * Encodes generated pictures as JPEG and judges the bytes in two ways. Lossy output is decoded
 * with PIL and held to a tolerance against the source pixels, with the file's markers checked as
 * well. Where two inputs must mean the same to the encoder, the two encoded strings are compared
 * byte for byte, which needs no tolerance. The last test turns to failures, which must arrive as
 * SaveError and leave later encodes working.
 */
#include "output/jpeg_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "output/save_error.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;

// Scans raw byte pairs without parsing segments. Compressed scan data cannot imitate a frame
// marker, because JPEG follows a 0xFF there with a zero or a restart marker. Writing the bound as
// i + 1 < size keeps an empty file from underflowing.
bool HasMarker(const std::vector<std::uint8_t>& file, std::uint8_t marker) {
    for (std::size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == marker) return true;
    return false;
}

std::string Encode(const PictureView& view, int quality) {
    std::ostringstream out;
    WriteJpegStream(out, view, quality);
    return out.str();
}

// The same colours stored 24 or 32 bits deep.
TestPicture AsTrueColour(const TestPicture& source, int bits) {
    // MakePicture supplies the buffer and row layout; the loops then overwrite the colour bytes of
    // each pixel. At 32 bits the fourth byte keeps what MakePicture put there.
    TestPicture t = MakePicture(source.view.width, source.view.height, bits);
    for (int y = 0; y < t.view.height; ++y) {
        auto* row = const_cast<std::uint8_t*>(t.view.topRow(y));
        for (int x = 0; x < t.view.width; ++x) {
            const RgbSample c = source.At(x, y);
            auto* p = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
            // Samples come as red, green, blue, while the stored pixel is blue first, hence the
            // reversed indexes.
            p[0] = c[2];
            p[1] = c[1];
            p[2] = c[0];
        }
    }
    return t;
}

class JpegWriterDepth : public ::testing::TestWithParam<DepthCase> {};

// Tolerance at quality 100 on smooth pictures (chroma is still subsampled 2 x 2):
// every channel within 20 of the source, and the mean difference under 2.5
// (a swapped channel or a lost row would be off by far more).
TEST_P(JpegWriterDepth, WritesBaselineColourJfifCloseToTheSource) {
    const DepthCase depth = GetParam();
    const TestPicture pic = MakePicture(64, 48, depth.bits, depth.masks565, /*smooth=*/true);
    ScratchDir dir;
    WriteJpegFile(dir / "a.jpg", pic.view, 100);

    const auto file = ReadBytes(dir / "a.jpg");
    ASSERT_GT(file.size(), 20U);
    // The name follows the 2-byte start marker, the 2-byte APP0 marker and its 2-byte length. The
    // explicit 5 keeps the closing zero byte in the comparison.
    EXPECT_EQ(std::string(file.begin() + 6, file.begin() + 11), std::string("JFIF\0", 5));
    EXPECT_TRUE(HasMarker(file, 0xC0));   // baseline frame
    EXPECT_FALSE(HasMarker(file, 0xC2));  // not progressive

    const Decoded d = DecodeWithPil(dir / "a.jpg");
    EXPECT_EQ(d.format, "JPEG");
    EXPECT_EQ(d.mode, "RGB");
    EXPECT_FALSE(d.progressive);
    ASSERT_EQ(d.width, 64);
    ASSERT_EQ(d.height, 48);
    const auto expected = pic.TopDownRgb();
    // Must stop here on a mismatch, since the loop indexes both buffers by one counter.
    ASSERT_EQ(d.rgb.size(), expected.size());
    int worst = 0;
    double total = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int diff = std::abs(d.rgb[i] - expected[i]);
        worst = std::max(worst, diff);
        total += diff;
    }
    EXPECT_LE(worst, 20);
    EXPECT_LT(total / static_cast<double>(expected.size()), 2.5);
}

INSTANTIATE_TEST_SUITE_P(AllDepths, JpegWriterDepth, ::testing::ValuesIn(AllDepths()),
                         [](const auto& info) { return DepthName(info.param); });

TEST(JpegWriter, EveryDepthEncodesLikeTheSameColoursIn24Bits) {
    for (const int bits : {8, 16, 32}) {
        SCOPED_TRACE(bits);
        // 41 x 17 is a multiple of neither 8 nor 16, so blocks filled out past the right and
        // bottom edges must match too.
        const TestPicture pic = MakePicture(41, 17, bits);
        const TestPicture rgb = AsTrueColour(pic, 24);
        EXPECT_TRUE(Encode(pic.view, 75) == Encode(rgb.view, 75));
    }
}

TEST(JpegWriter, QualityZeroIsQualityOneAndSmallerThanQualityHundred) {
    const TestPicture pic = MakePicture(64, 64, 24);
    const std::string q0 = Encode(pic.view, 0);
    EXPECT_TRUE(q0 == Encode(pic.view, 1));
    EXPECT_LT(q0.size(), Encode(pic.view, 100).size());
}

TEST(JpegWriter, LibjpegAndStreamErrorsBecomeSaveError) {
    // Wider than libjpeg's 65,500-pixel limit: libjpeg's own error, not an abort.
    const TestPicture wide = MakePicture(70000, 1, 24);
    EXPECT_THROW(Encode(wide.view, 75), SaveError);
    // A stream without a buffer is in the bad state from the start.
    std::ostream broken(nullptr);  // every write fails
    EXPECT_THROW(WriteJpegStream(broken, MakePicture(16, 16, 24).view, 75), SaveError);
    // The writer is still usable afterwards.
    EXPECT_FALSE(Encode(MakePicture(8, 8, 24).view, 75).empty());
}

}  // namespace
}  // namespace pixmerle
