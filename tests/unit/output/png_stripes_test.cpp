// The striped PNG writer read back by decoders nobody here wrote: zlib (the joined stream and
// its Adler-32), libpng, pngcheck and PIL, on every stripe count and on odd sizes.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "output/png_writer.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;

// The IDAT data of a PNG, joined; checks nothing else.
std::vector<std::uint8_t> StripesIdatStream(const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> stream;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = Be32(file, at);
        if (std::string(file.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                        file.begin() + static_cast<std::ptrdiff_t>(at) + 8) == "IDAT") {
            const auto data = file.begin() + static_cast<std::ptrdiff_t>(at) + 8;
            stream.insert(stream.end(), data, data + length);
        }
        at += 12 + length;
    }
    return stream;
}

// zlib inflates the whole stream (its Adler-32 included) to exactly the filtered rows.
std::vector<std::uint8_t> StripesInflate(const std::vector<std::uint8_t>& file, std::size_t expected) {
    const auto stream = StripesIdatStream(file);
    std::vector<std::uint8_t> raw(expected + 1);
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, stream.data(), stream.size()), Z_OK);
    raw.resize(size);
    return raw;
}

std::vector<std::uint8_t> StripesLibpngRgb(const std::vector<std::uint8_t>& file, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, file.data(), file.size()), 0) << image.message;
    EXPECT_EQ(static_cast<int>(image.width), width);
    EXPECT_EQ(static_cast<int>(image.height), height);
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
    return rgb;
}

struct StripeCase {
    std::string name;
    TestPicture picture;
    int level;
    int stripes;
};

std::vector<StripeCase> AllStripeCases() {
    struct Size {
        int width, height;
    };
    // One pixel, one row, one column, and widths that are no multiple of anything.
    const Size sizes[] = {{1, 1}, {1, 97}, {97, 1}, {1, 700}, {37, 23}, {333, 257}, {1001, 67}};
    std::vector<StripeCase> cases;
    int n = 0;
    for (const Size s : sizes)
        for (const int bits : {1, 8, 24, 32})
            for (const int stripes : {1, 2, 3, 4, 7, 64}) {
                // Stored, the default and the smallest, in turn; noise and gradients in turn.
                // (shifted by one for each depth, so that every stripe count meets every level)
                const int turn = n + n / 6;
                ++n;
                const int level = std::array{0, 3, 9}[static_cast<std::size_t>(turn % 3)];
                const bool smooth = turn % 2 == 0;
                cases.push_back({std::to_string(s.width) + "x" + std::to_string(s.height) + "-" + std::to_string(bits) +
                                     "bit-" + std::to_string(stripes) + "stripes-level" + std::to_string(level) +
                                     (smooth ? "-smooth" : ""),
                                 MakePicture(s.width, s.height, bits, false, smooth), level, stripes});
            }
    return cases;
}

// pngcheck and PIL once over every file: a process each would take minutes.
void ExpectPngcheckAndPilRead(const ScratchDir& dir, const std::string& files, const std::vector<StripeCase>& cases) {
    EXPECT_EQ(RunTool("pngcheck -q" + files, dir / "pngcheck.log"), 0) << ReadText(dir / "pngcheck.log");
    std::ofstream(dir / "decode_all.py") << "import sys\n"
                                            "from PIL import Image\n"
                                            "for name in sys.argv[1:]:\n"
                                            "    im = Image.open(name); im.load()\n"
                                            "    open(name + '.rgb', 'wb').write(im.convert('RGB').tobytes())\n";
    ASSERT_EQ(RunTool("/usr/bin/python3 '" + (dir / "decode_all.py").string() + "'" + files, dir / "pil.log"), 0)
        << ReadText(dir / "pil.log");
    for (const StripeCase& c : cases) {
        EXPECT_TRUE(ReadBytes(dir / (c.name + ".png.rgb")) == c.picture.TopDownRgb()) << c.name;
    }
}

// Writes every case in its stripes, reads each back with zlib and libpng (and hands it to
// `checkFile`), then all of them with pngcheck and PIL.
void ExpectEveryCaseDecodesExactlyEverywhere(const std::vector<StripeCase>& cases,
                                             const std::function<void(const std::vector<std::uint8_t>&)>& checkFile) {
    ScratchDir dir;
    std::string files;
    for (const StripeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / (c.name + ".png");
        {
            std::ofstream out(path, std::ios::binary);
            WritePngStreamInStripes(out, c.picture.view, c.level, c.stripes);
        }
        const auto file = ReadBytes(path);
        const PictureView& v = c.picture.view;
        const std::size_t rowBytes = ExpectedPngLayout(c.picture).rowBytes(v.width);
        const auto raw = StripesInflate(file, v.height * (rowBytes + 1));
        EXPECT_EQ(raw.size(), v.height * (rowBytes + 1));
        EXPECT_TRUE(StripesLibpngRgb(file, v.width, v.height) == c.picture.TopDownRgb());
        checkFile(file);
        files += " '" + path.string() + "'";
    }
    ExpectPngcheckAndPilRead(dir, files, cases);
}

TEST(PngStripes, EveryStripeCountAndOddSizeDecodesExactlyEverywhere) {
    ExpectEveryCaseDecodesExactlyEverywhere(AllStripeCases(), [](const std::vector<std::uint8_t>&) {});
}

