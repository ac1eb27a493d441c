// What a copy offers: "PNG" first, then CF_DIB, then CF_DIBV5 for 32 bits, all the same picture.
#include "output/clipboard_payloads.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/packed_dib.h"
#include "tests/support/fake/fake_platform.h"
#include "tests/unit/output/writer_test_support.h"

namespace pixmerle {
namespace {

using testing::DepthCase;

class ClipboardPayloadsAtDepth : public ::testing::TestWithParam<DepthCase> {};

std::vector<ClipboardFormat> FormatsOf(const std::vector<ClipboardData>& payloads) {
    std::vector<ClipboardFormat> formats;
    for (const ClipboardData& p : payloads) formats.push_back(p.format);
    return formats;
}

// The PNG, read by a decoder nobody here wrote, shows the pixels the CF_DIB holds; the DIBs
// are the packed forms of the picture itself.
TEST_P(ClipboardPayloadsAtDepth, OfferThePngFirstAndEveryFormatHoldsThePicture) {
    const DepthCase c = GetParam();
    const testing::TestPicture picture = testing::MakePicture(37, 11, c.bits, c.masks565);
    const std::vector<ClipboardData> payloads = ClipboardPayloads(picture.view);

    std::vector<ClipboardFormat> expected{ClipboardFormat::Png, ClipboardFormat::Dib};
    if (c.bits == 32) expected.push_back(ClipboardFormat::DibV5);
    ASSERT_EQ(FormatsOf(payloads), expected);
    EXPECT_EQ(payloads[1].bytes, PackedDib(picture.view));
    if (c.bits == 32) EXPECT_EQ(payloads[2].bytes, PackedDibV5(picture.view));

    const PictureBuffer dib = fake::UnpackDib(payloads[1].bytes);
    ASSERT_FALSE(dib.empty());
    ASSERT_EQ(dib.view().stride() * static_cast<std::size_t>(dib.view().height), picture.bits.size());
    testing::TestPicture fromDib = picture;  // the DIB's rows with the picture's own palette
    fromDib.bits.assign(dib.view().bits, dib.view().bits + picture.bits.size());
    fromDib.view.bits = fromDib.bits.data();
    fromDib.view.palette = fromDib.palette;

    const testing::ScratchDir dir;
    std::ofstream(dir / "clip.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(payloads[0].bytes.data()),
               static_cast<std::streamsize>(payloads[0].bytes.size()));
    const testing::Decoded png = testing::DecodeWithPil(dir / "clip.png");
    EXPECT_EQ(png.format, "PNG");
    ASSERT_EQ(png.width, 37);
    ASSERT_EQ(png.height, 11);
    EXPECT_EQ(png.rgb, fromDib.TopDownRgb());
}

INSTANTIATE_TEST_SUITE_P(Depths, ClipboardPayloadsAtDepth, ::testing::ValuesIn(testing::AllDepths()),
                         [](const auto& info) { return testing::DepthName(info.param); });

TEST(ClipboardPayloads, AnEmptyPictureOffersNothing) { EXPECT_TRUE(ClipboardPayloads(PictureView{}).empty()); }

}  // namespace
}  // namespace pixmerle
