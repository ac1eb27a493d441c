/*
 * Builds pictures in memory in the DIB layouts and reads written files back, so that a writer test
 * can compare both sides as top-down packed RGB. MakePicture fills a TestPicture whose view points
 * into its own buffer; TopDownRgb gives the expected colours and DecodeWithPil those an outside
 * decoder sees. The smaller helpers keep a scratch folder, run shell commands, pick integers out
 * of file bytes and tell which PNG layout a picture should get. Pixel values depend on the
 * arguments alone, so a failure repeats with the same picture.
 */
#pragma once
// Shared by the writer tests: deterministic pictures of every DIB depth, a scratch folder,
// and decoding through readers nobody here wrote (PIL, and command-line validators).
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/picture.h"

namespace pixmerle::testing {

namespace fs = std::filesystem;
using RgbSample = std::array<std::uint8_t, 3>;

// Screenshot-ish content: flat bands, a gradient and noise, so that every filter and
// every palette index gets used.
inline std::uint32_t Noise(int x, int y) {
    // Unsigned products wrap modulo 2^32, so an overflow is defined and gives the same value on
    // every platform. The shifts bring high bits down into the low ones, which are what small
    // depths use.
    auto v = static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U;
    v ^= v >> 13;
    v *= 0x5bd1e995U;
    return v ^ (v >> 15);
}

inline std::uint32_t Content(int x, int y) {
    if (y % 7 == 0) return 0x00C0C0C0U;                                    // flat rows
    // One step carried into three bytes at different speeds: x = 2, y = 5 gives 65 (0x41), and
    // 0x41 * 0x010203 = 0x4182C3.
    if (x < 8) return static_cast<std::uint32_t>(x * 30 + y) * 0x010203U;  // gradient
    return Noise(x, y);
}

// view.bits points into bits, so the vector must not grow once the view is set. A move keeps the
// buffer and the pointer; a copy would still look at the original's buffer.
struct TestPicture {
    std::vector<std::uint8_t> bits;
    std::vector<PaletteEntry> palette;
    PictureView view;

    // Colour at (x, y) from the top, as a faithful reader shows it.
    [[nodiscard]] RgbSample At(int x, int y) const {
        const std::uint8_t* row = view.topRow(y);
        const int b = view.bitsPerPixel;
        if (b <= 8) {
            const int perByte = 8 / b;
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 2 reads byte
            // 1 with shift 4 and x = 3 the same byte with shift 0.
            const int shift = 8 - b * (x % perByte + 1);
            // at() throws on an index beyond the palette instead of reading past it.
            const auto& e = palette.at((row[x / perByte] >> shift) & ((1 << b) - 1));
            return {e.red, e.green, e.blue};
        }
        if (b == 16) {
            const int v = row[2 * x] | (row[2 * x + 1] << 8);
            // The top bits are repeated below, so that full scale stays full: 31 becomes 248 | 7 =
            // 255, and 16 becomes 128 | 4 = 132.
            auto five = [](int c) { return static_cast<std::uint8_t>((c << 3) | (c >> 2)); };
            if (view.masks565) {
                const int g = (v >> 5) & 63;
                return {five((v >> 11) & 31), static_cast<std::uint8_t>((g << 2) | (g >> 4)), five(v & 31)};
            }
            return {five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31)};
        }
        // 24 and 32 bits store blue first; the fourth byte of a 32-bit pixel plays no part in the
        // colour.
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(b / 8);
        return {p[2], p[1], p[0]};
    }
    // The whole picture as top-down packed RGB.
    [[nodiscard]] std::vector<std::uint8_t> TopDownRgb() const {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x) {
                const RgbSample c = At(x, y);
                out.insert(out.end(), c.begin(), c.end());
            }
        return out;
    }
};

