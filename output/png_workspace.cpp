#include "output/png_workspace.h"

#include <libdeflate.h>

#include <new>

#include "output/save_error.h"

namespace pixmerle {

namespace {
// Uninitialised: pages are touched only as the encoder writes them.
std::unique_ptr<std::uint8_t[]> allocate(std::size_t bytes) {
    std::unique_ptr<std::uint8_t[]> p(new (std::nothrow) std::uint8_t[bytes]);
    if (!p) throw SaveError("out of memory for the PNG data");
    return p;
}
}  // namespace

void PngWorkspace::FreeCompressor::operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }

PngWorkspace::PngWorkspace() = default;
PngWorkspace::~PngWorkspace() = default;

void PngWorkspace::prepare(std::size_t filteredBytes, int deflateLevel, Clock::time_point now) {
    try {
        if (!compressor_ || level_ != deflateLevel) {
            compressor_.reset();
            level_ = -1;
            compressor_.reset(libdeflate_alloc_compressor(deflateLevel));
            if (!compressor_) throw SaveError("out of memory for the compressor");
            level_ = deflateLevel;
        }
        if (filteredCapacity_ < filteredBytes) {
            filtered_.reset();
            filteredCapacity_ = 0;
            filtered_ = allocate(filteredBytes);
            filteredCapacity_ = filteredBytes;
        }
        const std::size_t bound = libdeflate_zlib_compress_bound(compressor_.get(), filteredBytes);
        if (compressedCapacity_ < bound) {
            compressed_.reset();
            compressedCapacity_ = 0;
            compressed_ = allocate(bound);
            compressedCapacity_ = bound;
        }
    } catch (...) {
        release();
        throw;
    }
    held_ = true;
    lastUse_ = now;
}

void PngWorkspace::release() {
    filtered_.reset();
    filteredCapacity_ = 0;
    compressed_.reset();
    compressedCapacity_ = 0;
    compressor_.reset();
    level_ = -1;
    held_ = false;
}

PngWorkspace& SharedPngWorkspace() {
    static PngWorkspace workspace;
    return workspace;
}

}  // namespace pixmerle
