// Measures how long the game takes to parse and build every packaged table, step by step as the records
// manager spreads them over its timed steps. Prints the times; it judges nothing.
#include "RealTables.h"

#include "brazemire/data/records/RecordsBackend.h"
#include "brazemire/data/records/RecordsStorage.h"
#include "brazemire/managers/RecordsManager.h"
#include "engine/DeferredRelease.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/TreeWalk.h"

#include <chrono>
#include <cstdio>

namespace {

using namespace brazemire;

/// A device with nothing stored, answering at once.
class EmptyStorage final : public RecordsStorage {
public:
    void loadVersions(const engine::Disposable&, Answer answer, engine::Json fallback) override { answer(fallback); }
    void saveVersions(const engine::Json&) override {}
    void loadCopy(const std::string&, const engine::Disposable&, Answer answer, engine::Json fallback) override {
        answer(fallback);
    }
    void saveCopy(const std::string&, const engine::Json&) override {}
};

} // namespace

int main() {
    const auto tables = testing::loadRealTables();
    for (const auto& problem : tables.problems) {
        std::printf("problem: %s\n", problem.c_str());
    }
    engine::Random random(1);
    auto root = engine::Entity::create("root");
    auto manager = std::make_shared<RecordsManager>(
        RecordsManager::Sources{std::make_shared<EmptyStorage>(), nullptr, random, {}});
    root->addComponent(manager);
    bool done = false;
    manager->loadAllRecords(tables.files, [&] { done = true; });

    constexpr double kFrame = 1.0 / 60;
    engine::TreeWalk walk;
    double building = 0;
    double worstFrame = 0;
    int frames = 0;
    while (!done && frames < 60 * 30) {
        const auto start = std::chrono::steady_clock::now();
        walk.update(*root, kFrame);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        engine::DeferredRelease::releaseAll();
        building += ms;
        worstFrame = std::max(worstFrame, ms);
        ++frames;
    }
    std::printf("all tables built: %s\n", done ? "yes" : "no");
    std::printf("time in frames: %.1f ms over %d frames; slowest frame %.1f ms\n", building, frames, worstFrame);
    root->dispose();
    engine::DeferredRelease::releaseAll();
    return done ? 0 : 1;
}
