// Times what the judges' reaction over the arena costs a frame: fourteen judge skeletons, each advanced, posed and
// placed as engine sprites every frame, against the same frame without them. Drawing is the device's work and is
// timed apart, as a whole shot.
//
//   brazemire_spine_adapter_bench [ASSETS_FOLDER [FOLDER PACK ANIMATION]]
//
// The assets folder defaults to build/assets; the skeleton to a judge's reaction.
#include "engine/AssetLoader.h"
#include "engine/Catalogue.h"
#include "engine/Entity.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "platform/Platform.h"
#include "spine_adapter/SpineData.h"
#include "spine_adapter/SpineMovie.h"

#include <chrono>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace brazemire;

constexpr int kSkeletons = 14;
constexpr int kFrames = 3000;
constexpr int kShots = 20;
// The most frames spent waiting for the pack; the wait ends sooner once it is loaded.
constexpr int kPackPatienceFrames = 600;
constexpr double kColumns = 7;
constexpr double kColumnWidth = 140;
constexpr double kRowHeight = 300;
constexpr double kJudgeScale = 0.6;

// What to load and play. The defaults stand unless the command line replaces them: the assets
// folder alone, or all four together.
struct Target {
    std::string assets = "build/assets";
    std::string folder = "judge_reactions/gorda";
    std::string pack = "judge_reaction_scene";
    std::string animation = "good_end_loop";
};

/// Milliseconds a frame over `frames` frames.
double timeFrames(engine::Runtime& runtime, int frames) {
    // Real time is read only before and after the whole loop, so the clock's own cost is spread
    // over all the frames. `frames` must be above zero, as it is the divisor.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        runtime.runFrame();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}

} // namespace

int main(int argc, char** argv) {
    Target target;
    if (argc >= 2) {
        target.assets = argv[1];
    }
    // Folder, pack and animation count only as a full set: with one or two of them given, argc is
    // 3 or 4 and the defaults stay.
    if (argc == 5) {
        target.folder = argv[2];
        target.pack = argv[3];
        target.animation = argv[4];
    }
    auto catalogue = engine::Catalogue::load(target.assets + "/manifest.json");
    if (!catalogue) {
        fmt::print(stderr, "{}\n", catalogue.error());
        return 1;
    }
    auto device = platform::createHeadlessPlatform({});
    if (!device) {
        fmt::print(stderr, "{}\n", device.error());
        return 1;
    }
    engine::Runtime::Options options;
    options.assetsFolder = target.assets;
    options.catalogue = std::move(*catalogue);
    options.steppedClock = &(*device)->steppedClock();
    auto runtime = engine::Runtime::create(**device, options);
    if (!runtime) {
        fmt::print(stderr, "{}\n", runtime.error());
        return 1;
    }
    auto& run = **runtime;
    run.assets().loadPack(target.pack);
    // Frames are run until the pack reports itself loaded. This comes before the first timing, so
    // that loading is not counted in it.
    for (int i = 0; i < kPackPatienceFrames && !run.assets().isPackLoaded(target.pack); ++i) {
        run.runFrame();
    }
    const double emptyFrame = timeFrames(run, kFrames);

    for (int i = 0; i < kSkeletons; ++i) {
        // Loaded anew for each judge, as the data is moved into the movie below.
        auto data = spine_adapter::SpineData::load(run.assets(), target.folder);
        if (!data) {
            fmt::print(stderr, "{}\n", data.error());
            return 1;
        }
        auto place = engine::Entity::create("judge");
        auto sprite = std::make_shared<engine::Sprite>();
        run.root()->addChild(place);
        place->addComponent(sprite);
        // Cells fill row by row: judge 9 has column 9 % 7 = 2 and row 9 / 7 = 1, which puts it at
        // x = 70 + 2 * 140 = 350 and y = 300 + 300 = 600.
        const int column = i % static_cast<int>(kColumns);
        const int row = i / static_cast<int>(kColumns);
        sprite->setXY(70 + column * kColumnWidth, 300 + row * kRowHeight);
        sprite->setScale(kJudgeScale);
        auto movie = std::make_shared<spine_adapter::SpineMovie>(std::move(*data), std::nullopt);
        movie->loop(0, target.animation);
        // The movie sits on a child of its own, under the entity whose sprite carries the position
        // and the scale.
        auto holder = engine::Entity::create("reaction");
        place->addChild(holder);
        holder->addComponent(movie);
        // Stagger the judges so their keys fall apart, as they do in the arena.
        for (int frame = 0; frame < i * 7; ++frame) {
            run.runFrame();
        }
    }
    // Taken once every judge is in place, so the frames run to stagger them, 7 * (0 + 1 + ... +
    // 13) = 637 in all, stay out of the figure.
    const double judgedFrame = timeFrames(run, kFrames);

    const auto shotStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kShots; ++i) {
        if (auto shot = run.takeShot(); !shot) {
            fmt::print(stderr, "{}\n", shot.error());
            return 1;
        }
    }
    const std::chrono::duration<double, std::milli> shots = std::chrono::steady_clock::now() - shotStart;

    // The first figure is the difference of the two timings, so what a frame costs without
    // skeletons drops out.
    fmt::print("{} skeletons of \"{}\" playing \"{}\": {:.4f} ms a frame of our own work "
               "({:.4f} ms with them, {:.4f} ms without)\n",
               kSkeletons, target.folder, target.animation, judgedFrame - emptyFrame, judgedFrame, emptyFrame);
    fmt::print("a whole off-screen shot of them, drawn and read back: {:.3f} ms\n", shots.count() / kShots);
    return 0;
}
