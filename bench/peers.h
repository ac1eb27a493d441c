#pragma once
// The yardsticks: other encoders doing the same job, and a memory sink for our streams.
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <vector>

#include "core/picture.h"

namespace pixbench {

// libpng with its default adaptive filtering, reading the BGRX rows in place.
std::size_t LibpngPng(const pixmerle::PictureView& picture, int level);
// stb_image_write from a ready top-down RGB buffer.
std::size_t StbPng(const std::vector<std::uint8_t>& rgb, int width, int height, int level);
// Bare libjpeg: defaults, quality, baseline, from a ready top-down RGB buffer into memory.
std::size_t LibjpegJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality);
// The picture as top-down RGB, prepared once for the peers that need it.
std::vector<std::uint8_t> TopDownRgb(const pixmerle::PictureView& picture);

// A stream buffer over preallocated memory: writes are memcpy, seeks move the position.
class MemorySink : public std::streambuf {
public:
    explicit MemorySink(std::size_t capacity) : data_(capacity) {}
    void Rewind() {
        pos_ = 0;
        size_ = 0;
    }
    [[nodiscard]] std::size_t size() const { return size_; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int_type overflow(int_type c) override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    std::vector<char> data_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
};

}  // namespace pixbench
