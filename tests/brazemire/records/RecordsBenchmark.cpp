// Measures how long the game takes to parse and build every packaged table, step by step as the records
// manager spreads them over its timed steps. Prints the times; it judges nothing.
#include "RealTables.h"
#include "RecordsFixture.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/data/records/RecordsBackend.h"
#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/data/records/WorldEventRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "engine/DeferredRelease.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/TreeWalk.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace brazemire;

} // namespace

int main() {
    const auto tables = brazemire::testing::loadRealTables();
    // Problems are printed but do not end the run or change the exit code; the times then cover
    // whatever tables were loaded.
    for (const auto& problem : tables.problems) {
        std::printf("problem: %s\n", problem.c_str());
    }
    engine::Random random(1);
    // The work runs before the line is printed, so anything it or the caller prints without a line
    // break stands in front of the time on the same line.
    const auto timed = [](const char* what, const auto& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        std::printf("%-28s %7.1f ms\n", what,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    const TableFiles& files = *tables.files;
    for (const char* name : RecordsManager::kTablesParsedAside) {
        const auto text = files.readFile(std::string(name) + ".json");
        std::printf("%s: %zu bytes; ", name, text ? text->size() : 0);
        timed("parsed aside", [&] { OfflineDatabaseReaderWriter::getData(name, files); });
    }
    timed("build competition", [&] {
        const CompetitionRecords competitions(files, engine::Json(), random);
        std::printf("%zu competitions; ", competitions.getCompetitionArray().size());
    });
    timed("parse pvp competitions", [&] { OfflineDatabaseReaderWriter::getData("pvp_competitions", files); });
    // The records are temporaries that die inside the lambda, so the time includes destroying
    // them.
    timed("build tips", [&] { TipsRecords(files, engine::Json()); });
    timed("build recipes", [&] { RecipeRecords(files, engine::Json()); });
    timed("build world events", [&] { WorldEventRecords(files, engine::Json()); });
    auto root = engine::Entity::create("root");
    // With no backend and a storage that answers at once with the fallback, neither downloads nor
    // device copies add to the times.
    auto manager = std::make_shared<RecordsManager>(
        RecordsManager::Sources{std::make_shared<brazemire::testing::NoStoredTables>(), nullptr, random, {}});
    root->addComponent(manager);
    bool done = false;
    manager->loadAllRecords(tables.files, [&] { done = true; });

    constexpr double kFrame = 1.0 / 60;
    engine::TreeWalk walk;
    double building = 0;
    double worstFrame = 0;
    int frames = 0;
    // Frames are paced as the game paces them, so that work done off the game's thread has the time it has there.
    auto nextFrame = std::chrono::steady_clock::now();
    // Gives up after 1800 frames, about 30 seconds at this pace, so a build that never calls back
    // cannot hang the run.
    while (!done && frames < 60 * 30) {
        nextFrame += std::chrono::microseconds(16667);
        // The deadline moves by a fixed step and not from the end of the last frame. After a 50 ms
        // frame the next deadlines have already passed, so the following frames run without
        // sleeping until the pace is caught up.
        std::this_thread::sleep_until(nextFrame);
        const auto start = std::chrono::steady_clock::now();
        walk.update(*root, kFrame);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Comes after the time was taken, so freeing what was put off counts towards neither the
        // building time nor the slowest frame.
        engine::DeferredRelease::releaseAll();
        building += ms;
        // Lists the frames that use up nearly all of the 16.7 ms a frame has at 60 per second.
        if (ms > 16) {
            std::printf("  frame %d (%.2f s): %.1f ms\n", frames, frames * kFrame, ms);
        }
        worstFrame = std::max(worstFrame, ms);
        ++frames;
    }
    std::printf("all tables built: %s\n", done ? "yes" : "no");
    std::printf("time in frames: %.1f ms over %d frames; slowest frame %.1f ms\n", building, frames, worstFrame);
    root->dispose();
    engine::DeferredRelease::releaseAll();
    // The exit code tells only whether the build called back within the frame limit.
    return done ? 0 : 1;
}
