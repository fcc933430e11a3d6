#include "brazemire/scenes/recipe_selection/RecipeSelectionScene.h"

#include "brazemire/Brazemire.h"
#include "brazemire/computations/BattleFixture.h"
#include "brazemire/data/typedefs/CarryOverBattleState.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/recipe_selection/BakedPacks.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire::test {
namespace {

// Frames are x, y, width and height, and the picture added in `fillPacks` has to cover them. The
// last icon starts at x 70 and is 100 wide, which gives the 170 by 100 of `ui_icons.png`.
constexpr const char* kIcons = R"({"texturepacker": 1, "atlases": [{"image": "ui_icons.png", "items": [
  {"name": "power_icon_circle", "frame": [0, 0, 40, 40]}, {"name": "help_icon_small", "frame": [40, 0, 30, 30]},
  {"name": "fame_icon", "frame": [70, 0, 100, 100]}]}]})";
// Both names share one 64 by 64 area, as the tests compare recipe IDs and not pictures.
constexpr const char* kRecipes = R"({"texturepacker": 1, "atlases": [{"image": "recipes.png", "items": [
  {"name": "loading", "frame": [0, 0, 64, 64]}, {"name": "default", "frame": [0, 0, 64, 64]}]}]})";
constexpr const char* kIngredients = R"({"texturepacker": 1, "atlases": [{"image": "ingredients.png", "items": [
  {"name": "default", "frame": [0, 0, 64, 64]}, {"name": "apple", "frame": [0, 0, 64, 64]}]}]})";
const std::vector<std::string> kBakedPacks = {"common", "a_icons", "recipe_selection_scene", "recipes"};

// Reads the real layout and not a copy, so renaming an entity the tests look up, such as
// `continue_button`, makes them fail.
std::string shippedLayout() {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/recipe_selection_scene/RecipeSelectionScene.scene");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The shipped layout over the baked packs, or over grey stand-ins of its pictures.
bool fillPacks(testing::TestPacks& packs, bool baked) {
    packs.addFile("layout", "RecipeSelectionScene.scene", shippedLayout());
    if (baked && testing::lendBakedPacks(packs, kBakedPacks)) {
        std::vector<std::string> needed = {"layout"};
        needed.insert(needed.end(), kBakedPacks.begin(), kBakedPacks.end());
        packs.catalogue().setRequiredPacks("RecipeSelectionScene", needed);
        return true;
    }
    packs.catalogue().setRequiredPacks("RecipeSelectionScene", {"layout"});
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"images/background/recipe_selection_bg", 1800, 830},
                                                        {"images/ui/title_bar", 480, 96},
                                                        {"images/ui/theme_hit_badge", 70, 70},
                                                        {"ui/buttons/chef_selection_border", 220, 260},
                                                        {"ui/bgs/dish_card_bg", 260, 320},
                                                        {"ui/buttons/button_bg_orange", 240, 86},
                                                        {"ui/buttons/button_bg_gray", 240, 86}}) {
        packs.addPicture("layout", name + ".png", width, height);
    }
    packs.addFile("layout", "ui/icons/ui_icons.json", kIcons);
    packs.addPicture("layout", "ui/icons/ui_icons.png", 170, 100);
    packs.addFile("layout", "recipes/recipes.json", kRecipes);
    packs.addPicture("layout", "recipes/recipes.png", 64, 64);
    packs.addFile("layout", "ingredients/ingredients.json", kIngredients);
    packs.addPicture("layout", "ingredients/ingredients.png", 64, 64);
    return false;
}

/// Stands in for the arena: the controller only has to hold the round.
class QuietArena final : public BattleArena {
public:
    // The callback is dropped, so whatever was to follow the end of an arena sequence does not run
    // during these tests.
    void startSequence(BattleStage, BattleManager&, std::function<void()>) override {}
    void setupJudgeActor(int, const JudgeID&) override {}
    void switchToNextRound(std::shared_ptr<CarryOverBattleState>) override {}
    void returnToWorld(std::shared_ptr<BattleResultState>) override {}
    std::shared_ptr<DuzozoStatsManager> getDuzozoStatsManager() const override { return nullptr; }
};

