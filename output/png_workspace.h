#pragma once
// The memory a PNG save works in: the filtered picture, the compressed stripes, and for each
// thread of the stripe pool its compressor and the room to try filters on sample rows. A burst
// of captures reuses it (fresh pages cost more than the compression saves); the poll loop gives
// it back once no save has come for a while.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

struct libdeflate_compressor;

namespace pixmerle {

class PngWorkspace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration KeepFor = std::chrono::seconds(10);
    static constexpr unsigned MaxSlots = 4;  // threads that compress at once

    struct Size {
        std::size_t filteredBytes = 0;    // the whole picture's filtered rows
        std::size_t compressedBytes = 0;  // every stripe's compression bound
        unsigned slots = 1;               // 1 .. MaxSlots
        std::size_t trialBytes = 0;       // the filtered sample rows of one filter's trial
        int deflateLevel = 0;
        int trialLevel = 0;  // of the filters' trials: cheaper than deflateLevel, or the same
    };

    // What one thread works with.
    struct Slot {
        libdeflate_compressor* compressor = nullptr;
        libdeflate_compressor* trialCompressor = nullptr;  // `compressor` when the levels are the same
        std::uint8_t* trial = nullptr;                     // trialBytes of sample rows
        std::uint8_t* trialCompressed = nullptr;
        std::size_t trialCompressedCapacity = 0;
    };

    PngWorkspace();
    PngWorkspace(const PngWorkspace&) = delete;
    PngWorkspace& operator=(const PngWorkspace&) = delete;
    PngWorkspace(PngWorkspace&&) = delete;
    PngWorkspace& operator=(PngWorkspace&&) = delete;
    ~PngWorkspace();

    // Makes room for `size`, keeping what is already big enough. Throws SaveError when the
    // memory cannot be had (nothing is held then).
    void prepare(const Size& size, Clock::time_point now);

    [[nodiscard]] std::uint8_t* filtered() const { return filtered_.data.get(); }
    [[nodiscard]] std::uint8_t* compressed() const { return compressed_.data.get(); }
    [[nodiscard]] std::size_t compressedCapacity() const { return compressed_.capacity; }
    [[nodiscard]] Slot slot(unsigned i) const;

    [[nodiscard]] bool held() const { return held_; }
    // Gives everything back when the last prepare is KeepFor or longer ago.
    void releaseIfIdle(Clock::time_point now) {
        if (held_ && now - lastUse_ >= KeepFor) release();
    }
    void release();

private:
    struct FreeCompressor {
        void operator()(libdeflate_compressor* c) const;
    };
    struct Buffer {
        std::unique_ptr<std::uint8_t[]> data;
        std::size_t capacity = 0;
        void reserve(std::size_t bytes);
        void reset();
    };
    struct OwnSlot {
        std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor;
        std::unique_ptr<libdeflate_compressor, FreeCompressor> trialCompressor;  // none: `compressor`
        Buffer trial;
        Buffer trialCompressed;
    };
    Buffer filtered_;
    Buffer compressed_;
    std::array<OwnSlot, MaxSlots> slots_;
    int level_ = -1;
    int trialLevel_ = -1;
    bool held_ = false;
    Clock::time_point lastUse_{};
};

// The one workspace of the program's PNG writer.
PngWorkspace& SharedPngWorkspace();

// Called by the poll tick: costs a flag test while nothing is held.
inline void ReleaseIdlePngWorkspace() {
    PngWorkspace& w = SharedPngWorkspace();
    if (w.held()) w.releaseIfIdle(PngWorkspace::Clock::now());
}

}  // namespace pixmerle