// Smooth ramps instead of noise, for lossy formats whose error must stay small.
inline std::uint32_t SmoothContent(int x, int y, int width, int height) {
    // x stays below width, so the ramp stops short of 255: at width 16 the last column gives 15 *
    // 255 / 16 = 239.
    const auto r = static_cast<std::uint32_t>(x * 255 / width);
    const auto g = static_cast<std::uint32_t>(y * 255 / height);
    const auto b = static_cast<std::uint32_t>((x + y) * 255 / (width + height));
    // The noise in the top byte lands in the unused fourth byte of 32-bit pixels, where a writer
    // that took it for colour or alpha would show it.
    return r | (g << 8) | (b << 16) | (Noise(x, y) & 0xFF000000U);
}

inline TestPicture MakePicture(int width, int height, int bits, bool masks565 = false, bool smooth = false) {
    TestPicture t;
    const std::size_t stride = PictureView::strideFor(width, bits);
    // Padding bytes are filled too: no writer may let them leak into pixels.
    t.bits.assign(stride * static_cast<std::size_t>(height), 0xA5);
    if (bits <= 8) {
        for (int i = 0; i < (1 << bits); ++i) {
            const auto v = Noise(i, 999);
            t.palette.push_back({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                 static_cast<std::uint8_t>(v >> 16), 0});
        }
        // Lossy formats need neighbouring indices to have close colours, so the noise palette
        // gives way to a ramp. At 4 bits, entry 5 has r = 5 * 255 / 15 = 85 and becomes {170, 149,
        // 85}.
        if (smooth) {
            const int n = 1 << bits;
            for (int i = 0; i < n; ++i) {
                const auto r = static_cast<std::uint8_t>(i * 255 / (n - 1));
                t.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(255 - r),
                                                          static_cast<std::uint8_t>(128 + r / 4), r, 0};
            }
        }
        // Two colours are black and white in either mode, whatever was built above.
        if (bits == 1) t.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    }
    for (int y = 0; y < height; ++y) {
        // Rows lie bottom-up as in a DIB: the top row, y = 0, goes to the end of the buffer.
        std::uint8_t* row = t.bits.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t v = smooth ? SmoothContent(x, y, width, height) : Content(x, y);
            // Here v is a palette index. As x + y is less than width + height, it stays below
            // 2^bits: in a 16 x 16 picture at 4 bits the last pixel gets 30 * 16 / 32 = 15.
            if (smooth && bits <= 8) v = static_cast<std::uint32_t>((x + y) * (1 << bits) / (width + height));
            if (smooth && bits == 16) {
                // The three 8-bit ramps are cut to 5 or 6 bits each. Taking the low 16 bits of v
                // as they are would cut across the channels and turn the ramps into jumps.
                const std::uint32_t r = v & 0xFFU, g = (v >> 8) & 0xFFU, b = (v >> 16) & 0xFFU;
                v = masks565 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                             : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
            }
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                auto& byte = row[x / perByte];
                // The buffer starts as 0xA5, so a byte must be cleared at its first pixel before
                // others are ORed in. At 1 bit and width 10, x = 8 clears byte 1, whose six spare
                // bits stay 0, while later padding bytes keep 0xA5.
                if (x % perByte == 0) byte = 0;
                byte = static_cast<std::uint8_t>(byte | ((v % (1U << bits)) << shift));
            } else if (bits == 16) {
                const std::uint32_t p = masks565 ? (v & 0xFFFFU) : (v & 0x7FFFU);
                row[2 * x] = static_cast<std::uint8_t>(p);
                row[2 * x + 1] = static_cast<std::uint8_t>(p >> 8);
            } else {
                const int n = bits / 8;
                // The low byte of v goes first, where At reads blue.
                for (int i = 0; i < n; ++i) row[x * n + i] = static_cast<std::uint8_t>(v >> (8 * i));
            }
        }
    }
    t.view.width = width;
    t.view.height = height;
    t.view.bitsPerPixel = bits;
    t.view.palette = t.palette;
    t.view.bits = t.bits.data();
    t.view.masks565 = masks565;
    return t;
}

