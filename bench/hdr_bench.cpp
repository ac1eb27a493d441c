// The HDR desktop's mapping to 8-bit sRGB at 3840 x 2160: the table over every half that the
// grab uses, against the arithmetic per channel it replaces, and the table's making (once per
// SDR white level).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/hdr_to_sdr.h"

namespace {

constexpr int Width = 3840;
constexpr int Height = 2160;
constexpr double White = 240.0;

// The half of a float in [0, 65504] (rounded toward zero; enough for a bench picture).
std::uint16_t toHalf(float value) {
    if (value < 6.1035156e-05F) return 0;
    int exponent = 0;
    float mantissa = std::frexp(value, &exponent);  // value = mantissa x 2^exponent, mantissa in [0.5, 1)
    const auto bits =
        static_cast<std::uint16_t>(((exponent + 14) << 10) | (static_cast<int>(mantissa * 2048.0F) & 0x3FF));
    return bits;
}

// An HDR desktop as a 240-nit SDR white gives it: SDR windows in [0, 3] (a gradient and text-like
// noise), a few HDR highlights up to 12 (a video), a black taskbar.
const std::vector<std::uint16_t>& Desktop() {
    static const std::vector<std::uint16_t> halfs = [] {
        std::vector<std::uint16_t> out(static_cast<std::size_t>(Width) * Height * 4);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> noise(0.0F, 3.0F);
        std::size_t i = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                float r = 3.0F * static_cast<float>(x) / Width;
                float g = 3.0F * static_cast<float>(y) / Height;
                float b = 1.5F;
                if (x > 400 && x < 2000 && y > 300 && y < 1500 && (x * 7 + y * 13) % 11 < 3) r = g = b = noise(random);
                if (x > 2200 && x < 3400 && y > 400 && y < 1100) r = g = b = 4.0F * noise(random);
                if (y > Height - 80) r = g = b = 0.0F;
                out[i++] = toHalf(r);
                out[i++] = toHalf(g);
                out[i++] = toHalf(b);
                out[i++] = toHalf(1.0F);
            }
        return out;
    }();
    return halfs;
}

void TableMapping(benchmark::State& state) {
    const auto& desktop = Desktop();
    const pixmerle::HdrToSdr map(White);
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(Width) * Height * 4);
    for (auto _ : state) {
        for (int y = 0; y < Height; ++y)
            map.mapRow(desktop.data() + static_cast<std::size_t>(y) * Width * 4,
                       picture.data() + static_cast<std::size_t>(Height - 1 - y) * Width * 4, Width);
        benchmark::DoNotOptimize(picture.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(TableMapping)->Unit(benchmark::kMillisecond);

void ArithmeticPerChannel(benchmark::State& state) {
    const auto& desktop = Desktop();
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(Width) * Height * 4);
    for (auto _ : state) {
        const std::uint16_t* in = desktop.data();
        std::uint8_t* out = picture.data();
        for (std::size_t i = 0; i < static_cast<std::size_t>(Width) * Height; ++i, in += 4, out += 4) {
            out[0] = pixmerle::ScRgbToSrgb8(pixmerle::HalfToDouble(in[2]), White);
            out[1] = pixmerle::ScRgbToSrgb8(pixmerle::HalfToDouble(in[1]), White);
            out[2] = pixmerle::ScRgbToSrgb8(pixmerle::HalfToDouble(in[0]), White);
            out[3] = 0;
        }
        benchmark::DoNotOptimize(picture.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(ArithmeticPerChannel)->Unit(benchmark::kMillisecond)->Iterations(2);

void MakingTheTable(benchmark::State& state) {
    for (auto _ : state) {
        const pixmerle::HdrToSdr map(White);
        benchmark::DoNotOptimize(&map);
    }
}
BENCHMARK(MakingTheTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
