// Each writer against its yardstick on one 1920 x 1080 screenshot, in one run, then the ratios.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "bench/alloc_tracker.h"
#include "bench/peers.h"
#include "bench/screenshot.h"
#include "output/bmp_writer.h"
#include "output/jpeg_writer.h"
#include "output/png_filter.h"
#include "output/png_workspace.h"
#include "output/png_writer.h"
#include "output/rgb_rows.h"
#include "output/tiff/tiff_writer.h"

namespace pixbench {
namespace {

using pixmerle::PictureView;

// Built on the first call and kept until the program ends; the jobs rely on this, as they hold
// references to its view.
const Screenshot& Shot() {
    static const Screenshot shot = MakeScreenshot();
    return shot;
}

// Converted once, so the peers that need RGB are not charged for the conversion.
const std::vector<std::uint8_t>& ShotRgb() {
    static const std::vector<std::uint8_t> rgb = TopDownRgb(Shot().view);
    return rgb;
}

std::filesystem::path TempFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

// One encoding of the screenshot; returns the bytes produced.
using Job = std::function<std::size_t()>;

// sink must stay above out: members are built in order, and the stream is given a sink that
// already exists.
struct Jobs {
    MemorySink sink{32U << 20};
    std::ostream out{&sink};

    std::size_t ToSink(const std::function<void(std::ostream&)>& write) {
        // Every write starts at position 0 with no error bits, so the size returned belongs to
        // this write alone.
        sink.Rewind();
        out.clear();
        write(out);
        return sink.size();
    }
};

// One sink serves all the jobs, which must therefore run one after another.
Jobs& Shared() {
    static Jobs jobs;
    return jobs;
}

// Turns a function that writes to a stream into a Job; the closure owns the function, so the Job
// can be copied and kept.
Job Ours(std::function<void(std::ostream&)> write) {
    return [write = std::move(write)] { return Shared().ToSink(write); };
}

// The limit for a writer that only moves bytes: the same amount copied from the picture into
// memory of the same size as the sink's.
Job Memcpy(std::size_t bytes) {
    return [bytes] {
        // One target shared by all jobs made here, filled on first use so that its pages are
        // already in memory for later copies.
        static std::vector<char> target(32U << 20, 1);
        const auto& source = Shot().bits;
        // The picture holds 1920 * 1080 * 4 = 8,294,400 bytes. A larger request copies only those,
        // yet the requested count is returned, so the size ratio still compares with the expected
        // file size.
        const std::size_t n = std::min(bytes, source.size());
        std::memcpy(target.data(), source.data(), n);
        // Nothing reads the copy, so without this the compiler could drop it.
        benchmark::DoNotOptimize(target.data());
        return bytes;
    };
}

std::size_t FileSize(const std::filesystem::path& p) { return static_cast<std::size_t>(std::filesystem::file_size(p)); }

// The names are keys: PrintRatio looks results up by them, and PrintPeakMemory skips those
// containing "memcpy". The closures take v by reference, which is fine because Shot() is static,
// and the local numbers by value.
std::vector<std::pair<std::string, Job>> AllJobs() {
    const PictureView& v = Shot().view;
    const int w = v.width;
    const int h = v.height;
    std::vector<std::pair<std::string, Job>> jobs;
    for (const int level : {3, 9, 0}) {
        const std::string group = "PNG L" + std::to_string(level);
        jobs.emplace_back(group + "/pixmerle",
                          Ours([&v, level](std::ostream& o) { pixmerle::WritePngStream(o, v, level); }));
        jobs.emplace_back(group + "/libpng", [&v, level] { return LibpngPng(v, level); });
        jobs.emplace_back(group + "/stb", [w, h, level] { return StbPng(ShotRgb(), w, h, level); });
    }
    // The first save of a burst: the workspace's memory is fresh (released by the idle poll).
    jobs.emplace_back("PNG L3 first/pixmerle", Ours([&v](std::ostream& o) {
                          // Inside the job, so that every iteration starts without the kept
                          // memory; the release itself is timed as well.
                          pixmerle::SharedPngWorkspace().release();
                          pixmerle::WritePngStream(o, v, 3);
                      }));
    // The size comes from the file system, so the timing also covers that query. Each run writes
    // to the same name.
    jobs.emplace_back("PNG L3 file/pixmerle", [&v] {
        pixmerle::WritePngFile(TempFile("pixbench.png"), v, 3);
        return FileSize(TempFile("pixbench.png"));
    });
    jobs.emplace_back("JPEG q75/pixmerle", Ours([&v](std::ostream& o) { pixmerle::WriteJpegStream(o, v, 75); }));
    jobs.emplace_back("JPEG q75/libjpeg", [w, h] { return LibjpegJpeg(ShotRgb(), w, h, 75); });

    // A 14-byte file header and a 40-byte info header, then the rows at the picture's own stride.
    const std::size_t bmpBytes = 54 + v.stride() * static_cast<std::size_t>(h);
    jobs.emplace_back("BMP/pixmerle", Ours([&v](std::ostream& o) { pixmerle::WriteBmpStream(o, v); }));
    jobs.emplace_back("BMP/memcpy", Memcpy(bmpBytes));
    jobs.emplace_back("BMP file/pixmerle", [&v] {
        pixmerle::WriteBmpFile(TempFile("pixbench.bmp"), v);
        return FileSize(TempFile("pixbench.bmp"));
    });
    // Three bytes a pixel plus 226 others: 6,221,026 for 1920 x 1080. The cast makes the product a
    // size_t before h comes in.
    const std::size_t tiffBytes = 40 + 3 * static_cast<std::size_t>(w) * h + 186;
    jobs.emplace_back("TIFF/pixmerle", Ours([&v](std::ostream& o) { pixmerle::WriteTiffStream(o, v); }));
    jobs.emplace_back("TIFF/memcpy", Memcpy(tiffBytes));
    jobs.emplace_back("TIFF file/pixmerle", [&v] {
        pixmerle::WriteTiffFile(TempFile("pixbench.tif"), v);
        return FileSize(TempFile("pixbench.tif"));
    });
    return jobs;
}

struct Result {
    double ms = 0;     // real time
    double cpuMs = 0;  // this thread's processor time: steadier on a busy machine
    double bytes = 0;
};

// Keeps every run's time and size for the ratio table printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions, the single runs and their aggregates share one run name. A median replaces
    // what a single run stored and is not overwritten by later single runs; other aggregates are
    // skipped. Without repetitions the plain run stands. The console still gets everything.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = r.run_name.str();
            if (!median && medians.contains(name)) continue;
            if (median) medians.insert(name);
            const auto bytes = r.counters.find("bytes");
            // The adjusted times are in the benchmark's own unit, so they are milliseconds only
            // because main registers every job with kMillisecond. A run without the counter gets
            // size 0.
            results[name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(),
                             bytes == r.counters.end() ? 0.0 : bytes->second.value};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Result> results;
    std::set<std::string> medians;
};

void PrintRatio(const RatioReporter& rep, const std::string& ours, const std::string& other) {
    const auto a = rep.results.find(ours);
    const auto b = rep.results.find(other);
    // A benchmark left out by a filter on the command line has no result, and its ratios are
    // silently omitted.
    if (a == rep.results.end() || b == rep.results.end()) return;
    const Result& x = a->second;
    const Result& y = b->second;
    std::printf("%-26s vs %-24s cpu %5.2fx  real %5.2fx  size %.3fx  (cpu %.2f ms, %.0f KiB vs %.2f ms, %.0f KiB)\n",
                ours.c_str(), other.c_str(), x.cpuMs / y.cpuMs, x.ms / y.ms, x.bytes / y.bytes, x.cpuMs, x.bytes / 1024,
                y.cpuMs, y.bytes / 1024);
}

// The filtered rows of the screenshot, as the PNG writer compresses them.
std::vector<std::uint8_t> FilteredShot() {
    const PictureView& v = Shot().view;
    const std::size_t rowBytes = static_cast<std::size_t>(v.width) * 3;
    std::vector<std::uint8_t> out;
    pixmerle::PngRowFilter filter(rowBytes, 3);
    pixmerle::RgbRows rows(v);
    // Top to bottom, because PNG filters predict a row from the one above it.
    for (int y = 0; y < v.height; ++y) {
        const auto row = filter.next(rows.top(y));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Times five calls by the process's processor time, with no warm-up, and returns the median with
// the last call's size.
template <typename Compress>
std::pair<double, std::size_t> MedianOfFive(Compress compress) {
    std::vector<double> ms;
    std::size_t bytes = 0;
    for (int i = 0; i < 5; ++i) {
        const std::clock_t start = std::clock();
        bytes = compress();
        ms.push_back(1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[2], bytes};
}

// Each zlib level of the slider against the libdeflate level the writer uses for it, and the
// levels around that one: the map must give files no larger than zlib did, in less time.
void PrintLevelMap() {
    const std::vector<std::uint8_t> data = FilteredShot();
    // compressBound is zlib's worst case, so even level 0, which only stores, fits.
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(data.size())) + 1024);
    std::printf("\nSlider's zlib level -> libdeflate level (zlib stream of the filtered shot, processor time)\n");
    for (int zl = 0; zl <= 9; ++zl) {
        const auto [zms, zbytes] = MedianOfFive([&] {
            // compress2 takes the room available in n and leaves the length there, so n is set
            // anew for each run; otherwise the second run would have only the first one's length
            // as room.
            uLongf n = static_cast<uLongf>(out.size());
            compress2(out.data(), &n, data.data(), static_cast<uLong>(data.size()), zl);
            return static_cast<std::size_t>(n);
        });
        std::printf("  zlib %d: %8zu B %7.1f ms |", zl, zbytes, zms);
        const int mapped = pixmerle::DeflateLevelForZlibLevel(zl);
        // One level either side, kept within libdeflate's 0 to 12: a mapped 6 shows 5, 6 and 7, a
        // mapped 12 only 11 and 12. The asterisk marks the mapped one.
        for (int dl = std::max(0, mapped - 1); dl <= std::min(12, mapped + 1); ++dl) {
            // Allocated outside the closure, so only the compression is timed.
            libdeflate_compressor* c = libdeflate_alloc_compressor(dl);
            const auto [dms, dbytes] = MedianOfFive(
                [&] { return libdeflate_zlib_compress(c, data.data(), data.size(), out.data(), out.size()); });
            libdeflate_free_compressor(c);
            std::printf(" %sL%d %8zu B %6.1f ms", dl == mapped ? "*" : " ", dl, dbytes, dms);
        }
        std::printf("\n");
    }
}

void PrintPeakMemory(const std::vector<std::pair<std::string, Job>>& jobs) {
    const std::size_t picture = Shot().bits.size();
    std::printf("\nPeak heap growth during one write (picture itself: %zu KiB)\n", picture / 1024);
    for (const auto& [name, job] : jobs) {
        if (name.find("memcpy") != std::string::npos) continue;
        // Released before the peak is reset, so that the job's own allocation of the workspace
        // falls within the measured span.
        pixmerle::SharedPngWorkspace().release();  // what a first save needs
        ResetPeak();
        job();
        std::printf("  %-28s %8zu KiB\n", name.c_str(), PeakGrowth() / 1024);
    }
}

}  // namespace
}  // namespace pixbench