// A private folder, removed again with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, the counter the folders
        // within one of them.
        path_ = fs::temp_directory_path() /
                ("pixmerle-writers-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path_);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still uses
    // it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    [[nodiscard]] fs::path operator/(const std::string& name) const { return path_ / name; }
    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    // A file that cannot be opened gives an empty result, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command with its output sent to `log`; returns the exit status.
inline int RunTool(const std::string& command, const fs::path& log) {
    const int rc = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
    // A shell ended by a signal has no exit status and counts as -1, so comparing with 0 catches
    // it too.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Decoded {
    std::string format;  // PIL's name: BMP, PNG, JPEG, TIFF
    std::string mode;    // P, RGB, 1, ...
    int width = 0;
    int height = 0;
    bool progressive = false;
    std::vector<std::uint8_t> rgb;  // top-down packed RGB
};

// Decodes with PIL (Debian's python3 only). Throws when PIL cannot read the file.
inline Decoded DecodeWithPil(const fs::path& file) {
    // Script, result and log go beside the file under fixed names, so the folder must be writable
    // and two decodes in one folder must not overlap.
    const fs::path dir = file.parent_path();
    const fs::path script = dir / "decode.py";
    const fs::path result = dir / "decoded.bin";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // python opens the script.
    std::ofstream(script)
        << "import sys\n"
           "from PIL import Image\n"
           "im = Image.open(sys.argv[1]); im.load()\n"
           "prog = int(bool(im.info.get('progressive') or im.info.get('progression')))\n"
           "with open(sys.argv[2], 'wb') as f:\n"
           "    f.write(('%s %s %d %d %d\\n' % (im.format, im.mode, im.width, im.height, prog)).encode())\n"
           "    f.write(im.convert('RGB').tobytes())\n";
    if (RunTool("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' '" + result.string() + "'",
                dir / "decode.log") != 0) {
        throw std::runtime_error("PIL cannot read " + file.string() + ": " + ReadText(dir / "decode.log"));
    }
    const std::vector<std::uint8_t> raw = ReadBytes(result);
    // The result is one text line followed by raw pixels. Only the first line feed divides them,
    // as a pixel byte may be 10 as well.
    std::size_t eol = 0;
    while (eol < raw.size() && raw[eol] != '\n') ++eol;
    Decoded d;
    int prog = 0;
    std::istringstream(std::string(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(eol))) >> d.format >>
        d.mode >> d.width >> d.height >> prog;
    d.progressive = prog != 0;
    d.rgb.assign(raw.begin() + static_cast<std::ptrdiff_t>(eol) + 1, raw.end());
    return d;
}

inline std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // at() makes a short file throw. The top byte is widened before its shift, because it would
    // otherwise be promoted to a signed int, which 0x80 << 24 overflows.
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}
inline std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
inline std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b.at(at)) << 24) | (b.at(at + 1) << 16) | (b.at(at + 2) << 8) | b.at(at + 3);
}

// The colour type and bit depth of the PNG the writer makes of a picture: a 1/4/8-bit picture
// indexed as its DIB is; a true-colour one in 8-bit RGB, however few its colours.
struct PngLayoutCase {
    int colourType = 2;
    int bitDepth = 8;
    [[nodiscard]] std::size_t rowBytes(int width) const {
        // Rounded up to whole bytes, without PNG's filter byte: ten pixels take (10 + 7) / 8 = 2
        // bytes at 1 bit, and 30 bytes in RGB.
        return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitDepth) * (colourType == 2 ? 3U : 1U) +
                7) /
               8;
    }
};

inline PngLayoutCase ExpectedPngLayout(const TestPicture& pic) {
    if (pic.view.bitsPerPixel <= 8) return {3, pic.view.bitsPerPixel};
    return {2, 8};
}

struct DepthCase {
    int bits;
    bool masks565;
};

// Letters and digits alone, as in 16bit565, so the name also serves as a GoogleTest parameter
// name.
inline std::string DepthName(const DepthCase& c) { return std::to_string(c.bits) + (c.masks565 ? "bit565" : "bit"); }
inline void PrintTo(const DepthCase& c, std::ostream* os) { *os << DepthName(c); }

inline const std::vector<DepthCase>& AllDepths() {
    static const std::vector<DepthCase> depths{{1, false}, {4, false},  {8, false}, {16, false},
                                               {16, true}, {24, false}, {32, false}};
    return depths;
}

}  // namespace pixmerle::testing
