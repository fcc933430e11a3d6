/*
 * Measures three costs: a full engine frame, a signal emission to ten listeners, and parsing and
 * reading a JSON table. Each benchmark prepares its data before the timed loop, so only the
 * repeated work counts.
 */
#include "SteadyScene.h"
#include "engine/Json.h"
#include "engine/Signal.h"

#include <benchmark/benchmark.h>

namespace brazemire::engine {
namespace {

/// Our own CPU time for a frame of 5,000 sprites: the update walk, transforms and batching, with a device that
/// draws nothing.
void steadyFrame(benchmark::State& state) {
    testing::SteadyScene scene;
    // One untimed frame first, so that first-time work stays out of the measurement.
    scene.frame();
    for ([[maybe_unused]] auto _ : state) {
        scene.frame();
    }
    state.counters["drawCalls"] = scene.drawCalls();
    state.counters["sprites"] = testing::SteadyScene::kSprites;
}
BENCHMARK(steadyFrame)->Unit(benchmark::kMicrosecond);

class Owner final : public Disposable {};

void signalEmission(benchmark::State& state) {
    Signal<int> signal;
    Owner owner;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        signal.connect(owner, [&sum](int value) { sum += value; });
    }
    for ([[maybe_unused]] auto _ : state) {
        signal.emit(1);
    }
    // Makes the sum count as used, so the compiler cannot drop the listeners' work.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(signalEmission);

void lenientJsonRead(benchmark::State& state) {
    std::string table = "{\"data\": [";
    for (int i = 0; i < 1000; ++i) {
        // The power is a quoted number with spaces around it, so number() has to convert text; a
        // full pass adds up 1000 × 12.5 = 12500.
        table += (i ? "," : "") + std::string("{\"id\": \"r") + std::to_string(i) + "\", \"power\": \" 12.5 \"}";
    }
    table += "]}";
    for ([[maybe_unused]] auto _ : state) {
        auto parsed = Json::parse(table);
        double total = 0;
        for (const Json& row : parsed.value()["data"].elements()) {
            total += row["power"].number();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(lenientJsonRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brazemire::engine

BENCHMARK_MAIN();
