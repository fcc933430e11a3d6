#pragma once

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/RuntimeServices.h"
#include "platform/KeyValueStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brazemire::test {

/// A stepped run with a screen up, the save store over memory and the campaign's tuning as the game ships it:
/// what the world map gives its campaign managers.
class CampaignRun {
public:
    static constexpr const char* kTuning = R"({"version": "1_0_0", "data": {
        "calendarIncrementTravel": 0.1, "calendarIncrementBattle": 0.5, "calendarIncrementFastTravel": 2,
        "calendarYear": 180, "zazevuvedivDaysToTick": 90, "vedozSearchCountdownStartCount": 60,
        "duzozoAwardDays": 170, "defaultNewsDaysToPass": 20}})";

    /// `fill` lets a test add layouts before the run starts.
    explicit CampaignRun(const std::function<void(testing::TestPacks&)>& fill = {}) : screen({1025, 771}, fill) {
        auto& services = *screen.root().getComponent<engine::RuntimeServices>();
        saves = std::make_shared<SaveManager>(
            SaveManager::Sources{*store, nullptr, services.settleQueue(), services.settleQueueAlive().lock()});
        screen.root().addComponent(saves);
        MemoryTableFiles files;
        files.put("global_config.json", kTuning);
        auto config = std::make_shared<GlobalConfig>();
        config->setup(files, {}, nullptr);
        screen.root().addComponent(config);
    }

    /// Puts a manager on a new child of the root, as the world map puts it on a child of its own, and lets it
    /// start and read the store.
    template <typename T>
    std::shared_ptr<T> add(std::shared_ptr<T> manager) {
        auto holder = engine::Entity::create("manager");
        screen.root().addChild(holder);
        holder->addComponent(manager);
        screen.run->frames(3);
        return manager;
    }

    /// What the store holds under a key, as JSON.
    engine::Json stored(const std::string& key) const {
        const auto text = store->get(key);
        return text ? engine::Json::parse(*text).value() : engine::Json();
    }
    void storeRecord(const std::string& key, const char* json) { store->set(key, json); }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    testing::ScreenRun screen;
    std::shared_ptr<SaveManager> saves;
};

} // namespace brazemire::test
