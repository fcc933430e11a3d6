// Mutated cloud bundles against the bundle's reader and then against the managers that read its parts back from
// the store: a bundle is refused whole or written, and whatever is written, the campaign starts from.

#include "CampaignRun.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/CloudSave.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "support/Mutator.h"

namespace brazemire::test {
namespace {

constexpr const char* kBundle = R"({
    "playerData": {"playerID": "p1", "fameLevel": 4, "fameResourceAmount": 1200, "cashResourceAmount": 3400,
        "playerLocation": {"col": 12, "row": 30}, "clearedMilestones": [{"tag": "DEFEATED_VEDOZ"}],
        "equippedSkins": {"vedori": "vedori_default"}, "recruitedChefs": [{"chefID": "vedori",
        "recipeSlotCount": 5, "completeLearnedRecipes": [{"recipeID": "quiche_au_fromage"}]}], "ingredients": []},
    "playerMainCriticalSaveData": {"currentGemAmount": 12},
    "calendarDay": {"currentYear": 2, "currentDay": 10.7, "lastYearIncreased": 2, "lastDayIncreased": 10},
    "zazevuvedivStatus": {"zazevuvedivLevel": 3, "daysSinceLastTick": 12, "isActive": true},
    "duzozoStats": {"chefInventedMap": {"vedori": 2}, "dishWonMap": {"vedori": {"quiche_au_fromage": 3}},
        "duzozoFameMap": {"vedori": 40}},
    "newsManagerState": {"lastTimeDefaultNewsShown": {"year": 2, "day": 3}, "shownArticles": ["a1"]},
    "yearDuzozoLastHeld": 1, "clearedTutorials": ["map_intro"], "unlockedLocations": ["paris"],
    "pendingLockedLocations": [], "eventsLogManagerData": {"entries": []}, "skinManagerData": {},
    "npcManagerData": ["camper_3"], "ratingsManagerSaveData": {"hasAlreadyRated": false}, "vedozSearchStatus": {}})";

class SavedBundleFuzz : public ::testing::Test {
protected:
    /// Writes an accepted bundle as a fetched one is written, then starts the campaign's managers on it; the
    /// calendar's day after one cell of travel, or none when the bundle is refused.
    std::optional<double> writeAndStart(const engine::Json& bundle) {
        if (CloudSave::findProblem(bundle)) {
            return std::nullopt;
        }
        ++accepted;
        CloudSave::writeBundle(run.screen.root(), bundle);
        run.screen.run->frames(2);
        return startManagers();
    }

    /// Starts the managers that read the campaign's keys and the options, lets a day's travel begin, and gives the
    /// calendar's day.
    double startManagers() {
        auto holder = engine::Entity::create("managers");
        run.screen.root().addChild(holder);
        auto calendar = std::make_shared<CalendarManager>();
        holder->addComponent(calendar);
        holder->addComponent(std::make_shared<ZazevuvedivManager>(std::weak_ptr<ZazevuvedivHost>()));
        holder->addComponent(std::make_shared<NewsManager>());
        holder->addComponent(std::make_shared<DuzozoStatsManager>());
        auto options = std::make_shared<GameOptions>();
        holder->addComponent(options);
        run.screen.run->frames(3);
        calendar->increaseAfterTravel();
        run.screen.run->frames(1);
        holder->removeFromParent();
        EXPECT_TRUE(options->zoomLevel == 0 || options->zoomLevel == 1) << options->zoomLevel;
        return calendar->getCurrentDay();
    }

    CampaignRun run;
    int accepted = 0;
};

TEST_F(SavedBundleFuzz, AnyBundleTextIsRefusedOrStartsTheCampaign) {
    const engine::Json bundle = *engine::Json::parse(kBundle);
    ASSERT_NEAR(writeAndStart(bundle).value_or(0), 10.8, 1e-9);
    fuzz("bundle", {bundle.dump()}, 2000, [this](const std::string& text) {
        if (const auto parsed = engine::Json::parse(text)) {
            writeAndStart(*parsed);
        }
    });
    // The hexadecimal wire form: mostly refused by the stream's own checks, which must hold.
    fuzz("bundle hex", {CloudSave::convertSaveToHex(bundle)}, 300, [this](const std::string& hex) {
        if (const auto decoded = CloudSave::convertHexToSave(hex)) {
            writeAndStart(*decoded);
        }
    });
    // The cases reached the managers, not only the checks.
    EXPECT_GT(accepted, 100);
}

TEST_F(SavedBundleFuzz, AnyStoredTextUnderTheCampaignsKeysStartsTheCampaign) {
    ASSERT_TRUE(writeAndStart(*engine::Json::parse(kBundle)));
    run.storeRecord(SaveManager::kGameOptions, R"({"isMuted":true,"canSkipCooking":false,"zoomLevel":1})");
    for (const char* key :
         {SaveManager::kCurrentDay, SaveManager::kZazevuvedivStatus, SaveManager::kDuzozoStats,
          SaveManager::kNewsManagerSave, SaveManager::kYearDuzozoLastHeld, SaveManager::kGameOptions}) {
        const auto valid = run.store->get(key);
        ASSERT_TRUE(valid) << key;
        fuzz(key, {*valid}, 150, [&](const std::string& text) {
            run.store->set(key, text);
            startManagers();
        });
        run.store->set(key, *valid);
    }
}

TEST_F(SavedBundleFuzz, AStoredZoomLevelOutsideTheTwoComesBackAsTheNearer) {
    const std::pair<const char*, int> cases[] = {{"5", 1}, {"-1", 0}, {"18446744073709551615", 0}, {"1e308", 0}};
    for (const auto& [stored, level] : cases) {
        run.store->set(SaveManager::kGameOptions, std::string(R"({"zoomLevel":)") + stored + "}");
        auto options = run.add(std::make_shared<GameOptions>());
        EXPECT_EQ(options->zoomLevel, level) << stored;
    }
}

} // namespace
} // namespace brazemire::test
