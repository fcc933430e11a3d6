/*
 * Scores a game from live counts: each measure reads an amount from the player or the locations
 * and multiplies it by its row in the score table. The final score is the sum of the measures,
 * computed anew on each call. The fixture puts tables, skins and player on a bare entity tree and
 * steps no frames, so a test changes the player and reads the result directly.
 */
#include "brazemire/managers/GameScoreManager.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/records/GameScoreRecords.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/managers/CampaignLocations.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/TreeWalk.h"

#include <gtest/gtest.h>
#include <map>

namespace brazemire::test {
namespace {

/// Two towns and two cities, with the unlocking's lists as the registry would give them.
class Locations final : public CampaignLocations {
public:
    // An unknown ID gives no answer rather than false, which would make it a city.
    std::optional<bool> isTownLocation(const std::string& locationID) const override {
        const auto found = towns.find(locationID);
        return found != towns.end() ? std::optional<bool>(found->second) : std::nullopt;
    }
    std::vector<std::string> getUnlockedLocationIDs(bool includePending) const override {
        std::vector<std::string> ids = unlocked;
        if (includePending) {
            ids.insert(ids.end(), pending.begin(), pending.end());
        }
        return ids;
    }

    // The pending list holds one real city, rome, and atlantis, which is missing from the map and
    // so is neither town nor city.
    std::map<std::string, bool> towns{{"giverny", true}, {"cassis", true}, {"paris", false}, {"rome", false}};
    std::vector<std::string> unlocked{"paris", "giverny"};
    std::vector<std::string> pending{"rome", "atlantis"};
};

constexpr const char* kScores = R"({"version": "1_0_0", "data": {
    "trophies": {"trigger": "trophies", "multiplier": 20, "once_only": null},
    "towns_visited": {"trigger": "towns_visited", "multiplier": 2, "once_only": null},
    "recipes": {"trigger": "recipes", "multiplier": 2, "once_only": null},
    "fame": {"trigger": "fame", "multiplier": 0.01, "once_only": null},
    "cities_unlocked": {"trigger": "cities_unlocked", "multiplier": 2, "once_only": null},
    "chefs": {"trigger": "chefs", "multiplier": 10, "once_only": null},
    "vedoz_defeat": {"trigger": "vedoz_defeat", "multiplier": 1000, "once_only": "Y"}}})";

class GameScoreManagerTest : public ::testing::Test {
protected:
    // Config, tables and skins go on the root before the player's branch is started, so they are
    // in place for whatever its start looks up.
    void SetUp() override {
        root->addComponent(tables->config());
        root->addComponent(tables);
        root->addComponent(skins);
        auto holder = engine::Entity::create("player");
        root->addChild(holder);
        holder->addComponent(player);
        engine::TreeWalk().start(*holder);
        MemoryTableFiles files;
        files.put("game_scores.json", kScores);
        scores->setGameScoreRecords(std::make_shared<GameScoreRecords>(files, engine::Json()));
    }

    std::shared_ptr<engine::Entity> root = engine::Entity::create("root");
    std::shared_ptr<FixtureTables> tables = std::make_shared<FixtureTables>();
    std::shared_ptr<SkinManager> skins = std::make_shared<SkinManager>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<Locations> locations = std::make_shared<Locations>();
    std::shared_ptr<GameScoreManager> scores = std::make_shared<GameScoreManager>(player, locations);
};

TEST_F(GameScoreManagerTest, FameScoresAPointPerHundredCutTowardZero) {
    // With a multiplier of 0.01, 12345 gives 123.45 and scores 123, while 99 gives 0.99 and scores
    // 0.
    const std::pair<int, int> cases[] = {{12345, 123}, {99, 0}, {100, 1}, {0, 0}};
    for (const auto& [fame, points] : cases) {
        player->getFameManager().getFameCount().setAmount(fame);
        const GameScoreData line = scores->getEndingFameScoreData();
        // Only the score is cut; the amount still shows the full fame.
        EXPECT_EQ(line.getAmount(), fame);
        EXPECT_EQ(line.getScore(), points) << fame << " fame";
    }
}