class RecipeSelectionSceneTest : public ::testing::TestWithParam<platform::PixelSize> {
protected:
    // The default of false lets `TEST_F` build the fixture without arguments, while the look test
    // passes true. The result of `fillPacks` is caught in `isBaked` so that the look test can skip
    // itself.
    explicit RecipeSelectionSceneTest(bool baked = false)
        : screen(canvas(), [this, baked](testing::TestPacks& packs) { isBaked = fillPacks(packs, baked); }) {
        // The layout builder takes the game's own classes from this registry, so they go in before
        // anything is shown or any scene is pushed.
        Brazemire::registerEditorClasses(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        screen.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        screen.showScreen();
        school = std::make_shared<School>(4, 8);
        // The order of joining gives the male chef tab 0 and the female chef tab 1, and the tests
        // address the tabs by these numbers.
        bruno = member("bruno", Gender::MALE, {"quiche_au_fromage", "saltimbocca"});
        clara = member("clara", Gender::FEMALE, {"honey_cake"});
        player->setSchool(school);
    }

    // `GetParam` may be called only in a parameterized test, yet plain `TEST_F` cases use this
    // fixture too. Their `value_param()` is null, so they get 1025 by 771, while the look test
    // gets the size from its parameter.
    static platform::PixelSize canvas() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info != nullptr && info->value_param() != nullptr ? GetParam() : platform::PixelSize{1025, 771};
    }

    // Adds the chef to the school alone. The team of a battle that has already started does not
    // change.
    std::shared_ptr<Chef> member(const std::string& id, Gender gender, const std::vector<std::string>& recipes) {
        auto chef = world.chef(id, gender, 5);
        for (const auto& recipe : recipes) {
            chef->learnRecipe(world.recipe(recipe));
        }
        school->addMember(chef, *world.tables, nullptr);
        return chef;
    }

    /// A battle whose first round lets in `restrictions`, at round `roundNumber`; in a later round the
    /// female chef has cooked her only recipe already.
    void startBattle(std::optional<std::vector<std::string>> restrictions, int roundNumber) {
        // Both rounds carry the italian theme, which puts the saltimbocca ahead of the quiche in
        // the male chef's cards.
        std::vector<RoundPlan> plans(2);
        for (auto& plan : plans) {
            plan.themes = themes(ThemeKind::GEOGRAPHY, {"italian"});
        }
        BattleEntry entry;
        entry.competitionsData = makeRounds(plans, world.random, competition);
        // The generated first round is replaced by one with the wanted list. Its judges, rewards,
        // round and opponent are copied over, so they have to be read before `front()` is
        // overwritten.
        CompetitionRound::Fields fields;
        fields.competitionID = "test_cup";
        fields.competitionLevel = 1;
        fields.judgeIDPool = entry.competitionsData.front()->get_judgeIDPool();
        fields.competitionRewards = entry.competitionsData.front()->get_competitionRewards();
        fields.competitionRound = entry.competitionsData.front()->getCompetitionRound();
        fields.competitionOpponent = entry.competitionsData.front()->getCompetitionOpponent();
        // The list sits on the first round even when the battle resumes at round 2, and the screen
        // still obeys it there.
        fields.chefRestrictions = std::move(restrictions);
        entry.competitionsData.front() = std::make_shared<CompetitionRound>(std::move(fields));
        entry.player = player;
        // Both places hold the same chef object, since `assign` copies one shared pointer.
        entry.opponentArray.assign(2, world.chef("rival", Gender::FEMALE, 5));
        std::shared_ptr<CarryOverBattleState> carry;
        // Round 1 starts with a null carry-over. For a later round the state is put together by
        // hand, as though the earlier rounds had been played, with the battlers in school order so
        // that they match the tabs.
        if (roundNumber > 1) {
            carry = std::make_shared<CarryOverBattleState>();
            carry->currentRoundNumber = roundNumber;
            carry->playerBattlerGroup = std::make_shared<BattlerGroup>();
            for (const auto& chef : school->getRecruitedChefsArray()) {
                // The battler receives the first round, so the team has to be built after that
                // round was replaced above.
                carry->playerBattlerGroup->addBattler(
                    std::make_shared<Battler>(school, chef, entry.competitionsData[0]));
            }
            carry->playerBattlerGroup->getBattlerByID("clara")->addToSelectedRecipes(clara->getCurrentRecipes()[0]);
            carry->playerDishJudingResults = std::make_shared<DishJudgingResults>();
            carry->opponentDishJudingResults = std::make_shared<DishJudgingResults>();
            carry->judgeIDArray = {JudgeID("anna"), JudgeID("nigel"), JudgeID("gorda")};
        }
        controller = std::make_shared<BattleManager>(arena, entry, carry);
        // The maker captures the fixture. `world` is declared before `screen` and `controller`, so
        // it is destroyed after both and stays valid as long as they can call this.
        controller->setRulesContextMaker([this] { return world.context(); });
        auto holder = engine::Entity::create("arena");
        screen.root().addChild(holder);
        holder->addComponent(controller);
        screen.run->frame();
        controller->playIntroSequence();
    }

