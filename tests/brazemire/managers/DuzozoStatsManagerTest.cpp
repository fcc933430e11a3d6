/*
 * Records competition wins, battle wins, towns, inventions and rare ingredients, then reads the
 * counts back per chef. The tests make no save call: the recording methods bring the store up to
 * date themselves, so a manager started later on the same run sees the same year. Two tests cover
 * the edges of a manager's life, counting after its entity is disposed and counting before its
 * stored record has been read.
 */
#include "brazemire/managers/DuzozoStatsManager.h"

#include "CampaignRun.h"
#include "brazemire/data/FixtureTables.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/recipe/Recipe.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

class DuzozoStatsManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<DuzozoStatsManager> startStats() { return run.add(std::make_shared<DuzozoStatsManager>()); }
    std::shared_ptr<Chef> chef(const char* id) { return tables.fetchChefData(ChefID(id)); }
    std::shared_ptr<Recipe> recipe(const char* id) { return tables.createRecipeInstance(RecipeID(id)); }
    // Built by hand with only the ID filled in, which is enough for the manager to recognise this
    // opponent.
    std::shared_ptr<Chef> giggles() {
        Chef::Row row;
        row.chefID = DuzozoStatsManager::kGigglesChefID;
        return std::make_shared<Chef>(std::move(row), *tables.config());
    }

    CampaignRun run;
    FixtureTables tables;
};

TEST_F(DuzozoStatsManagerTest, AFreshGameCountsNothing) {
    auto stats = startStats();
    EXPECT_EQ(stats->getUniqueTownsVisited(), 0);
    EXPECT_EQ(stats->getDuzozoFameCountForChef("vedori"), 0);
    EXPECT_EQ(stats->getDishWonCount("vedori", "coq_au_vin"), 0);
    EXPECT_EQ(stats->getRecipeInventionCountForChef("vedori"), 0);
    EXPECT_EQ(stats->getRareIngredientsGained("vedori"), 0);
    EXPECT_EQ(stats->getGigglesDefeatedCountForChef("vedori"), 0);
}

TEST_F(DuzozoStatsManagerTest, CompetitionFameIsSharedAmongTheChefsWhoFoughtIt) {
    auto stats = startStats();
    // The fame is split evenly, 25 / 2 = 12.5 each. The two calls after it must change nothing:
    // one brings no fame to split, the other has no chefs to split it among.
    stats->onWonCompetition({chef("vedori"), chef("maksim")}, 25);
    stats->onWonCompetition({chef("vedori"), chef("maksim")}, 0);
    stats->onWonCompetition({}, 40);
    EXPECT_DOUBLE_EQ(stats->getDuzozoFameCountForChef("vedori"), 12.5);
    EXPECT_DOUBLE_EQ(stats->getDuzozoFameCountForChef("maksim"), 12.5);
}

TEST_F(DuzozoStatsManagerTest, WinsCountPerDishAndAgainstGiggles) {
    auto stats = startStats();
    stats->onWonBattle(*chef("vedori"), *chef("maksim"), *recipe("coq_au_vin"));
    // A win over this opponent counts twice over, once for the dish and once for the defeats, so
    // coq_au_vin reaches 2 from two different opponents.
    stats->onWonBattle(*chef("vedori"), *giggles(), *recipe("coq_au_vin"));
    stats->onWonBattle(*chef("vedori"), *giggles(), *recipe("quiche_au_fromage"));
    EXPECT_EQ(stats->getDishWonCount("vedori", "coq_au_vin"), 2);
    EXPECT_EQ(stats->getDishWonCount("vedori", "quiche_au_fromage"), 1);
    // The loser gets no count for the dish.
    EXPECT_EQ(stats->getDishWonCount("maksim", "coq_au_vin"), 0);
    EXPECT_EQ(stats->getGigglesDefeatedCountForChef("vedori"), 2);
}

TEST_F(DuzozoStatsManagerTest, TownsCountOnceAYearAndAResetKeepsOnlyTheInventions) {
    auto stats = startStats();
    stats->onTownVisited("giverny");
    // A repeated town adds nothing, so three visits make two unique towns.
    stats->onTownVisited("giverny");
    stats->onTownVisited("cassis");
    stats->onRecipeInvented(*recipe("coq_au_vin"), *chef("maksim"));
    stats->onRareIngredientGained(*chef("maksim"));
    stats->onWonCompetition({chef("maksim")}, 30);
    EXPECT_EQ(stats->getUniqueTownsVisited(), 2);

    // Towns, rare ingredients and fame go back to zero, while the invention count of 1 stays.
    stats->resetResettableStats();
    EXPECT_EQ(stats->getUniqueTownsVisited(), 0);
    EXPECT_EQ(stats->getRareIngredientsGained("maksim"), 0);
    EXPECT_EQ(stats->getDuzozoFameCountForChef("maksim"), 0);
    EXPECT_EQ(stats->getRecipeInventionCountForChef("maksim"), 1);
    // The reset also forgets which towns were seen, so a town visited before it counts as new
    // again.
    stats->onTownVisited("giverny");
    EXPECT_EQ(stats->getUniqueTownsVisited(), 1);
}

