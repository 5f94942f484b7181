// The recorder's own work per frame: the screen scaled to the video picture.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "session/frame_renderer.h"
#include "host/record/frame_scaler.h"

namespace {

// A screen of 256 colours in short runs, as the show's screens are; `shift`
// moves every pixel to another colour.
session::RgbaFrame screen(int width, int height, unsigned shift) {
    session::RgbaFrame f{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (std::size_t i = 0; i < f.pixels.size(); ++i) {
        const std::uint32_t index = (std::uint32_t(i / 3 + i / std::size_t(width)) + shift) & 255;
        f.pixels[i] = 0xFF000000u | (index * 0x9E3779u & 0xFFFFFFu);
    }
    return f;
}

// Two screens that differ in every row, shown by turns: all the work every time.
void scaleBench(benchmark::State& state, host::PictureFormat format, int width, int height) {
    host::FrameScaler scaler({1280, 960}, format);
    const session::RgbaFrame a = screen(width, height, 0), b = screen(width, height, 1);
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.scale((flip = !flip) ? a : b).data());
    }
}

void BM_ScaleYuv320x200(benchmark::State& s) { scaleBench(s, host::PictureFormat::Yuv420, 320, 200); }
void BM_ScaleYuv640x480(benchmark::State& s) { scaleBench(s, host::PictureFormat::Yuv420, 640, 480); }
void BM_ScaleYuv720x400(benchmark::State& s) { scaleBench(s, host::PictureFormat::Yuv420, 720, 400); }
void BM_ScaleBgr320x200(benchmark::State& s) { scaleBench(s, host::PictureFormat::Bgr0, 320, 200); }
BENCHMARK(BM_ScaleYuv320x200);
BENCHMARK(BM_ScaleYuv640x480);
BENCHMARK(BM_ScaleYuv720x400);
BENCHMARK(BM_ScaleBgr320x200);

}  // namespace
