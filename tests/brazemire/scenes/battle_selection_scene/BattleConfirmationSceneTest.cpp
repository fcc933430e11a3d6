#include "brazemire/scenes/battle_selection_scene/BattleConfirmationScene.h"

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionCost.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/recipe_selection/BakedPacks.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "pallimo/creator/ui/EditorControls.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire::test {
namespace {

std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Five frames of 200 by 200 lie side by side, the last ending at x = 1000, so the picture that
// fillPacks adds for this atlas must be 1000 by 200.
constexpr const char* kIcons = R"({"texturepacker": 1, "atlases": [{"image": "ui_icons.png", "items": [
  {"name": "reward_cash_01", "frame": [0, 0, 200, 200]}, {"name": "reward_gem_icon", "frame": [200, 0, 200, 200]},
  {"name": "reward_fame", "frame": [400, 0, 200, 200]}, {"name": "reward_ingriedient", "frame": [600, 0, 200, 200]},
  {"name": "trophy_icon", "frame": [800, 0, 200, 200]}]}]})";

const std::vector<std::string> kBakedPacks = {"common", "battle_selection_scene", "a_world_map_scene", "a_icons"};

/// The shipped confirmation and message box over the baked packs, or over grey stand-ins of their pictures.
bool fillPacks(testing::TestPacks& packs, bool baked) {
    // The two layouts come from the shipped content in either mode; only the pictures differ. The
    // result tells whether the baked packs are in use, which is false both when they were not
    // asked for and when they could not be lent.
    packs.addFile("confirm", "BattleConfirmationScene.scene",
                  shipped("battle_selection_scene/BattleConfirmationScene.scene"));
    packs.addFile("notice", "NotificationScene.scene", shipped("notification_scene/NotificationScene.scene"));
    packs.catalogue().setRequiredPacks("NotificationScene", {"notice"});
    if (baked && testing::lendBakedPacks(packs, kBakedPacks)) {
        std::vector<std::string> needed = {"confirm"};
        needed.insert(needed.end(), kBakedPacks.begin(), kBakedPacks.end());
        packs.catalogue().setRequiredPacks("BattleConfirmationScene", needed);
        // Replaces the shorter list set above, as the message box now takes its pictures from the
        // common pack.
        packs.catalogue().setRequiredPacks("NotificationScene", {"notice", "common"});
        return true;
    }
    packs.catalogue().setRequiredPacks("BattleConfirmationScene", {"confirm"});
    // The sizes are part of the setup, since sprites take their natural size from their picture.
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"ui/bgs/ui_map_boxb_01", 620, 420},
                                                        {"images/ui/ui_map_label_big_01", 520, 96},
                                                        {"ui/buttons/close_button", 72, 76},
                                                        {"ui/buttons/button_bg_orange", 240, 86},
                                                        {"ui/buttons/button_bg_gray", 240, 86},
                                                        {"ui/buttons/button_bg_red", 240, 86},
                                                        {"ui/rankings/cardicon_bron", 120, 120},
                                                        {"ui/windows/rounded_wide_window", 900, 526},
                                                        {"ui/windows/header_bg", 520, 96}}) {
        packs.addPicture("boot", name + ".png", width, height);
    }
    packs.addFile("boot", "ui/icons/ui_icons.json", kIcons);
    packs.addPicture("boot", "ui/icons/ui_icons.png", 1000, 200);
    return false;
}

