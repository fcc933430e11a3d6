/*
 * Opens the battle selection list on a simulated screen and checks what its rows show, how the
 * column scrolls and which row a tap chooses. fillPacks supplies the layout and pictures, the
 * fixture's constructor shows a screen and preloads the shared pack, and open turns Plan values
 * into competitions and pushes the list. The tests then act by taps, swipes or direct scroll
 * calls, and read back the column's position, the rows' pieces, the ids gathered by the selection
 * callback and the host's counter. A test has to call open before it uses a helper that reads the
 * list, because the list pointer is null until then.
 */
#include "brazemire/scenes/battle_selection_scene/BattleSelectionScene.h"

#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionHost.h"
#include "brazemire/scenes/recipe_selection/BakedPacks.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/scroll/ScrollableContainer.h"
#include "engine/ImageSprite.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "platform/Image.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>

namespace brazemire {
namespace {

// The four 60 by 60 frames lie side by side and exactly fill the 240 by 60 picture that fillPacks
// registers for this atlas, so a change here has to be matched there.
constexpr const char* kIcons = R"({"texturepacker": 1, "atlases": [{"image": "ui_icons.png", "items": [
  {"name": "reward_cash_01", "frame": [0, 0, 60, 60]}, {"name": "reward_gem_icon", "frame": [60, 0, 60, 60]},
  {"name": "reward_fame", "frame": [120, 0, 60, 60]}, {"name": "reward_ingriedient", "frame": [180, 0, 60, 60]}]}]})";
// The two frames differ in size on purpose: the row test tells which icon a ribbon carries from
// its width alone, 40 for the battle icon and 30 for the mission icon.
constexpr const char* kMapIcons = R"({"texturepacker": 1, "atlases": [{"image": "map_ui.png", "items": [
  {"name": "ui_map_licon_bbattle", "frame": [0, 0, 40, 40]}, {"name": "ui_map_licon_mission", "frame": [40, 0, 30, 30]}]}]})";

/// The recipe atlas's stand-ins: 40 units wide while a picture loads, 50 for a recipe drawn without one.
constexpr const char* kRecipeAtlas = R"({"texturepacker": 1, "atlases": [{"image": "recipes.png", "items": [
  {"name": "loading", "frame": [0, 0, 40, 40]}, {"name": "default", "frame": [40, 0, 50, 50]}]}]})";

// Reads the whole file as it stands. A file that cannot be opened gives an empty string rather
// than an error, so a wrong name only shows up later, when the layout is used.
std::string shipped(const std::string& name) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/battle_selection_scene/" + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The shipped layout over grey stand-ins of the pictures' drawn sizes, or over the baked packs.
void fillPacks(testing::TestPacks& packs, bool baked) {
    // Added before the choice of pictures, so both modes lay the list out from the same file in
    // the content folder.
    packs.addFile("list_layout", "BattleSelectionScene.scene", shipped("BattleSelectionScene.scene"));
    packs.addScene("Confirm", "confirm");
    if (baked) {
        const std::vector<std::string> lent = {"common", "battle_selection_scene", "a_world_map_scene", "a_icons"};
        if (testing::lendBakedPacks(packs, lent)) {
            std::vector<std::string> needed = {"list_layout"};
            needed.insert(needed.end(), lent.begin(), lent.end());
            packs.catalogue().setRequiredPacks("BattleSelectionScene", needed);
            return;
        }
    }
    // Only the layout is required by the scene here. The pictures below go into the "screen" pack,
    // which the fixture's constructor preloads itself.
    packs.catalogue().setRequiredPacks("BattleSelectionScene", {"list_layout"});
    packs.addPicture("screen", "images/ui/ui_map_boxb_01.png", 1200, 860);
    packs.addPicture("screen", "images/ui/ui_map_label_big_01.png", 520, 96);
    packs.addPicture("screen", "ui/bgs/ui_map_boxsc_01.png", 480, 150);
    packs.addPicture("screen", "ui/buttons/close_button.png", 72, 76);
    packs.addPicture("screen", "ui/buttons/ribbon.png", 480, 96);
    packs.addPicture("screen", "ui/arrow.png", 90, 80);
    packs.addFile("screen", "ui/icons/ui_icons.json", kIcons);
    packs.addPicture("screen", "ui/icons/ui_icons.png", 240, 60);
    packs.addFile("screen", "world_map/map_ui/map_ui.json", kMapIcons);
    packs.addPicture("screen", "world_map/map_ui/map_ui.png", 70, 40);
    packs.addFile("screen", "recipes/recipes.json", kRecipeAtlas);
    packs.addPicture("screen", "recipes/recipes.png", 90, 50);
    packs.addPicture("recipes", "coq_au_vin.png", 120, 90);
}