    // Call `startBattle` first, because the controller and its current battler are read here. The
    // function returns void, as `ASSERT_TRUE` can be used only in such functions.
    void openSelection() {
        selection = std::make_shared<RecipeSelectionScene>(
            controller, controller->get_playerBattlerGroup()->get_currentBattler(),
            [this](const std::shared_ptr<Recipe>& recipe) { handedBack.push_back(recipe); });
        ASSERT_TRUE(screen.manager->pushScene(selection));
        // Lets 2.5 seconds of screen time pass, so the tests meet an opened scene and not its
        // first frame.
        screen.run->runFor(2.5);
    }

    engine::SceneLayout& layout() { return *selection->entity()->getComponentFromParents<engine::SceneLayout>(); }
    void tapOn(engine::Sprite& face) {
        // Maps the sprite's anchor from its own coordinates to the screen, so the tap lands on it
        // whatever the canvas size or scale.
        const auto centre = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        screen.tap(centre.x, centre.y);
    }
    // Sends the press and the release itself with a frame after each, so the two arrive in
    // separate frames. The event is reused with only its type changed, which keeps the release on
    // the point of the press.
    void pressOn(engine::Sprite& face) {
        const auto centre = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        platform::InputEvent press;
        press.type = platform::InputEvent::Type::PointerDown;
        press.x = centre.x;
        press.y = centre.y;
        screen.run->device().inject(press);
        screen.run->frame();
        press.type = platform::InputEvent::Type::PointerUp;
        screen.run->device().inject(press);
        screen.run->frame();
    }
    engine::Sprite& cardFace(int index) { return *selection->card(index)->entityPointer()->sprite(); }
    engine::Sprite& useButton() { return *layout().findEntity("continue_button")->sprite(); }

    BattleWorld world{*smallTables()};
    // Has to stay above `screen`, which is built with the callback that sets this flag. Members
    // are initialised in order of declaration, so further down the default of false would
    // overwrite a value set while `screen` is built.
    bool isBaked = false;
    testing::ScreenRun screen;
    std::shared_ptr<School> school;
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<Chef> bruno;
    std::shared_ptr<Chef> clara;
    std::shared_ptr<Competition> competition;
    std::shared_ptr<QuietArena> arena = std::make_shared<QuietArena>();
    std::shared_ptr<BattleManager> controller;
    std::shared_ptr<RecipeSelectionScene> selection;
    std::vector<std::shared_ptr<Recipe>> handedBack;
};

TEST_F(RecipeSelectionSceneTest, RefusedChefsTabsAreInertAndTheFirstAdmittedChefIsShown) {
    startBattle(std::vector<std::string>{"female"}, 1);
    openSelection();
    ASSERT_EQ(selection->chefTabs().size(), 2U);
    EXPECT_TRUE(selection->chefTabs()[0]->isDisabled()) << "the male chef may not cook here";
    EXPECT_FALSE(selection->chefTabs()[1]->isDisabled());
    EXPECT_EQ(selection->currentSelectedChef(), clara);
    EXPECT_EQ(selection->card(0)->get_currentRecipeData()->get_recipeID().get_recipeIDString(), "honey_cake");
    EXPECT_FALSE(cardFace(1).isVisible()) << "she knows one recipe, so one card shows";
    EXPECT_FALSE(useButton().isVisible());

    auto& tab = *selection->chefTabs()[0]->entityPointer()->sprite();
    // The female chef was already shown, so an unchanged selection after this tap proves that the
    // tab did not react.
    tapOn(tab);
    EXPECT_EQ(selection->currentSelectedChef(), clara) << "a refused chef's tab ignores taps";
}

