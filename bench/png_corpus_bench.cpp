// Our PNG writer at slider 75, 50 and 0 against libpng at levels 3 and 9 on every PNG of a
// folder, each file read into a bottom-up 32-bit picture as a capture would give it.
// Usage: pixmerle_png_bench <folder> [--json] [--repeat N]
//        pixmerle_png_bench --synthetic <file.png>   (writes the synthetic picture)
#include <png.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/peers.h"
#include "bench/screenshot.h"
#include "output/compression.h"
#include "output/png_writer.h"

namespace pixbench {
namespace {

// The view points into bits, so the two must stay together: a copied Picture would still view the
// source's buffer.
struct Picture {
    std::string name;
    std::vector<std::uint8_t> bits;  // bottom-up BGRX rows
    pixmerle::PictureView view;
};

// Any PNG libpng reads, as 32-bit B,G,R,x rows bottom-up.
bool ReadPicture(const std::filesystem::path& path, Picture& out) {
    // libpng needs the rest of the struct zeroed and the version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    // Set between the two calls: PNG_IMAGE_SIZE and the final read both go by it, so grey, palette
    // and RGB files alike come out as four bytes a pixel.
    image.format = PNG_FORMAT_BGRA;
    const auto stride = static_cast<std::ptrdiff_t>(image.width) * 4;
    out.bits.assign(PNG_IMAGE_SIZE(image), 0);
    // A negative stride stores the rows bottom-up, as a DIB does.
    if (png_image_finish_read(&image, nullptr, out.bits.data(), static_cast<png_int_32>(-stride), nullptr) == 0)
        return false;
    out.name = path.filename().string();
    out.view.width = static_cast<int>(image.width);
    out.view.height = static_cast<int>(image.height);
    out.view.bitsPerPixel = 32;
    out.view.bits = out.bits.data();
    return true;
}

// Only the difference of two calls means anything. Seconds and nanoseconds are joined as
// milliseconds: 2 s and 500,000,000 ns give 2500.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);  // every thread of the process: the writer's pool too
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One line of results: both times are medians, while bytes is the size from the last run.
struct Row {
    std::string writer;
    int slider = 0;
    double wallMs = 0;
    double cpuMs = 0;
    std::size_t bytes = 0;
};

// Runs encode once untimed, then repeat times under both clocks. The medians are taken separately,
// so the wall and processor times may come from different runs. repeat must be at least 1, or the
// medians would index empty vectors.
template <typename Encode>
Row Measure(const std::string& writer, int slider, int repeat, Encode encode) {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::size_t bytes = encode();  // warm: the kept workspace and pool, as in a burst
    for (int i = 0; i < repeat; ++i) {
        // The wall clock is read first and last, so the processor clock's span lies inside it.
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = CpuMs();
        bytes = encode();
        cpu.push_back(CpuMs() - c0);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    // The middle of 5 sorted runs is index 2; for an even count such as 4, index 2 is the upper of
    // the two middle ones.
    return {writer, slider, wall[wall.size() / 2], cpu[cpu.size() / 2], bytes};
}

// The order of the returned rows is fixed: PrintTable finds its yardsticks by index.
std::vector<Row> Encode(const Picture& p, int repeat) {
    // 256 MiB allocated once and reused for every picture, so no timed run pays for it.
    static MemorySink sink(256U << 20);
    std::ostream out(&sink);
    const auto ours = [&](int slider) {
        return Measure("ours", slider, repeat, [&] {
            sink.Rewind();
            // An error bit left by an earlier run would make the stream refuse later writes.
            out.clear();
            pixmerle::WritePngStream(out, p.view, pixmerle::PngLevelForPosition(slider));
            return sink.size();
        });
    };
    // Only level reaches libpng; slider is a label that tells which of our rows this one is
    // measured against.
    const auto libpng = [&](int level, int slider) {
        return Measure("libpng", slider, repeat, [&] { return LibpngPng(p.view, level); });
    };
    return {ours(75), ours(50), ours(0), libpng(3, 75), libpng(9, 0)};
}

// Quotes and backslashes get a backslash, control characters are dropped, and other bytes pass
// unchanged.
std::string JsonString(const std::string& s) {
    std::string j = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') j += '\\';
        // Without the cast, UTF-8 bytes would be negative where char is signed, and would be
        // dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        j += c;
    }
    return j + "\"";
}

// One object per line, so that the output can be read line by line; the writer names are our own
// literals and need no escaping.
void PrintJson(const Picture& p, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        std::printf(
            "{\"file\": %s, \"writer\": \"%s\", \"slider\": %d, \"wall_ms\": %.2f, \"cpu_ms\": %.2f, \"bytes\": %zu}\n",
            JsonString(p.name).c_str(), r.writer.c_str(), r.slider, r.wallMs, r.cpuMs, r.bytes);
    }
    std::fflush(stdout);
}

// Ratios of each of our rows to libpng level 3 (slider 75 and 50) or level 9 (slider 0).
void PrintTable(const Picture& p, const std::vector<Row>& rows) {
    std::printf("%s (%d x %d)\n", p.name.c_str(), p.view.width, p.view.height);
    // Indexes into the list Encode returns: three rows of ours, then libpng 3 and libpng 9.
    const Row& l3 = rows[3];
    const Row& l9 = rows[4];
    for (const Row& r : rows) {
        const Row& yard = r.slider == 0 ? l9 : l3;
        const char* yardName = r.slider == 0 ? "libpng 9" : "libpng 3";
        // The temporary "slider N" string lives until the whole printf call ends, so its c_str()
        // is still valid there.
        std::printf("  %-6s %-9s wall %8.1f ms  cpu %8.1f ms  %9zu B", r.writer.c_str(),
                    r.writer == "ours" ? ("slider " + std::to_string(r.slider)).c_str()
                                       : (r.slider == 0 ? "level 9" : "level 3"),
                    r.wallMs, r.cpuMs, r.bytes);
        // 30 ms against the yardstick's 60 ms prints as 0.50x.
        if (r.writer == "ours") {
            std::printf("  vs %s: wall %.2fx cpu %.2fx size %.3fx", yardName, r.wallMs / yard.wallMs,
                        r.cpuMs / yard.cpuMs, static_cast<double>(r.bytes) / static_cast<double>(yard.bytes));
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

int WriteSynthetic(const char* path) {
    const Screenshot shot = MakeScreenshot();
    std::ofstream file(path, std::ios::binary);
    pixmerle::WritePngStream(file, shot.view, 9);
    // The exit code follows the stream's state once the writer returns.
    return file ? 0 : 1;
}

}  // namespace
}  // namespace pixbench

int main(int argc, char** argv) {
    using namespace pixbench;
    // Taken before the loop, which would read both words as folder names.
    if (argc == 3 && std::strcmp(argv[1], "--synthetic") == 0) return WriteSynthetic(argv[2]);
    std::string folder;
    bool json = false;
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is no number; the floor of 1 keeps the one timed run
            // Measure needs.
            repeat = std::max(1, std::atoi(argv[++i]));
        } else {
            // With several folder names the last one wins.
            folder = argv[i];
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: %s <folder of PNG files> [--json] [--repeat N]\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    // Subfolders are not entered, and the match is case-sensitive: "a.PNG" is passed over.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".png") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the output comparable between runs.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no PNG files in %s\n", folder.c_str());
        return 1;
    }
    // Kept out of JSON mode, where each line on stdout must be an object.
    if (!json) std::printf("medians of %d; ratios: ours / libpng (below 1: faster or smaller)\n", repeat);
    for (const auto& f : files) {
        Picture p;
        // One unreadable file ends the run; results of the files before it are already printed and
        // flushed.
        if (!ReadPicture(f, p)) {
            std::fprintf(stderr, "cannot read %s\n", f.c_str());
            return 1;
        }
        const auto rows = Encode(p, repeat);
        if (json)
            PrintJson(p, rows);
        else
            PrintTable(p, rows);
    }
    return 0;
}