class RecordingHost final : public BattleSelectionHost {
public:
    // Counts calls instead of setting a flag, so a test can tell one closing of the list from two.
    void showElementsOnOccluded() override { ++shown; }
    int shown = 0;
};

// Describes one row of the list. The tests fill it by position, as in {"Cafe Cup", {DEFAULT}, 0,
// 0, 1, "coq_au_vin"}, so reordering the fields would silently change what those values mean; the
// defaults let a plan give nothing but a name.
struct Plan {
    std::string name;
    std::vector<CompetitionType> types = {CompetitionType::DEFAULT};
    int cash = 0;
    int gems = 0;
    int level = 1;
    std::optional<std::string> recipeIcon;
    std::optional<std::vector<std::string>> ingredientPool;
};

class BattleSelectionSceneTest : public ::testing::Test {
protected:
    explicit BattleSelectionSceneTest(platform::PixelSize canvas = {1025, 771}, bool baked = false)
        : screen(canvas, [baked](testing::TestPacks& packs) { fillPacks(packs, baked); }) {
        screen.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        screen.showScreen();
        screen.run->preload({"screen"});
    }

    // Builds one round for each entry of the plan's types, in that order and numbered from 1. The
    // rounds differ only in type and number: two types with a cash cost of 150 give rounds 1 and
    // 2, both costing 150.
    std::shared_ptr<Competition> competition(const Plan& plan) {
        auto made = std::make_shared<Competition>(plan.name);
        int number = 0;
        for (CompetitionType type : plan.types) {
            CompetitionRound::Fields fields;
            fields.competitionID = plan.name;
            fields.competitionName = plan.name;
            fields.competitionLevel = plan.level;
            fields.competitionType = type;
            fields.competitionCost = CompetitionCost(plan.cash, plan.gems);
            fields.competitionRewards =
                std::make_shared<CompetitionRewards>(100, 20, 0, plan.ingredientPool, std::nullopt, random);
            fields.roundNumber = ++number;
            // Without a dish the icon fields keep their defaults, so the row is not treated as a
            // recipe row.
            if (plan.recipeIcon) {
                fields.competitionIconType = IconType::RECIPE;
                fields.competitionIcon = plan.recipeIcon;
            }
            made->addRound(std::make_shared<CompetitionRound>(std::move(fields)), number);
        }
        return made;
    }

    // A failed push ends only this helper, not the test that called it, because the assertion
    // returns from the function it stands in.
    void open(const std::vector<Plan>& plans) {
        std::vector<std::shared_ptr<Competition>> competitions;
        competitions.reserve(plans.size());
        for (const auto& plan : plans) {
            competitions.push_back(competition(plan));
        }
        list = std::make_shared<BattleSelectionScene>(
            "Lyon", nullptr, competitions, host, [this](const std::shared_ptr<Competition>& chosen) {
                // Records the choice and hands back a bare probe scene as the confirmation, so
                // tests can check both which row was chosen and how the list behaves beneath
                // another scene.
                opened.push_back(chosen->getCompetitionID());
                return std::make_shared<gantrel::testing::Probe>("Confirm", screen.journal);
            });
        ASSERT_TRUE(screen.manager->pushScene(list));
        // Long enough for the rows to finish fading in; the first test relies on this when it
        // expects full opacity.
        screen.run->runFor(3);
    }

    // Maps the plate's anchor point into view coordinates. The transform is read at the time of
    // the call, so a point taken before a scroll no longer fits the row afterwards and has to be
    // asked for again.
    engine::Point centreOf(const BattleSelectionButton& button) {
        const auto& plate = *button.backgroundSprite();
        return plate.viewTransform().apply({plate.anchorX.get(), plate.anchorY.get()});
    }
    // Press and release are injected in separate frames with no movement between them, so the list
    // has to judge the gesture by its two end points.
    void swipe(engine::Point from, engine::Point to) {
        platform::InputEvent press;
        press.type = platform::InputEvent::Type::PointerDown;
        press.x = from.x;
        press.y = from.y;
        screen.run->device().inject(press);
        screen.run->frame();
        platform::InputEvent release = press;
        release.type = platform::InputEvent::Type::PointerUp;
        release.x = to.x;
        release.y = to.y;
        screen.run->device().inject(release);
        screen.run->frame();
    }
    // Zero while the first row is in its starting place, and negative once the column has moved up
    // to show later rows.
    double columnY() const { return list->container()->y; }