// The parameter belongs to the look test below. TEST_F tests use this same fixture through the
// default constructor arguments and never ask for a parameter.
class BattleConfirmationSceneTest : public ::testing::TestWithParam<platform::PixelSize> {
protected:
    explicit BattleConfirmationSceneTest(bool baked = false, platform::PixelSize canvas = {1025, 771})
        : screen(canvas, [this, baked](testing::TestPacks& packs) { isBaked = fillPacks(packs, baked); }) {
        pallimo::creator::registerEditorControls(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        screen.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        screen.showScreen();
        // One chef with one recipe is just enough for an open battle of one round; a second round
        // would already ask for more recipes than the school knows.
        auto chef = world.chef("bruno", Gender::MALE, 5);
        chef->learnRecipe(world.recipe("quiche_au_fromage"));
        auto school = std::make_shared<School>(3, 8);
        school->addMember(chef, *world.tables, nullptr);
        player->setSchool(school);
    }

    // Builds one round per entry in types, numbered from 1, all sharing the same fees, rewards,
    // name and restrictions. {DEFAULT, BOSS} therefore gives rounds 1 and 2 that differ only in
    // type and number. Costs are given as cash, then gems.
    void open(int cashCost, int gemCost, const CompetitionRewards& rewards,
              const std::vector<CompetitionType>& types = {CompetitionType::DEFAULT},
              const std::string& name = "Harbour Cup",
              std::optional<std::vector<std::string>> restrictions = std::nullopt) {
        competition = std::make_shared<Competition>("harbour_cup");
        CompetitionRound::Fields fields;
        fields.competitionID = "harbour_cup";
        fields.competitionName = name;
        fields.chefRestrictions = std::move(restrictions);
        fields.description = "Fish stew by the water.";
        fields.competitionLevel = 1;
        fields.competitionCost = CompetitionCost(cashCost, gemCost);
        fields.competitionRewards = std::make_shared<CompetitionRewards>(rewards);
        int number = 0;
        for (CompetitionType type : types) {
            // Copied, not moved, because the common fields serve every round of the loop.
            CompetitionRound::Fields round = fields;
            round.competitionType = type;
            round.roundNumber = ++number;
            competition->addRound(std::make_shared<CompetitionRound>(std::move(round)), number);
        }
        // The callback stands in for the start of the battle and notes how many rounds it was
        // handed, so {1} means a single start with one round.
        confirmation = std::make_shared<BattleConfirmationScene>(
            competition, player,
            [this](const std::vector<std::shared_ptr<CompetitionRound>>& rounds) { entered.push_back(rounds.size()); });
        ASSERT_TRUE(screen.manager->pushScene(confirmation));
        screen.run->runFor(2);
    }

    engine::SceneLayout& layout() { return *confirmation->entity()->getComponentFromParents<engine::SceneLayout>(); }
    engine::Sprite& sprite(const char* name) { return *layout().findEntity(name)->sprite(); }
    std::string text(const char* name) { return layout().find<engine::TextSprite>(name)->text(); }
    // Taps the button at its anchor point mapped to the screen, then lets the run go on so that a
    // message box or the battle start has happened before the test looks.
    void tapConfirm() {
        auto& face = sprite("confirm_button");
        const auto centre = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        screen.tap(centre.x, centre.y);
        screen.run->runFor(1.5);
    }
    // Each step may come up empty and then gives "", so a missing message box fails the comparison
    // of texts and does not crash the test.
    std::string topNotice() {
        auto top = screen.manager->getTopScene();
        auto shown = top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
        auto body = shown ? shown->find<engine::TextSprite>("body_label") : nullptr;
        return body ? body->text() : "";
    }

    BattleWorld world{*smallTables()};
    // Must stay declared before screen: the lambda given to the screen's constructor writes it,
    // and an initialiser running later would reset it to false.
    bool isBaked = false;
    testing::ScreenRun screen;
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<Competition> competition;
    std::shared_ptr<BattleConfirmationScene> confirmation;
    std::vector<std::size_t> entered;
};

TEST_F(BattleConfirmationSceneTest, AFeeTheCashCannotPayIsRefusedInWordsAndNothingIsTaken) {
    // One coin short of the fee of 100. The balance must still be 99 afterwards, so a refusal
    // takes nothing.
    player->getCashResource().setAmount(99);
    open(100, 0, CompetitionRewards(100, 20, 0, std::nullopt, std::nullopt, world.random));
    tapConfirm();
    EXPECT_EQ(topNotice(), "You don't have enough cash to join this competition!");
    EXPECT_EQ(player->getCashResource().getCurrentAmount(), 99);
    EXPECT_TRUE(entered.empty());
}

TEST_F(BattleConfirmationSceneTest, TheFeeIsTakenOnceHoweverOftenTheButtonIsPressed) {
    player->getCashResource().setAmount(100);
    player->getGemResource().setAmount(7);
    // The gem reward is 0 because BattleEntryRules answers a battle that pays gems with a question
    // instead of letting it start.
    open(100, 5, CompetitionRewards(100, 20, 0, std::nullopt, std::nullopt, world.random));
    tapConfirm();
    // After the tap has paid and entered, both ways into the battle are called again directly. The
    // balances must stay at 100 - 100 = 0 cash and 7 - 5 = 2 gems, and entered must keep its
    // single element.
    confirmation->onConfirmButtonClicked();
    confirmation->continueToBattle();
    EXPECT_EQ(player->getCashResource().getCurrentAmount(), 0);
    EXPECT_EQ(player->getGemResource().getCurrentAmount(), 2);
    EXPECT_EQ(entered, std::vector<std::size_t>{1});
}

TEST_F(BattleConfirmationSceneTest, FeeRowsStackUnderTheirHeadingAndAFreeBattleSaysSo) {
    // No cash fee but 5 gems; no cash reward but 20 fame and 3 gems. Rows worth nothing are
    // hidden, and the remaining ones move up into their places.
    open(0, 5, CompetitionRewards(0, 20, 3, std::nullopt, std::nullopt, world.random));
    EXPECT_FALSE(sprite("cash_fee_icon").isVisible());
    EXPECT_TRUE(sprite("gem_fee_icon").isVisible());
    EXPECT_DOUBLE_EQ(sprite("gem_fee_icon").y, sprite("fee_header").y + 50) << "the only row takes the first place";
    EXPECT_DOUBLE_EQ(sprite("gem_fee_label").y, sprite("fee_header").y + 50);
    // Fame, then gems take the first two slots; cash and the ingredient are not won here.
    EXPECT_FALSE(sprite("cash_reward_icon").isVisible());
    EXPECT_FALSE(sprite("ingredient_reward_label").isVisible());
    // The first reward slot lies at y = 444 and the next at 504, 60 lower. A label stands 75 to
    // the right of the column's x of 430.
    EXPECT_DOUBLE_EQ(sprite("fame_reward_icon").x, 430);
    EXPECT_DOUBLE_EQ(sprite("fame_reward_icon").y, 444);
    EXPECT_DOUBLE_EQ(sprite("gem_reward_icon").y, 504);
    EXPECT_DOUBLE_EQ(sprite("gem_reward_label").x, 430 + 75);
    EXPECT_EQ(text("header_label"), "HARBOUR CUP");
}

TEST_F(BattleConfirmationSceneTest, WithNoFeeOnlyFreeShows) {
    open(0, 0, CompetitionRewards(100, 20, 0, std::nullopt, std::nullopt, world.random));
    // The cash label is reused for the word, and as its icon is hidden it moves 45 to the left,
    // from 262 to 217.
    EXPECT_EQ(text("cash_fee_label"), "FREE");
    EXPECT_TRUE(sprite("cash_fee_label").isVisible());
    EXPECT_DOUBLE_EQ(sprite("cash_fee_label").x, 262 - 45);
    EXPECT_FALSE(sprite("cash_fee_icon").isVisible());
    EXPECT_FALSE(sprite("gem_fee_label").isVisible());
    player->getCashResource().setAmount(0);
    tapConfirm();
    EXPECT_EQ(entered, std::vector<std::size_t>{1}) << "a free battle starts with empty pockets";
}

/// The confirmation over the baked packs, for a look at it.
class BattleConfirmationLookTest : public BattleConfirmationSceneTest {
protected:
    // GetParam() is a static function in GoogleTest, so it can be read here although the base
    // class is not yet constructed.
    BattleConfirmationLookTest() : BattleConfirmationSceneTest(true, GetParam()) {}
};

TEST_P(BattleConfirmationLookTest, TheConfirmationAndItsRefusalAsThePlayerSeesThem) {
    if (!isBaked) {
        GTEST_SKIP() << "the packs have not been baked";
    }
    screen.run->preload({"common", "a_icons", "a_world_map_scene"});
    player->getCashResource().setAmount(99);
    // Fills the screen as far as it goes: both fees, all four rewards, two rounds, a long name and
    // a restriction to two chefs. The tap below is sure to be refused, as 99 cash is short of 150
    // and bruno, the only chef, is not on the list.
    open(150, 5, CompetitionRewards(300, 40, 2, std::vector<std::string>{"cheese"}, std::nullopt, world.random),
         {CompetitionType::DEFAULT, CompetitionType::BOSS}, "The Dumpling Stall of Jalan Alor",
         std::vector<std::string>{"vedori", "astrid"});
    screen.run->runFor(1);
    // The width in the name keeps the pictures of the two screen sizes from overwriting each
    // other.
    testing::saveShot(*screen.run, "battle-confirmation-" + std::to_string(GetParam().width));
    tapConfirm();
    testing::saveShot(*screen.run, "battle-confirmation-refused-" + std::to_string(GetParam().width));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(screen.missing.empty()) << screen.missing.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleConfirmationLookTest,
                         ::testing::Values(platform::PixelSize{1025, 771}, platform::PixelSize{1920, 1080}));

} // namespace
} // namespace brazemire::test