TEST_F(DuzozoStatsManagerTest, TheNextWorldMapReadsTheYearBack) {
    auto first = startStats();
    first->onTownVisited("giverny");
    first->onWonBattle(*chef("vedori"), *chef("maksim"), *recipe("coq_au_vin"));
    first->onWonCompetition({chef("vedori"), chef("maksim")}, 25);
    first->onRecipeInvented(*recipe("coq_au_vin"), *chef("vedori"));
    // Compares the stored text whole, so key order matters: chefs come out as maksim then vedori
    // although they were passed the other way round, and maps without entries are still written as
    // empty objects.
    EXPECT_EQ(run.stored(SaveManager::kDuzozoStats).dump(),
              R"({"duzozoFameMap":{"maksim":12.5,"vedori":12.5},"dishWonMap":{"vedori":{"coq_au_vin":1}},)"
              R"("chefInventedMap":{"vedori":1},"rareIngredientMap":{},"gigglesDefeatedMap":{},)"
              R"("uniqueTownsArray":["giverny"]})");

    auto second = startStats();
    EXPECT_EQ(second->getUniqueTownsVisited(), 1);
    EXPECT_EQ(second->getDishWonCount("vedori", "coq_au_vin"), 1);
    EXPECT_DOUBLE_EQ(second->getDuzozoFameCountForChef("maksim"), 12.5);
    EXPECT_EQ(second->getRecipeInventionCountForChef("vedori"), 1);
}

TEST_F(DuzozoStatsManagerTest, ABattleKeepsCountingIntoTheSaveAfterTheMapHasGone) {
    auto stats = startStats();
    stats->onTownVisited("giverny");
    // The test's own pointer keeps the manager alive once its entity is gone, as a battle
    // outlasting the map would.
    stats->entity()->dispose();
    run.screen.run->frames(2);

    stats->onWonBattle(*chef("vedori"), *chef("maksim"), *recipe("coq_au_vin"));
    auto next = startStats();
    EXPECT_EQ(next->getDishWonCount("vedori", "coq_au_vin"), 1);
    // The town was recorded before the dispose, so the late write has to carry the whole record
    // and not just the new win.
    EXPECT_EQ(next->getUniqueTownsVisited(), 1);
}

TEST_F(DuzozoStatsManagerTest, CountsMadeBeforeTheStoreAnswersGoOnTopOfTheStoredYear) {
    struct Case {
        const char* what;
        const char* stored;
        int dishWins;
        double fame;
        int inventions;
        int towns;
    };
    // The stored year and the early counts add up: two stored wins and one new make 3, and cassis
    // plus giverny make 2 towns. Fame and inventions get no early count and keep their stored
    // values.
    const Case cases[] = {
        {"a stored year",
         R"({"duzozoFameMap":{"vedori":10},"dishWonMap":{"vedori":{"coq_au_vin":2}},"chefInventedMap":{"vedori":3},)"
         R"("rareIngredientMap":{},"gigglesDefeatedMap":{},"uniqueTownsArray":["cassis"]})",
         3, 10, 3, 2},
        {"nothing stored yet", nullptr, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a store of its own, since the first one leaves a record that the second
        // must not find.
        CampaignRun fresh;
        if (c.stored != nullptr) {
            fresh.storeRecord(SaveManager::kDuzozoStats, c.stored);
        }
        auto stats = std::make_shared<DuzozoStatsManager>();
        // The manager is attached by hand because run.add would step three frames, and the store
        // would have answered before the first count.
        auto holder = engine::Entity::create("manager");
        fresh.screen.root().addChild(holder);
        holder->addComponent(stats);
        stats->onWonBattle(*chef("vedori"), *chef("maksim"), *recipe("coq_au_vin"));
        stats->onTownVisited("giverny");
        // These frames let the stored record arrive and be combined with what was counted
        // meanwhile.
        fresh.screen.run->frames(3);
        EXPECT_EQ(stats->getDishWonCount("vedori", "coq_au_vin"), c.dishWins);
        EXPECT_DOUBLE_EQ(stats->getDuzozoFameCountForChef("vedori"), c.fame);
        EXPECT_EQ(stats->getRecipeInventionCountForChef("vedori"), c.inventions);
        EXPECT_EQ(stats->getUniqueTownsVisited(), c.towns);
        // The combined total must also reach the store; otherwise the next map would read a record
        // without the early win.
        EXPECT_EQ(fresh.stored(SaveManager::kDuzozoStats)["dishWonMap"]["vedori"]["coq_au_vin"].integer(), c.dishWins);
    }
}

} // namespace
} // namespace brazemire::test