    // Declared first and so destroyed last, which keeps it alive for as long as the screen, the
    // list and the competitions whose rewards were made with it.
    engine::Random random{3};
    testing::ScreenRun screen;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<BattleSelectionScene> list;
    std::vector<std::string> opened;
};

TEST_F(BattleSelectionSceneTest, RowsStandInListOrderAndShowTheirCostsLevelAndKind) {
    open({{"Cafe Cup", {CompetitionType::DEFAULT}, 0, 0, 1},
          {"Market Duel", {CompetitionType::DEFAULT, CompetitionType::RECRUIT}, 150, 0, 2},
          {"Grand Feast", {CompetitionType::MISSION, CompetitionType::BOSS}, 300, 5, 4},
          {"Harbour Fight", {CompetitionType::PVP, CompetitionType::VEDOZFIGHT}, 0, 8, 3}});
    ASSERT_EQ(list->buttons().size(), 4U);
    struct Row {
        std::string title;
        bool free;
        bool cash;
        bool gems;
        std::optional<std::string> ribbonIcon;
        std::string level;
    };
    // Titles are expected in capitals, and "free" only where both costs are zero. The third row
    // holds a mission round and a boss round and must carry the battle icon; the fourth has two
    // special kinds but no ribbon.
    const std::vector<Row> rows = {{"CAFE CUP", true, false, false, std::nullopt, "LVL 1"},
                                   {"MARKET DUEL", false, true, false, "ui_map_licon_mission", "LVL 2"},
                                   {"GRAND FEAST", false, true, true, "ui_map_licon_bbattle", "LVL 4"},
                                   {"HARBOUR FIGHT", false, false, true, std::nullopt, "LVL 3"}};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto& button = *list->buttons()[k];
        const Row& row = rows[k];
        SCOPED_TRACE(row.title);
        // Rows are 190 units apart and start one step down, so the four stand at 190, 380, 570 and
        // 760.
        EXPECT_DOUBLE_EQ(button.y, 190.0 * static_cast<double>(k + 1));
        EXPECT_EQ(button.titleLabel()->text(), row.title);
        EXPECT_EQ(button.piece("free") != nullptr, row.free);
        EXPECT_EQ(button.piece("cash") != nullptr, row.cash);
        EXPECT_EQ(button.piece("gems") != nullptr, row.gems);
        EXPECT_EQ(std::dynamic_pointer_cast<engine::TextSprite>(button.piece("level"))->text(), row.level);
        EXPECT_EQ(button.piece("ribbon") != nullptr, row.ribbonIcon.has_value());
        if (row.ribbonIcon) {
            auto icon = std::dynamic_pointer_cast<engine::ImageSprite>(button.piece("ribbon icon"));
            EXPECT_EQ(icon->naturalWidth(), *row.ribbonIcon == "ui_map_licon_bbattle" ? 40 : 30);
        }
        EXPECT_DOUBLE_EQ(button.alpha, 1) << "every row has faded in";
    }
    // The third row is the only one that costs both cash and gems, so only there can the distance
    // between the two icons be measured.
    const auto& both = *list->buttons()[2];
    EXPECT_DOUBLE_EQ(both.piece("gems icon")->x - both.piece("cash icon")->x, 165);
    EXPECT_DOUBLE_EQ(both.piece("reward cash")->x - both.piece("reward fame")->x, -75)
        << "rewards run leftwards from the plate's right edge, fame before cash";
}

