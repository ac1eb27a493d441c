#pragma once
// The memory a PNG save works in: the filtered picture, the compressed stream and the
// compressor. A burst of captures reuses it (fresh pages cost more than the compression
// saves); the poll loop gives it back once no save has come for a while.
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

    PngWorkspace();
    PngWorkspace(const PngWorkspace&) = delete;
    PngWorkspace& operator=(const PngWorkspace&) = delete;
    PngWorkspace(PngWorkspace&&) = delete;
    PngWorkspace& operator=(PngWorkspace&&) = delete;
    ~PngWorkspace();

    // Makes room for `filteredBytes` of filtered rows and their compressed stream at the
    // libdeflate level, keeping what is already big enough. Throws SaveError when the memory
    // cannot be had (nothing is held then).
    void prepare(std::size_t filteredBytes, int deflateLevel, Clock::time_point now);

    [[nodiscard]] std::uint8_t* filtered() const { return filtered_.get(); }
    [[nodiscard]] std::uint8_t* compressed() const { return compressed_.get(); }
    [[nodiscard]] std::size_t compressedCapacity() const { return compressedCapacity_; }
    [[nodiscard]] libdeflate_compressor* compressor() const { return compressor_.get(); }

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
    std::unique_ptr<std::uint8_t[]> filtered_;
    std::size_t filteredCapacity_ = 0;
    std::unique_ptr<std::uint8_t[]> compressed_;
    std::size_t compressedCapacity_ = 0;
    std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor_;
    int level_ = -1;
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