int main(int argc, char** argv) {
    using namespace pixbench;
    // Takes the library's own flags, such as filters and repetitions, out of argv.
    benchmark::Initialize(&argc, argv);
    // The sink and the RGB copy are built now, or the first job to use them would be timed doing
    // it.
    Shared();
    ShotRgb();
    const auto jobs = AllJobs();
    for (const auto& [name, job] : jobs) {
        // The closure keeps its own copy of the job; the list is needed again for the memory
        // table.
        benchmark::RegisterBenchmark(name.c_str(), [job = job](benchmark::State& state) {
            std::size_t bytes = 0;
            for (auto _ : state) bytes = job();
            // RatioReporter looks this counter up by the same name. Every iteration encodes the
            // same picture, so the last size stands for all.
            state.counters["bytes"] = static_cast<double>(bytes);
        })->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    // Fills the reporter, so the ratios can only be printed after it.
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRatios (ours / yardstick; time below 1 is faster, size below 1 is smaller)\n");
    // These strings must match the names built in AllJobs; one that does not prints no line.
    for (const char* group : {"PNG L3", "PNG L9", "PNG L0"}) {
        PrintRatio(reporter, std::string(group) + "/pixmerle", std::string(group) + "/libpng");
        PrintRatio(reporter, std::string(group) + "/pixmerle", std::string(group) + "/stb");
    }
    PrintRatio(reporter, "PNG L3 first/pixmerle", "PNG L3/libpng");
    // Ours against ours: what starting without the kept workspace costs.
    PrintRatio(reporter, "PNG L3 first/pixmerle", "PNG L3/pixmerle");
    PrintRatio(reporter, "JPEG q75/pixmerle", "JPEG q75/libjpeg");
    PrintRatio(reporter, "BMP/pixmerle", "BMP/memcpy");
    // The yardstick is still the copy in memory, so this ratio includes the cost of the file
    // system.
    PrintRatio(reporter, "BMP file/pixmerle", "BMP/memcpy");
    PrintRatio(reporter, "TIFF/pixmerle", "TIFF/memcpy");
    PrintRatio(reporter, "TIFF file/pixmerle", "TIFF/memcpy");
    PrintLevelMap();
    PrintPeakMemory(jobs);
    benchmark::Shutdown();
    return 0;
}