TEST_F(BattleSelectionSceneTest, ARowOfADishShowsTheDishsOwnPictureOnceItHasArrived) {
    open({{"Cafe Cup", {CompetitionType::DEFAULT}, 0, 0, 1, "coq_au_vin"},
          {"Market Duel", {CompetitionType::DEFAULT}, 0, 0, 1, "ratatouille"}});
    ASSERT_EQ(list->buttons().size(), 2U);
    auto pictured = std::dynamic_pointer_cast<engine::ImageSprite>(list->buttons()[0]->piece("icon"));
    auto missing = std::dynamic_pointer_cast<engine::ImageSprite>(list->buttons()[1]->piece("icon"));
    ASSERT_TRUE(pictured && missing);
    screen.run->runFor(1);
    EXPECT_DOUBLE_EQ(pictured->naturalWidth(), 120);
    // The expected 40 is the width of the "loading" frame; 50 would mean that the row had switched
    // to the "default" frame.
    EXPECT_DOUBLE_EQ(missing->naturalWidth(), 40) << "a picture that cannot be read leaves the stand-in";
}

TEST_F(BattleSelectionSceneTest, ASingleRowNeverMovesAndTheCloseButtonClosesTheList) {
    open({{"Only Cup"}});
    list->scrollDown();
    list->scrollUp();
    // At 120 units this is longer than the 80-unit swipes that move the long list by a step, so
    // the column stays at rest because there is one row, not because the gesture is too short.
    swipe({512, 420}, {512, 300});
    EXPECT_DOUBLE_EQ(columnY(), 0);

    auto close =
        screen.manager->getTopScene()->getComponentFromChildren<engine::SceneLayout>()->findEntity("close_button");
    ASSERT_TRUE(close && close->sprite());
    const auto& face = *close->sprite();
    const engine::Point centre = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
    screen.tap(centre.x, centre.y);
    // The second tap lands while the list may still be on its way out, and must not notify the
    // host again.
    screen.tap(centre.x, centre.y);
    screen.run->runFor(1);
    EXPECT_EQ(host->shown, 1) << "the close button closes the list once and brings the map's HUD back";
    // The fixture still holds the list object, so closing shows as a lost entity and not as a
    // destroyed scene.
    EXPECT_FALSE(list->entityPointer());
}

// Names count from 1 while the buttons count from 0, so button 1 is "Row 2" and button 4 is "Row
// 5".
std::vector<Plan> rowsNamed(int count) {
    std::vector<Plan> plans;
    for (int k = 1; k <= count; ++k) {
        plans.push_back({"Row " + std::to_string(k)});
    }
    return plans;
}

TEST_F(BattleSelectionSceneTest, ALongListScrollsToItsLastRowAndBackToItsFirst) {
    open(rowsNamed(12));
    list->scrollUp();
    EXPECT_DOUBLE_EQ(columnY(), 0) << "at the start the column goes no higher";
    list->scrollDown();
    EXPECT_DOUBLE_EQ(columnY(), -list->scrollStep());
    // Deliberately more steps than the list needs, so that the column runs into its lower limit.
    for (int i = 0; i < 10; ++i) {
        list->scrollDown();
    }
    // The last plate's bottom rests on the bottom of the window's band (860 high, 30 kept free), even though
    // the steps do not add up to it.
    const auto& last = *list->buttons().back();
    // The plate is drawn at 1.25 times its size and centred on the row. With rows 190 apart the
    // twelfth stands at 2280; a plate 150 high would reach 93.75 further, to 2373.75, and the
    // column would have to stop at -1543.75 for that edge to rest at 830.
    const double plateBottom = last.y + columnY() + last.backgroundSprite()->naturalHeight() * 1.25 / 2;
    EXPECT_NEAR(plateBottom, 860 - 30, 1e-9);
    // A remainder shows that the last step was cut short at the limit; a column that moved only by
    // whole steps would leave none.
    EXPECT_NE(std::fmod(-columnY(), list->scrollStep()), 0);
    for (int i = 0; i < 10; ++i) {
        list->scrollUp();
    }
    EXPECT_DOUBLE_EQ(columnY(), 0) << "the first row comes back into view";
}

