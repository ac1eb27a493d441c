#include "platform/win32/parked_picture.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/win32/handles.h"

namespace pixmerle::win32 {

namespace {

// A view of a section, unmapped on every path.
class MappedView {
public:
    MappedView(HANDLE section, DWORD access, std::size_t bytes) : at_(MapViewOfFile(section, access, 0, 0, bytes)) {}
    ~MappedView() {
        if (at_ != nullptr) UnmapViewOfFile(at_);
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    [[nodiscard]] std::uint8_t* bytes() const { return static_cast<std::uint8_t*>(at_); }

private:
    void* at_;
};

class SectionPicture : public ParkedPicture {
public:
    SectionPicture(UniqueHandle section, const PictureView& picture)
        : section_(std::move(section)),
          width_(picture.width),
          height_(picture.height),
          bitsPerPixel_(picture.bitsPerPixel),
          masks565_(picture.masks565),
          palette_(picture.palette.begin(), picture.palette.end()) {}

    [[nodiscard]] PictureBuffer take() const override {
        PictureBuffer copy(width_, height_, bitsPerPixel_, masks565_);
        const MappedView view(section_.get(), FILE_MAP_READ, copy.bits().size());
        if (view.bytes() == nullptr) return {};
        std::memcpy(copy.bits().data(), view.bytes(), copy.bits().size());
        copy.palette() = palette_;
        return copy;
    }

private:
    UniqueHandle section_;
    int width_;
    int height_;
    int bitsPerPixel_;
    bool masks565_;
    std::vector<PaletteEntry> palette_;
};

}  // namespace

std::unique_ptr<ParkedPicture> ParkInPagingFile(const PictureView& picture) {
    if (picture.empty()) return nullptr;
    const auto bytes = static_cast<std::uint64_t>(picture.stride()) * static_cast<std::uint64_t>(picture.height);
    UniqueHandle section(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                            static_cast<DWORD>(bytes >> 32), static_cast<DWORD>(bytes), nullptr));
    if (!section) return nullptr;
    {
        const MappedView view(section.get(), FILE_MAP_WRITE, static_cast<std::size_t>(bytes));
        if (view.bytes() == nullptr) return nullptr;
        std::memcpy(view.bytes(), picture.bits, static_cast<std::size_t>(bytes));
    }
    return std::make_unique<SectionPicture>(std::move(section), picture);
}

}  // namespace pixmerle::win32
