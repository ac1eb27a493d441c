/*
 * Keeps a PNG save's buffers and compressors from one save to the next. prepare enlarges what is
 * too small and records the time, slot and the accessors hand out raw pointers, and release frees
 * everything. The workspace stays the owner: pointers must be fetched after prepare and not used
 * past the next prepare or release. There is no lock in here.
 */
#include "output/png_workspace.h"

#include <libdeflate.h>

#include <new>

#include "output/save_error.h"

namespace pixmerle {

void PngWorkspace::FreeCompressor::operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }

// Uninitialised: pages are touched only as the encoder writes them.
void PngWorkspace::Buffer::reserve(std::size_t bytes) {
    if (capacity >= bytes) return;
    // The old block goes first, so both are never held at once; its contents are lost.
    reset();
    data.reset(new (std::nothrow) std::uint8_t[bytes]);
    if (!data) throw SaveError("out of memory for the PNG data");
    capacity = bytes;
}

void PngWorkspace::Buffer::reset() {
    data.reset();
    capacity = 0;
}

PngWorkspace::PngWorkspace() = default;
PngWorkspace::~PngWorkspace() = default;

void PngWorkspace::prepare(const Size& size, Clock::time_point now) {
    if (size.slots < 1 || size.slots > MaxSlots) throw SaveError("PNG stripe threads out of range");
    try {
        // A libdeflate compressor's level is fixed when it is allocated, so a change of either
        // level drops the compressors of all slots, including those this save does not use.
        if (level_ != size.deflateLevel || trialLevel_ != size.trialLevel) {
            for (OwnSlot& s : slots_) {
                s.compressor.reset();
                s.trialCompressor.reset();
            }
            level_ = size.deflateLevel;
            trialLevel_ = size.trialLevel;
        }
        for (unsigned i = 0; i < size.slots; ++i) {
            OwnSlot& s = slots_[i];
            if (!s.compressor) {
                s.compressor.reset(libdeflate_alloc_compressor(size.deflateLevel));
                if (!s.compressor) throw SaveError("out of memory for the compressor");
            }
            // With equal levels none is made, and slot() hands out the main compressor for the
            // trials too.
            if (!s.trialCompressor && size.trialLevel != size.deflateLevel) {
                s.trialCompressor.reset(libdeflate_alloc_compressor(size.trialLevel));
                if (!s.trialCompressor) throw SaveError("out of memory for the compressor");
            }
            s.trial.reserve(size.trialBytes);
            // Without a compressor given, libdeflate's bound holds for every level.
            s.trialCompressed.reserve(libdeflate_deflate_compress_bound(nullptr, size.trialBytes));
        }
        filtered_.reserve(size.filteredBytes);
        compressed_.reserve(size.compressedBytes);
    } catch (...) {
        // A half-prepared workspace is emptied, so the next prepare starts afresh.
        release();
        throw;
    }
    held_ = true;
    lastUse_ = now;
}

PngWorkspace::Slot PngWorkspace::slot(unsigned i) const {
    // at() throws std::out_of_range for an index of MaxSlots or more.
    const OwnSlot& s = slots_.at(i);
    return {s.compressor.get(), s.trialCompressor ? s.trialCompressor.get() : s.compressor.get(), s.trial.data.get(),
            s.trialCompressed.data.get(), s.trialCompressed.capacity};
}

void PngWorkspace::release() {
    filtered_.reset();
    compressed_.reset();
    for (OwnSlot& s : slots_) {
        s.compressor.reset();
        s.trialCompressor.reset();
        s.trial.reset();
        s.trialCompressed.reset();
    }
    // No longer matches a level in use, in step with the compressors just freed.
    level_ = -1;
    trialLevel_ = -1;
    held_ = false;
}

PngWorkspace& SharedPngWorkspace() {
    // Built on the first call, and empty until the first prepare.
    static PngWorkspace workspace;
    return workspace;
}

}  // namespace pixmerle