TEST_F(GameScoreManagerTest, EachMeasureCountsTheLiveGame) {
    auto& school = *player->getSchool();
    school.addMember(tables->fetchChefData(ChefID("maksim")), *tables, skins.get());
    // Removing the chef at once is the point of the step: the counts below must still include
    // maksim and the dishes.
    school.removeMember(ChefID("maksim"));
    // Two of these four count as towns: paris is a city and atlantis is unknown.
    player->getVisitedLocations() = {"paris", "giverny", "cassis", "atlantis"};

    // A dismissed chef still counts, and so do the dishes only that chef knew.
    EXPECT_EQ(scores->getChefsRecruitedScoreData().getAmount(), 2);
    EXPECT_EQ(scores->getChefsRecruitedScoreData().getScore(), 20);
    EXPECT_EQ(scores->getRecipesDiscoveredScoreData().getAmount(), 2);
    // Cities are only the cities, a pending one included, a dropped one not.
    EXPECT_EQ(scores->getTownsVisitedScoreData().getAmount(), 2);
    // Paris is unlocked and rome is pending; giverny is a town and atlantis is unknown, which
    // leaves two cities at 2 points each.
    EXPECT_EQ(scores->getCitiesUnlockedScoreData().getAmount(), 2);
    EXPECT_EQ(scores->getCitiesUnlockedScoreData().getScore(), 4);
    EXPECT_EQ(scores->getVedozDefeatedScoreData().getScore(), 0);
    // 20 for the two chefs and 4 each for recipes, towns and cities; fame, trophies and the defeat
    // add nothing yet.
    EXPECT_EQ(scores->computeFinalScore(), 20 + 4 + 4 + 4);

    player->onVedozDefeated(3);
    EXPECT_EQ(scores->getTrophiesWonScoreData().getAmount(), 1);
    EXPECT_EQ(scores->getVedozDefeatedScoreData().getScore(), 1000);
    // The defeat adds its own 1000 and also one trophy worth 20, on top of the earlier 32.
    EXPECT_EQ(scores->computeFinalScore(), 1000 + 20 + 20 + 4 + 4 + 4);
    // Asking for the total must not change it, so nothing may pile up between calls.
    EXPECT_EQ(scores->computeFinalScore(), scores->computeFinalScore());
}

TEST_F(GameScoreManagerTest, AMeasureMissingFromTheTableScoresNothingButIsStillCounted) {
    MemoryTableFiles files;
    files.put("game_scores.json", R"({"version": "1_0_0", "data": {"chefs": {"multiplier": 10}}})");
    // Replaces the fixture's table with one that has a row for chefs alone.
    scores->setGameScoreRecords(std::make_shared<GameScoreRecords>(files, engine::Json()));
    player->getVisitedLocations() = {"giverny"};
    EXPECT_EQ(scores->getTownsVisitedScoreData().getAmount(), 1);
    EXPECT_EQ(scores->getTownsVisitedScoreData().getScore(), 0);
    // Only the starting chef scores, 1 × 10; the visited town is counted but has no multiplier.
    EXPECT_EQ(scores->computeFinalScore(), 10);
}

TEST_F(GameScoreManagerTest, TheScoreIsStillThereAfterTheWorldMapHasGone) {
    auto holder = engine::Entity::create("world map's score");
    root->addChild(holder);
    holder->addComponent(scores);
    player->getFameManager().getFameCount().setAmount(500);
    holder->dispose();
    // Both entities are gone, but the test's pointers keep the score and the player alive, so the
    // amounts can still be read.
    player->entity()->dispose();
    EXPECT_EQ(scores->getEndingFameScoreData().getScore(), 5);
    // Fame gives 500 × 0.01 = 5, and the two cities still give 4; the rest comes from what the
    // player started with.
    EXPECT_EQ(scores->computeFinalScore(), 5 + 10 + 2 + 4);
}

} // namespace
} // namespace brazemire::test