// A true-colour picture of `colours` colours (fewer when it has fewer pixels), in runs of three,
// every colour shown once the picture has 3 * colours pixels. The fourth byte of a 32-bit pixel
// and the rows' padding are noise the file must not show.
TestPicture FewColours(int width, int height, int bits, bool masks565, int colours) {
    TestPicture t;
    const std::size_t stride = PictureView::strideFor(width, bits);
    t.bits.assign(stride * static_cast<std::size_t>(height), 0xA5);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = t.bits.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::uint32_t>(((y * width + x) / 3) % colours);
            if (bits == 16) {
                // 127 * 256 < 2^15: distinct stored values, so distinct colours
                const std::uint32_t v = i * 127U;
                row[2 * x] = static_cast<std::uint8_t>(v);
                row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            } else {
                const std::uint32_t v = (i * 0x010305U) & 0xFFFFFFU;  // odd: distinct modulo 2^24
                const int n = bits / 8;
                for (int k = 0; k < 3; ++k) row[x * n + k] = static_cast<std::uint8_t>(v >> (8 * k));
                if (n == 4) row[x * n + 3] = static_cast<std::uint8_t>(Noise(x, y));
            }
        }
    }
    t.view.width = width;
    t.view.height = height;
    t.view.bitsPerPixel = bits;
    t.view.bits = t.bits.data();
    t.view.masks565 = masks565;
    return t;
}

// Pictures of 1 to 257 colours from every true-colour depth, at every stripe count and odd size:
// a capture of a true-colour display is a truecolour PNG, 8 bits a sample, however few its
// colours, and every decoder shows the picture's pixels.
TEST(PngStripes, TrueColourPicturesOfFewColoursStayTruecolourAndDecodeExactlyEverywhere) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1, 1}, {1, 97}, {97, 1}, {1, 700}, {37, 23}, {333, 257}, {1001, 67}};
    struct Depth {
        int bits;
        bool masks565;
    };
    const Depth depths[] = {{16, false}, {16, true}, {24, false}, {32, false}};
    std::vector<StripeCase> cases;
    int turn = 0;
    for (const Size s : sizes)
        for (const int colours : {1, 2, 3, 4, 5, 16, 17, 256, 257}) {
            const Depth d = depths[static_cast<std::size_t>(turn % 4)];
            const int stripes = std::array{1, 2, 3, 4, 7, 64}[static_cast<std::size_t>(turn % 6)];
            const int level = std::array{1, 3, 9, 0, 9}[static_cast<std::size_t>(turn % 5)];
            ++turn;
            cases.push_back({std::to_string(s.width) + "x" + std::to_string(s.height) + "-" + std::to_string(colours) +
                                 "colours-" + std::to_string(d.bits) + (d.masks565 ? "bit565-" : "bit-") +
                                 std::to_string(stripes) + "stripes-level" + std::to_string(level),
                             FewColours(s.width, s.height, d.bits, d.masks565, colours), level, stripes});
        }
    ExpectEveryCaseDecodesExactlyEverywhere(cases, [](const std::vector<std::uint8_t>& file) {
        ASSERT_GT(file.size(), 41U);
        EXPECT_EQ(file[24], 8);
        EXPECT_EQ(file[25], 2) << "truecolour";
        EXPECT_EQ(std::string(file.begin() + 37, file.begin() + 41), "IDAT") << "no PLTE";
    });
}

// The top half repeats a few random tiles in a new order on every row (text: None keeps the
// repeats), the bottom half is a smooth gradient (Up and Paeth make it zeros): with two
// stripes each half takes its own filter.
TEST(PngStripes, EachStripeTakesTheFilterThatCompressesItBest) {
    constexpr int Width = 600;
    constexpr int Height = 400;
    TestPicture pic;
    pic.bits.assign(PictureView::strideFor(Width, 32) * Height, 0);
    std::mt19937 random(7);
    std::uint8_t tiles[4][48];
    for (auto& tile : tiles)
        for (auto& b : tile) b = static_cast<std::uint8_t>(random());
    for (int y = 0; y < Height; ++y) {
        std::uint8_t* row = pic.bits.data() + static_cast<std::size_t>(Height - 1 - y) * Width * 4;
        for (int x = 0; x < Width * 4; x += 48) {
            const auto& tile = tiles[random() % 4];
            for (int i = 0; i < 48 && x + i < Width * 4; ++i) {
                const int at = x + i;
                row[at] = y < Height / 2 ? tile[i] : static_cast<std::uint8_t>(at * at / 97 + 3 * y);
            }
        }
    }
    pic.view.width = Width;
    pic.view.height = Height;
    pic.view.bitsPerPixel = 32;
    pic.view.bits = pic.bits.data();
    std::ostringstream out;
    WritePngStreamInStripes(out, pic.view, 3, 2);
    const std::string s = out.str();
    const auto raw = StripesInflate(std::vector<std::uint8_t>(s.begin(), s.end()), Height * (Width * 3 + 1));
    ASSERT_EQ(raw.size(), Height * (Width * 3U + 1));
    EXPECT_EQ(raw[0], 0) << "text-like stripe: None";
    EXPECT_NE(raw[(Height / 2) * (Width * 3 + 1)], 0) << "smooth stripe: a predicting filter";
}

}  // namespace
}  // namespace pixmerle
