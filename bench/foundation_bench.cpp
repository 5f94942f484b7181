// Hot routines of the machine and the display foundation.
#include <benchmark/benchmark.h>

#include "display/draw.h"
#include "display/display.h"
#include "display/page.h"
#include "display/pcx.h"
#include "session/frame_renderer.h"
#include "platform/machine.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

void BM_Render320x200(benchmark::State& state) {
    auto& m = platform::machine();
    m.reset(platform::ClockKind::Simulated, platform::defaultCostProfile());
    m.vga.setMode(platform::VideoMode::Mode13h);
    for (int i = 0; i < 64000; ++i) m.vga.video()[i] = std::uint8_t(i * 7);
    session::RgbaFrame frame;
    for (auto _ : state) {
        session::renderScreen(m.vga, 0, frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_Render320x200);

void BM_SyncPointNothingDue(benchmark::State& state) {
    auto& m = platform::machine();
    m.reset(platform::ClockKind::Simulated, platform::defaultCostProfile());
    for (auto _ : state) m.clock.syncPoint(m.cost().timer_read);
}
BENCHMARK(BM_SyncPointNothingDue);

void BM_PageCopy(benchmark::State& state) {
    auto& m = platform::machine();
    m.reset(platform::ClockKind::Simulated, platform::defaultCostProfile());
    Page a, b;
    for (auto _ : state) {
        blockCopy(a.at(0), b.at(0), 64000, 0);
        benchmark::DoNotOptimize(b.memory.data());
    }
}
BENCHMARK(BM_PageCopy);

void BM_FloodFillHires(benchmark::State& state) {
    auto& m = platform::machine();
    m.reset(platform::ClockKind::Simulated, platform::defaultCostProfile());
    setDisplayMode(DisplayMode::Graphics640x480);
    int colour = 1;
    for (auto _ : state) {
        floodFill(0, 0, colour);
        colour = colour % 15 + 1;
    }
}
BENCHMARK(BM_FloodFillHires);

// A 320 x 200 picture of short runs, as a painted picture has.
void BM_DecodePcx256(benchmark::State& state) {
    auto& m = platform::machine();
    m.reset(platform::ClockKind::Simulated, platform::defaultCostProfile());
    const auto dir = std::filesystem::temp_directory_path() / "demo-bench-pcx";
    std::filesystem::create_directories(dir);
    std::vector<char> file(128, 0);
    file[10] = char(199);
    file[66] = char(320 & 0xFF);
    file[67] = char(320 >> 8);
    for (int i = 0; i < 64000; i += 2) {
        file.push_back(char(0xC2));
        file.push_back(char((i / 7) & 0x7F));
    }
    file.push_back(0x0C);
    file.resize(file.size() + 768, 0);
    std::ofstream(dir / "B.PCX", std::ios::binary).write(file.data(), std::streamsize(file.size()));
    m.dos.setSearchPath({dir});
    PcxPicture picture;
    for (auto _ : state) {
        loadPcx256("B.PCX", picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DecodePcx256);

}  // namespace
