/*
 * Plays one round of a battle up to the end of the show that follows the recipe choice, then
 * checks the achievement lists built from the controller. The arena double keeps the callback a
 * show would end with, so the test decides when the battle moves on. The order is fixed: attach
 * the controller, wait out the intro delay, set the current and selected battler, hand over the
 * recipe, run the kept callback, then read the lists.
 */
#include "brazemire/computations/BattleFixture.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleAchievementManager.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <set>

namespace brazemire::test {
namespace {

/// An arena that only lets the test end each show.
class StillArena final : public BattleArena {
public:
    void startSequence(BattleStage stage, BattleManager& controller, std::function<void()> onFinished) override {
        (void)stage;
        (void)controller;
        // Kept instead of run, so the battle stands still until the test calls it. A later show
        // replaces the callback.
        pending = std::move(onFinished);
    }
    void setupJudgeActor(int seat, const JudgeID& judgeID) override {
        (void)seat;
        (void)judgeID;
    }
    void switchToNextRound(std::shared_ptr<CarryOverBattleState> state) override { (void)state; }
    void returnToWorld(std::shared_ptr<BattleResultState> result) override { (void)result; }
    std::shared_ptr<DuzozoStatsManager> getDuzozoStatsManager() const override { return nullptr; }

    std::function<void()> pending;
};

TEST(BattleAchievementListsTest, TheShowsListsAreTheRoundsOwnAndATagFoundStandsAmongTheThemeHitsToo) {
    BattleWorld world{*smallTables()};
    testing::TestPacks packs;
    testing::SteppedRun run(packs);
    auto cook = world.chef("cook", Gender::MALE, 8);
    // The recipe is fetched back from the cook by its id further down, so it has to be learned
    // first.
    cook->learnRecipe(world.recipe("quiche_au_fromage"));
    auto school = std::make_shared<School>(3, 8);
    school->addMember(cook, *world.tables, nullptr);
    auto player = std::make_shared<Player>();
    player->setSchool(school);

    // Cheesy, French and baked: the quiche hits all three, and the Duchess loves French cooking.
    ThemeList hits = themes(ThemeKind::TAG, {"cheesy"});
    // Of the three themes, cheesy alone is a tag, which is why one discovered tag is expected
    // later.
    for (const auto& more : {themes(ThemeKind::GEOGRAPHY, {"french"}), themes(ThemeKind::RECIPE_TYPE, {"baked"})}) {
        hits.insert(hits.end(), more.begin(), more.end());
    }
    std::shared_ptr<Competition> competition;
    BattleEntry entry;
    entry.competitionsData =
        makeRounds({{.judgePool = {"duchess", "anna", "nigel"}, .themes = hits}}, world.random, competition);
    entry.player = player;
    entry.opponentArray = {world.chef("rival", Gender::FEMALE, 5)};
    auto arena = std::make_shared<StillArena>();
    auto controller = std::make_shared<BattleManager>(arena, entry);
    // The maker refers to the world, so the world is declared before the controller and outlives
    // it.
    controller->setRulesContextMaker([&world] { return world.context(); });
    auto holder = engine::Entity::create("arena");
    run.root().addChild(holder);
    holder->addComponent(controller);
    run.runFor(BattleManager::kIntroDelaySeconds + 0.1);

    EXPECT_TRUE(BattleAchievementLists::fromBattle(*controller).themeHitArray.empty()) << "nothing before the choice";
    const auto& group = controller->get_playerBattlerGroup();
    auto battler = group->getBattlerByID("cook");
    group->setCurrentBattler(battler);
    group->setSelectedBattler(battler, controller->get_currentRoundNumber());
    controller->onPlayerSelectedRecipe(cook->getRecipe(RecipeID("quiche_au_fromage")));
    // Calling an empty std::function throws, so the test stops here if no show has begun.
    ASSERT_TRUE(arena->pending);
    arena->pending();

    const auto lists = BattleAchievementLists::fromBattle(*controller);
    EXPECT_EQ(static_cast<int>(lists.themeHitArray.size()), controller->get_playerCompetitionTagHitCount());
    std::set<std::string> themeIDs;
    for (const auto& theme : lists.themeHitArray) {
        themeIDs.insert(theme->get_themeID());
    }
    EXPECT_EQ(themeIDs, (std::set<std::string>{"cheesy", "french", "baked"}));
    ASSERT_EQ(lists.discoveredTags.size(), 1U);
    EXPECT_EQ(lists.discoveredTags[0]->get_themeID(), "cheesy");
    ASSERT_EQ(lists.judgePrefHitArray.size(), 1U);
    EXPECT_EQ(lists.judgePrefHitArray[0].get_judgeID().judgeIDString, "duchess");
    EXPECT_EQ(lists.judgePrefHitArray[0].get_judgePreferenceValue(), "french");
    // One of the three judges has a preference hit, yet the lists carry all three judges.
    EXPECT_EQ(lists.judges.size(), 3U);
}

} // namespace
} // namespace brazemire::test
