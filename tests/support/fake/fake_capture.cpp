/*
 * Puts a disk folder and in-memory pictures in place of the real file system and screen. File
 * queries first translate a program path to one under the test's root, and folder creations are
 * recorded whether or not one is made on disk. Captures and parked pictures own their pixels, so a
 * test can change the screen between grabs and still compare the earlier result.
 */
#include "tests/support/fake/fake_capture.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace pixmerle::fake {

std::filesystem::path FakeFiles::nativePath(const std::string& path) {
    std::string relative = path;
    // Leading slashes are stripped because joining an absolute path would drop root's folders:
    // "\Shots\a.bmp" becomes root/Shots/a.bmp.
    std::ranges::replace(relative, '\\', '/');
    while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
    return root.empty() ? std::filesystem::path(path) : root / relative;
}

bool FakeFiles::fileExists(const std::string& path) {
    if (const auto late = appearing.find(path); late != appearing.end()) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the answer; with the entry erased, the next query finds the real file.
        std::ofstream(nativePath(path), std::ios::binary) << late->second;
        appearing.erase(late);
        return false;
    }
    std::error_code ec;
    return !root.empty() && std::filesystem::is_regular_file(nativePath(path), ec);
}

bool FakeFiles::directoryExists(const std::string& path) {
    std::error_code ec;
    return !root.empty() && std::filesystem::is_directory(nativePath(path), ec);
}

void FakeFiles::createDirectory(const std::string& path) {
    created.push_back(path);
    std::error_code ec;
    if (!root.empty()) std::filesystem::create_directory(nativePath(path), ec);
}

namespace {
class BufferPixels : public Capture::Pixels {
public:
    explicit BufferPixels(PictureBuffer picture) : picture_(std::move(picture)) {}
    [[nodiscard]] PictureView view() const override { return picture_.view(); }

private:
    PictureBuffer picture_;
};
}  // namespace

Capture MakeCapture(const PictureView& picture) {
    if (picture.empty()) return {};
    return Capture(std::make_unique<BufferPixels>(PictureBuffer::copyOf(picture)));
}

FakeGrabber::FakeGrabber() : screen(MakeTestPicture(64, 48)) {}

Capture FakeGrabber::grabScreen() {
    ++screenGrabs;
    return MakeCapture(screen.view());
}

Capture FakeGrabber::grabForegroundWindow() {
    // Counted before the test for a window, so failed grabs show up too.
    ++windowGrabs;
    if (!foreground) return {};
    Capture capture = MakeCapture(foreground->view());
    capture.setOrigin(foregroundAt);
    return capture;
}

Capture FakeGrabber::adopt(PictureBuffer picture) {
    ++adopted;
    // A refused picture is still counted and is destroyed here, since it was passed by value.
    if (picture.empty() || refuseAdopt) return {};
    return Capture(std::make_unique<BufferPixels>(std::move(picture)));
}

namespace {

class BufferParkedPicture : public ParkedPicture {
public:
    explicit BufferParkedPicture(PictureBuffer picture) : picture_(std::move(picture)) {}
    // Returns a copy, so the same parked picture can be taken repeatedly.
    [[nodiscard]] PictureBuffer take() const override { return PictureBuffer::copyOf(picture_.view()); }

private:
    PictureBuffer picture_;
};

}  // namespace

std::unique_ptr<ParkedPicture> FakeGrabber::park(const PictureView& picture) {
    if (picture.empty()) return nullptr;
    return std::make_unique<BufferParkedPicture>(PictureBuffer::copyOf(picture));
}

PictureBuffer MakeTestPicture(int width, int height, int seed) {
    PictureBuffer picture(width, height, 24);
    const std::size_t stride = PictureView::strideFor(width, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p =
                picture.bits().data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
            // Values wrap at 256. With seed 0, the pixel at x=10, y=3 gets 30, 15 and 9 (10 xor
            // 3). As 3 and 5 are odd, no two pixels match up to 256 by 256.
            p[0] = static_cast<std::uint8_t>(x * 3 + seed);
            p[1] = static_cast<std::uint8_t>(y * 5 + seed);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed);
        }
    return picture;
}

bool SamePicture(const PictureView& a, const PictureView& b) {
    // Sizes must agree first, because the comparison reads as many bytes from b as a holds. Row
    // padding is compared too, the palette is not.
    if (a.width != b.width || a.height != b.height || a.bitsPerPixel != b.bitsPerPixel) return false;
    return std::equal(a.bits, a.bits + a.stride() * static_cast<std::size_t>(a.height), b.bits);
}

}  // namespace pixmerle::fake