TEST_F(RecipeSelectionSceneTest, WhenNothingElseIsLeftTheCookedRecipeCanBeChosenAgainAndGoesBackOnce) {
    // The female chef's one recipe is cooked, and the male chef's two do not count because the
    // list refuses him. That leaves no fresh card, which is the condition for allowing cooked
    // ones.
    startBattle(std::vector<std::string>{"female"}, 2);
    openSelection();
    EXPECT_TRUE(selection->allowsUsedRecipes());
    EXPECT_FALSE(selection->card(0)->get_isDisabled())
        << "her only recipe was cooked in round 1, and no chef who may cook has another";
    pressOn(cardFace(0));
    EXPECT_TRUE(useButton().isVisible());
    pressOn(useButton());
    screen.run->runFor(0.5);
    // Half a second after the press there is exactly one entry, so closing the scene does not hand
    // the recipe back a second time.
    ASSERT_EQ(handedBack.size(), 1U);
    EXPECT_EQ(handedBack.front()->get_recipeID().get_recipeIDString(), "honey_cake");
    EXPECT_EQ(controller->get_playerBattlerGroup()->get_currentBattler()->get_chef(), clara);
    EXPECT_FALSE(screen.manager->isTopScene(*selection)) << "the scene closes itself";
}

TEST_F(RecipeSelectionSceneTest, InALaterRoundTheChefsCookedRecipeIsGreyedWhileOthersRemain) {
    startBattle(std::nullopt, 2);
    openSelection();
    // The male chef may cook here and has two fresh recipes. The honey cake therefore stays
    // locked, even though its cook knows nothing else.
    EXPECT_FALSE(selection->allowsUsedRecipes());
    EXPECT_EQ(selection->currentSelectedChef(), bruno);
    // The italian theme puts the saltimbocca first although the quiche was learned first.
    EXPECT_EQ(selection->card(0)->get_currentRecipeData()->get_recipeID().get_recipeIDString(), "saltimbocca");
    auto& claraTab = *selection->chefTabs()[1]->entityPointer()->sprite();
    tapOn(claraTab);
    EXPECT_EQ(selection->currentSelectedChef(), clara);
    EXPECT_TRUE(selection->card(0)->get_isDisabled()) << "she cooked her honey cake in round 1";
    pressOn(cardFace(0));
    EXPECT_FALSE(useButton().isVisible()) << "a greyed card cannot be chosen";
    EXPECT_TRUE(handedBack.empty());
}

// A chef recruited after the first round of a recruit fight is in the school but not in the battle's team.
TEST_F(RecipeSelectionSceneTest, AChefWhoJoinedDuringTheBattleHasAnInertTab) {
    startBattle(std::nullopt, 2);
    // He has to join after `startBattle`, which has by then built the team from the school's two
    // chefs. The school now lists three and the team two, so tab 2 has no battler behind it.
    const auto dario = member("dario", Gender::MALE, {"saltimbocca"});
    openSelection();
    ASSERT_EQ(selection->chefTabs().size(), 3U);
    EXPECT_FALSE(selection->chefTabs()[0]->isDisabled());
    EXPECT_TRUE(selection->chefTabs()[2]->isDisabled()) << "he joined after the team was made";
    tapOn(*selection->chefTabs()[2]->entityPointer()->sprite());
    EXPECT_EQ(selection->currentSelectedChef(), bruno) << "his tab shows no other chef's dishes as his";
}

/// The same screen over the baked packs, for a look at it.
class RecipeSelectionLookTest : public RecipeSelectionSceneTest {
protected:
    RecipeSelectionLookTest() : RecipeSelectionSceneTest(true) {}
};

TEST_P(RecipeSelectionLookTest, TheScreenAsThePlayerSeesIt) {
    if (!isBaked) {
        GTEST_SKIP() << "the packs have not been baked";
    }
    startBattle(std::nullopt, 1);
    openSelection();
    pressOn(cardFace(0));
    screen.run->runFor(0.5);
    // No expectation follows, as the result is a picture to look at. The width alone tells the
    // shots apart, as in `recipe-selection-1025`, so the sizes listed below need different widths.
    testing::saveShot(*screen.run, "recipe-selection-" + std::to_string(GetParam().width));
}

INSTANTIATE_TEST_SUITE_P(Screens, RecipeSelectionLookTest,
                         ::testing::Values(platform::PixelSize{1025, 771}, platform::PixelSize{1920, 1080}));

} // namespace
} // namespace brazemire::test
