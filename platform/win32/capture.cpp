/*
 * Copies parts of the desktop into DIB sections, whose pixels GDI and plain code can both reach,
 * and draws them back scaled. A grab first offers a 32-bit section to the HDR path and, when that
 * path declines, blits into a section of the display's own depth. Each section comes from
 * makeSection and keeps the layout it was made with, from which the header for drawing is built
 * again. The section travels inside a Capture as its base class, and sectionOf casts it back.
 */
#include "platform/win32/capture.h"

#include <cstring>

#include "platform/win32/dib_header.h"
#include "platform/win32/parked_picture.h"

namespace pixmerle::win32 {

namespace {

// The pixel address is valid for as long as the bitmap lives, so a view must not outlast the
// section it came from.
class DibSection : public Capture::Pixels {
public:
    DibSection(UniqueBitmap bitmap, std::uint8_t* bits, int width, int height, DibLayout layout)
        : bitmap_(std::move(bitmap)), bits_(bits), width_(width), height_(height), layout_(std::move(layout)) {}

    [[nodiscard]] PictureView view() const override {
        GdiFlush();  // GDI drawing into the section may still be batched
        return {width_, height_, layout_.bitsPerPixel, layout_.palette, bits_, layout_.masks565};
    }
    [[nodiscard]] HBITMAP bitmap() const { return bitmap_.get(); }
    [[nodiscard]] DibHeader header() const {
        return MakeDibHeader(width_, height_, layout_.bitsPerPixel, layout_.masks565, layout_.palette);
    }

private:
    UniqueBitmap bitmap_;
    std::uint8_t* bits_;  // owned by bitmap_
    int width_;
    int height_;
    DibLayout layout_;
};

// Every capture this platform holds was made here.
const DibSection* sectionOf(const Capture& capture) {
    return capture.empty() ? nullptr : static_cast<const DibSection*>(capture.pixels());
}

// The display's pixel format. 16-bit pictures are always 5-6-5: a 5-5-5 display converts
// into it without loss, the other way round would drop a bit of green.
DibLayout displayLayout(HDC screen) {
    DibLayout layout;
    // A display may spread a pixel over planes: 1 bit on each of 4 planes makes 4 bits, hence 16
    // palette entries below.
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    if (bits == 16 || bits == 15) {
        layout.bitsPerPixel = 16;
        layout.masks565 = true;
    } else if (bits == 24) {
        layout.bitsPerPixel = 24;
    } else if (bits == 1 || bits == 4 || bits == 8) {
        layout.bitsPerPixel = bits;
        const int count = 1 << bits;
        std::vector<PALETTEENTRY> system(static_cast<std::size_t>(count));
        // The system may return fewer entries than asked for, even none; the palette keeps its
        // full size and the rest stay at their default value.
        const UINT got = GetSystemPaletteEntries(screen, 0, static_cast<UINT>(count), system.data());
        layout.palette.resize(static_cast<std::size_t>(count));
        for (UINT i = 0; i < got && i < system.size(); ++i)
            layout.palette[i] = {system[i].peBlue, system[i].peGreen, system[i].peRed, 0};
    } else {
        layout.bitsPerPixel = 32;
    }
    return layout;
}

// A new section width x height of `layout`; null when the system refuses it.
std::unique_ptr<DibSection> makeSection(int width, int height, DibLayout layout) {
    if (width <= 0 || height <= 0) return nullptr;
    const DibHeader info = MakeDibHeader(width, height, layout.bitsPerPixel, layout.masks565, layout.palette);
    void* bits = nullptr;
    UniqueBitmap bitmap(
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) return nullptr;
    return std::make_unique<DibSection>(std::move(bitmap), static_cast<std::uint8_t*>(bits), width, height,
                                        std::move(layout));
}

Capture copyFromScreen(int left, int top, int width, int height) {
    const WindowDc screen(GetDesktopWindow(), true);
    if (screen.get() == nullptr) return {};
    auto section = makeSection(width, height, displayLayout(screen.get()));
    if (!section) return {};
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return {};
    {
        // The selection ends with this block, before the section is handed on: GDI lets a bitmap
        // be selected into one DC at a time.
        const SelectedObject selected(memory.get(), section->bitmap());
        // SRCCOPY alone: CAPTUREBLT would also take layered windows and make the copy slower.
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), left, top, SRCCOPY);
    }
    // GDI batches per thread, so the blit is finished here, on the thread that issued it; the
    // flush in view() covers just the thread calling it.
    GdiFlush();
    return Capture(std::move(section));
}

}  // namespace

Capture Win32Grabber::grab(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::unique_ptr<DibSection> mapped;
    // Gives the HDR path memory to write into and keeps the section in `mapped`; null means there
    // is no room. The cast is needed because a view shows its bits as read-only.
    const auto target = [&]() -> std::uint8_t* {
        mapped = makeSection(width, height, DibLayout{});
        return mapped ? const_cast<std::uint8_t*>(mapped->view().bits) : nullptr;
    };
    // The HDR path takes edges, not a size: 200 x 100 at (100, 50) becomes {100, 50, 300, 150}. On
    // failure `mapped` is simply dropped.
    Capture capture = hdr_.grab({left, top, left + width, top + height}, target)
                          ? Capture(std::move(mapped))
                          : copyFromScreen(left, top, width, height);
    capture.setOrigin({left, top});  // where the pointer and a pin place themselves
    return capture;
}

// These metrics are the primary monitor's size, and its corner is the origin, so other monitors
// are not included.
Capture Win32Grabber::grabScreen() { return grab(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

Capture Win32Grabber::grabForegroundWindow() {
    const auto r = ForegroundCaptureRect(frames_);
    if (!r) return {};
    return grab(r->left, r->top, r->right - r->left, r->bottom - r->top);
}

Capture Win32Grabber::adopt(PictureBuffer picture) {
    const PictureView view = picture.view();
    if (view.empty()) return {};
    auto section = makeSection(
        view.width, view.height,
        {view.bitsPerPixel, view.bitsPerPixel == 16 && view.masks565, {view.palette.begin(), view.palette.end()}});
    if (!section) return {};
    // One copy for the whole picture relies on the source rows being padded like the section's, to
    // four bytes: 5 pixels of 24 bits take 16 bytes, not 15.
    std::memcpy(const_cast<std::uint8_t*>(section->view().bits), view.bits,
                view.stride() * static_cast<std::size_t>(view.height));
    return Capture(std::move(section));
}

std::unique_ptr<ParkedPicture> Win32Grabber::park(const PictureView& picture) { return ParkInPagingFile(picture); }

HBITMAP BitmapOf(const Capture& capture) {
    const DibSection* section = sectionOf(capture);
    return section != nullptr ? section->bitmap() : nullptr;
}

void DrawCapture(HDC dc, const RECT& target, const Capture& capture) {
    const DibSection* section = sectionOf(capture);
    if (section == nullptr) return;
    const PictureView picture = section->view();
    const DibHeader info = section->header();
    const int previous = SetStretchBltMode(dc, HALFTONE);
    // HALFTONE needs the brush origin set after the mode is chosen, or its pattern can be
    // misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0,
                  picture.width, picture.height, picture.bits, reinterpret_cast<const BITMAPINFO*>(&info),
                  DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previous);
}

}  // namespace pixmerle::win32
