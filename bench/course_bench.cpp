// Mapping the full show's course, as the window does in the background after
// start: the marks alone, and with a preview picture of every second.
#include <benchmark/benchmark.h>

#include "session/machine_setup.h"

namespace {

void BM_MapCourse(benchmark::State& state) {
    const session::MachineSetup setup{platform::defaultCostProfile(), {DEMO_ASSET_DIR}, "."};
    const bool previews = state.range(0) != 0;
    std::size_t taken = 0;
    for (auto _ : state) {
        const session::Course course = session::mapCourseOf(setup, "", std::nullopt, {}, previews);
        taken = course.previews.count();
        benchmark::DoNotOptimize(course.marks.data());
    }
    state.counters["previews"] = double(taken);
}
BENCHMARK(BM_MapCourse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