TEST_F(BattleSelectionSceneTest, SwipesScrollAndTapsOpenTheRowUnderTheReleaseOnlyWhereItIsSeen) {
    open(rowsNamed(12));
    const engine::Point middle{512, 420};
    swipe(middle, {512, 340});
    EXPECT_DOUBLE_EQ(columnY(), -list->scrollStep()) << "an upward swipe brings later rows";
    swipe(middle, {512, 500});
    EXPECT_DOUBLE_EQ(columnY(), 0) << "a downward swipe brings earlier rows";

    // A press on one row released on another, close by, chooses the row under the release.
    const engine::Point second = centreOf(*list->buttons()[1]);
    // The two points are 30 units apart, against 80 for the swipes above, so this counts as a tap
    // and must not move the column.
    swipe({second.x, second.y - 30}, second);
    EXPECT_EQ(opened, (std::vector<std::string>{"Row 2"}));
    screen.run->runFor(1.5);
    screen.back();
    EXPECT_TRUE(list->entityPointer());
    EXPECT_EQ(host->shown, 0) << "the back button while the confirmation is up leaves the list open";
    auto confirmation = screen.manager->getTopScene()->getComponentFromChildren<gantrel::SceneComponent>();
    // Makes sure that the scene about to be closed is the confirmation; closing the list here
    // would spoil everything that follows.
    ASSERT_TRUE(confirmation && confirmation != list);
    ASSERT_TRUE(screen.manager->closeScene(*confirmation));
    screen.run->runFor(1);

    // One step down, the fourth row's middle lies above the window's band, inside the window: not chosen.
    ASSERT_TRUE(screen.manager->isTopScene(*list));
    list->scrollDown();
    // Forgets the earlier choice, so that the emptiness check below speaks only of the next tap.
    opened.clear();
    const engine::Point hidden = centreOf(*list->buttons()[3]);
    screen.tap(hidden.x, hidden.y);
    EXPECT_TRUE(opened.empty());
    const engine::Point shown = centreOf(*list->buttons()[4]);
    screen.tap(shown.x, shown.y);
    EXPECT_EQ(opened, (std::vector<std::string>{"Row 5"}));
    screen.run->runFor(1.5);
    screen.manager->closeScene(*screen.manager->getTopScene()->getComponentFromChildren<gantrel::SceneComponent>());
    screen.run->runFor(1);

    // With the confirmation gone the list is on top again, so this time the back button closes it,
    // and the host hears of it for the first time in this test.
    screen.back();
    screen.run->runFor(1);
    EXPECT_EQ(host->shown, 1);
    EXPECT_FALSE(list->entityPointer());
}

/// The list over the baked packs, at the stage's own size and on a wide screen.
class BattleSelectionLookTest : public BattleSelectionSceneTest,
                                public ::testing::WithParamInterface<platform::PixelSize> {
protected:
    BattleSelectionLookTest() : BattleSelectionSceneTest(GetParam(), true) {}
};

TEST_P(BattleSelectionLookTest, TheListAsThePlayerSeesIt) {
    if (testing::bakedAssetsFolder().empty()) {
        GTEST_SKIP() << "the packs have not been baked";
    }
    const std::vector<std::string> cheeses = {"camembert", "roquefort", "comte", "brie", "reblochon"};
    open({{"Bouchon Lunch Cup", {CompetitionType::DEFAULT}, 0, 0, 1, std::nullopt, cheeses},
          {"Croix-Rousse Market Duel", {CompetitionType::DEFAULT, CompetitionType::RECRUIT}, 150, 0, 2},
          {"Grand Feast of the Saone", {CompetitionType::MISSION, CompetitionType::BOSS}, 300, 5, 4},
          {"Old Town Supper", {CompetitionType::DEFAULT}, 80, 0, 3}});
    // The canvas width goes into the name, giving battle-list-1025 and battle-list-1920, so the
    // two runs do not overwrite each other's picture.
    testing::saveShot(*screen.run, "battle-list-" + std::to_string(GetParam().width));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(screen.missing.empty()) << screen.missing.front();
    ASSERT_NE(list->buttons()[0]->piece("reward ingredient"), nullptr) << "the first cup offers a cheese";
    for (const auto& button : list->buttons()) {
        for (const char* name : {"reward ingredient", "reward gems", "reward fame", "reward cash"}) {
            // A row lacks the pieces for rewards it does not offer, and those are skipped. The
            // assertion above makes sure that the ingredient icon is checked at least once.
            if (auto icon = std::dynamic_pointer_cast<engine::ImageSprite>(button->piece(name))) {
                EXPECT_NE(icon->texture(), nullptr) << button->titleLabel()->text() << ": " << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleSelectionLookTest,
                         ::testing::Values(platform::PixelSize{1025, 771}, platform::PixelSize{1920, 1080}));

} // namespace
} // namespace brazemire
