// One capture split into its parts, per format, at the slider's default: the grab (a copy of
// the screen's bytes into the buffer, which a BitBlt does on Windows), the encoding into
// memory, the file write of those bytes, and the whole autosave write step to a file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/peers.h"
#include "bench/screenshot.h"
#include "core/picture_buffer.h"
#include "output/autosave.h"
#include "output/bmp_writer.h"
#include "output/compression.h"
#include "output/jpeg_writer.h"
#include "output/png_writer.h"
#include "output/tiff/tiff_writer.h"
#include "tests/support/fake/fake_capture.h"

namespace {

using pixmerle::PictureView;

constexpr int DefaultPosition = 75;
// Indexed by the format number, in the order of EncodeTo's cases: 0 is bmp, 1 jpg, 2 png and 3
// tif.
constexpr const char* Extensions[] = {"bmp", "jpg", "png", "tif"};

// Both pictures are made at the first call and kept for the process, so the references stay valid.
// Any size other than 1280 x 1024 gives the 1920 x 1080 picture.
const pixbench::Screenshot& Shot(int width, int height) {
    static const pixbench::Screenshot small = pixbench::MakeScreenshot(1280, 1024);
    static const pixbench::Screenshot large = pixbench::MakeScreenshot(1920, 1080);
    return width == 1280 && height == 1024 ? small : large;
}

void EncodeTo(std::ostream& out, const PictureView& v, int format) {
    switch (format) {
        case 0: pixmerle::WriteBmpStream(out, v); break;
        case 1: pixmerle::WriteJpegStream(out, v, pixmerle::JpegQualityForPosition(DefaultPosition)); break;
        case 2: pixmerle::WritePngStream(out, v, pixmerle::PngLevelForPosition(DefaultPosition)); break;
        default: pixmerle::WriteTiffStream(out, v); break;
    }
}

std::string Encode(const PictureView& v, int format) {
    std::stringstream out(std::ios::in | std::ios::out | std::ios::binary);
    EncodeTo(out, v, format);
    return std::move(out).str();
}

// Makes the folders once, at the first call. The directory named C: with Shots inside mirrors the
// C:\Shots of AutosaveStep's settings; folders left by an earlier run are accepted.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / "pixmerle-capture-bench";
        std::filesystem::create_directories(p / "C:" / "Shots");
        return p;
    }();
    return folder;
}

void Grab(benchmark::State& state) {
    const PictureView& v = Shot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).view;
    pixmerle::PictureBuffer buffer;
    for (auto _ : state) {
        buffer = pixmerle::PictureBuffer::copyOf(v);
        // Keeps the compiler from dropping a copy whose bytes nobody reads.
        benchmark::DoNotOptimize(buffer.bits().data());
    }
}

void EncodeOnly(benchmark::State& state) {
    const PictureView& v = Shot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).view;
    const int format = static_cast<int>(state.range(2));
    // Into memory reserved beforehand, so that only the encoding is timed.
    pixbench::MemorySink sink(32U << 20);
    std::ostream out(&sink);
    std::size_t bytes = 0;
    for (auto _ : state) {
        sink.Rewind();
        // An error state left by one pass would make the stream refuse the writes of the next,
        // which would then time nothing.
        out.clear();
        EncodeTo(out, v, format);
        bytes = sink.size();
    }
    // The size from the last pass; the picture and the settings are the same in each.
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(Extensions[format]);
}

void WriteOnly(benchmark::State& state) {
    const PictureView& v = Shot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).view;
    const int format = static_cast<int>(state.range(2));
    // Encoded before the loop, so that the timing covers only opening, writing and closing the
    // file.
    const std::string encoded = Encode(v, format);
    const auto path = Folder() / (std::string("write.") + Extensions[format]);
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
        // Closing belongs to the timed part: it hands the bytes still in the stream's buffer to
        // the system. It doesn't wait for them to reach the disk.
        out.close();
    }
    state.SetLabel(Extensions[format]);
}

// Times AutosaveCapture as a whole, with the picture as its input rather than ready-made bytes.
// Its result is passed to DoNotOptimize so that the call counts as used.
void AutosaveStep(benchmark::State& state) {
    const PictureView& v = Shot(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).view;
    const int format = static_cast<int>(state.range(2));
    pixmerle::fake::FakeFiles files;
    files.root = Folder();
    const pixmerle::AutosaveSettings settings{"C:\\Shots", 2, "Screenshot-", "0", false, format, DefaultPosition};
    for (auto _ : state) benchmark::DoNotOptimize(pixmerle::AutosaveCapture(files, {}, v, settings));
    state.SetLabel(Extensions[format]);
}

// Gives each benchmark its arguments, read back as range(0) to range(2): width, height and, with
// perFormat, the format. That makes 2 runs without formats and 2 x 4 = 8 with them; {1920, 1080,
// 2} is the png of the larger picture. A benchmark that reads range(2) must be registered with
// perFormat true.
void Sizes(benchmark::internal::Benchmark* b, bool perFormat) {
    for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1920, 1080}}) {
        if (!perFormat) {
            b->Args({w, h});
            continue;
        }
        for (int f = 0; f < 4; ++f) b->Args({w, h, f});
    }
    b->Unit(benchmark::kMillisecond);
}

// Apply passes nothing but the benchmark, so a lambda adds the flag. The grab copies pixels before
// any format matters, hence false.
BENCHMARK(Grab)->Apply([](auto* b) { Sizes(b, false); });
BENCHMARK(EncodeOnly)->Apply([](auto* b) { Sizes(b, true); });
BENCHMARK(WriteOnly)->Apply([](auto* b) { Sizes(b, true); });
BENCHMARK(AutosaveStep)->Apply([](auto* b) { Sizes(b, true); });

}  // namespace

BENCHMARK_MAIN();
