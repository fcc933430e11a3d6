/*
 * Exercises one recipe card on a strip: the power it shows and the reasons for it, its layout,
 * presses, selection, fading along the strip, late pictures and the theme badge. The fixture hangs
 * the card's entity under a strip entity that carries a recording chooser, and assign() gives the
 * card a chef and a recipe, which most of the tests do first. Presses are emitted on the card's
 * picture, and their effects gather in the chooser's `calls`, in order. Fading depends on the
 * strip's position and is worked out as frames run, so those tests move the strip, run a frame and
 * then read the picture.
 */
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardChooser.h"
#include "brazemire/ui/tooltip/BreakdownTooltip.h"
#include "brazemire/ui/widgets/WidgetRun.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/PointerEvent.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"
#include "gantrel/font/FontFetcher.h"
#include "pallimo/ui/HelpIconButton.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace brazemire {
namespace {

constexpr const char* kIcons = R"({"texturepacker": 1, "atlases": [{"image": "ui_icons.png", "items": [
  {"name": "power_icon_circle", "frame": [0, 0, 40, 40]},
  {"name": "help_icon_small", "frame": [40, 0, 30, 30]}]}]})";
// The recipe's picture is 80 wide and the loading one 64, so a test can tell by width which of
// them a card shows.
constexpr const char* kRecipes = R"({"texturepacker": 1, "atlases": [{"image": "recipes.png", "items": [
  {"name": "loading", "frame": [0, 0, 64, 64]},
  {"name": "quiche_au_fromage", "frame": [64, 0, 80, 80]}]}]})";
constexpr double kCardWidth = 300;
constexpr double kCardHeight = 420;

/// Remembers what the cards told it, in order.
class RecordingChooser final : public RecipeCardChooser {
public:
    void setCurrentlySelectedRecipe(const std::shared_ptr<Recipe>& recipe) override {
        // A null recipe is written as "none" instead of being followed.
        calls.push_back("recipe " + (recipe ? recipe->get_recipeID().get_recipeIDString() : std::string("none")));
    }
    void onRecipeCardClicked(RecipeCardUI& card) override {
        // Records the selection as it is during the call, which shows whether the card was
        // selected before or after it reported the press.
        calls.push_back(std::string("card ") + (card.get_isSelected() ? "selected" : "unselected"));
    }
    std::vector<std::string> calls;
};

class RecipeCardUITest : public ::testing::Test {
protected:
    RecipeCardUITest()
        : run([](testing::TestPacks& packs) {
              packs.addFile("widgets", "ui/icons/ui_icons.json", kIcons);
              packs.addPicture("widgets", "ui/icons/ui_icons.png", 70, 40);
              packs.addFile("widgets", "recipes/recipes.json", kRecipes);
              packs.addPicture("widgets", "recipes/recipes.png", 144, 80);
              packs.addPicture("widgets", "images/ui/theme_hit_badge.png", 48, 48);
              packs.addPicture("widgets", "card.png", static_cast<int>(kCardWidth), static_cast<int>(kCardHeight));
          }) {
        rounds = test::makeRounds({test::RoundPlan{}}, world.random, competition);
        strip = engine::Entity::create("strip");
        stripSprite = std::make_shared<engine::Sprite>();
        strip->addComponent(stripSprite);
        // The chooser is only added to the strip and never handed to the card, so a card outside
        // such a strip would not reach it.
        strip->addComponent(chooser);
        run.run.root().addChild(strip);
        auto entity = engine::Entity::create("recipe_card_1");
        strip->addChild(entity);
        picture = std::make_shared<engine::ImageSprite>(run.run.assets().getTexture("card"));
        picture->setXY(400, 100);
        entity->addComponent(picture);
        card = std::make_shared<RecipeCardUI>();
        entity->addComponent(card);
        // Writes into the chooser's own list, so the order of the signal and the chooser's calls
        // can be compared.
        card->signalOnClicked.connect(*card, [this] { chooser->calls.push_back("signal"); });
        run.run.frame();
    }

    void assign(int skill, double power, const std::vector<std::string>& traits = {},
                const std::string& recipeID = "quiche_au_fromage") {
        // Kept in a field so that the chef outlives this call, as the card is given *chef and not
        // the shared pointer.
        chef = world.chef("cook", Gender::FEMALE, skill, traits);
        card->assignRecipe(nullptr, *chef, *rounds.front(), world.recipe(recipeID, power), world.context());
    }
    // Turns each tooltip line into "left right #RRGGBB", with the colour of the left text, and a
    // line of another kind into "rule". Call it after assign(): the help icon and its breakdown
    // tooltip are used without a null check.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        auto tooltip = std::dynamic_pointer_cast<BreakdownTooltip>(card->helpIconSprite()->get_tooltip());
        for (const auto& line : tooltip->lines()) {
            if (auto row = std::dynamic_pointer_cast<BreakdownLine>(line)) {
                texts.push_back(row->get_leftVectorTextSprite()->text() + " " +
                                row->get_rightVectorTextSprite()->text() + " #" +
                                fmt::format("{:06X}", engine::rgbOf(row->get_leftVectorTextSprite()->color())));
            } else {
                texts.push_back("rule");
            }
        }
        return texts;
    }
    // A card takes its press on pointer down, so no release is needed.
    void press() { picture->signalPointerDown.emit(engine::PointerEvent{engine::PointerEvent::Phase::Down}); }

    std::shared_ptr<TableFiles> files = test::smallTables();
    // Built from *files, so `files` has to stay declared first.
    test::BattleWorld world{*files};
    std::shared_ptr<Competition> competition;
    std::vector<std::shared_ptr<CompetitionRound>> rounds;
    test::WidgetRun run;
    std::shared_ptr<engine::Entity> strip;
    std::shared_ptr<engine::Sprite> stripSprite;
    std::shared_ptr<RecordingChooser> chooser = std::make_shared<RecordingChooser>();
    std::shared_ptr<engine::ImageSprite> picture;
    std::shared_ptr<RecipeCardUI> card;
    std::shared_ptr<Chef> chef;
};

TEST_F(RecipeCardUITest, ThePowerShownIsTheDishPowerColouredAgainstTheRecipePowerWithItsReasons) {
    // Taken from a fresh text sprite, so the test follows the engine's default colour instead of
    // fixing one.
    const auto defaultColour = engine::rgbOf(engine::TextSprite().color());
    struct Case {
        int skill;
        double power;
        std::vector<std::string> traits;
        std::string shown;
        std::uint32_t colour;
        std::vector<std::string> rows;
    };
    const std::string plain = fmt::format("#{:06X}", defaultColour);
    // Skill 8 changes nothing. Skill 5 gives 15 * 0.7 = 10.5, shown as 11 in red, and skill 10
    // gives 10 * 1.2 = 12 in green. A power of 12.9 is listed as 12 but ends as 13, and counts as
    // a gain although no reason is listed. The trait gives 40 * 1.1 = 44, with its row in a colour
    // of its own.
    const std::vector<Case> cases = {
        {8, 20, {}, "20", defaultColour, {"20 Recipe Power " + plain, "rule", "20 Final Power " + plain}},
        {5,
         15,
         {},
         "11",
         0xFF0000,
         {"15 Recipe Power " + plain, "-30% Chef Skill #FF0000", "rule", "11 Final Power " + plain}},
        {8, 12.9, {}, "13", 0x009933, {"12 Recipe Power " + plain, "rule", "13 Final Power " + plain}},
        {10,
         10,
         {},
         "12",
         0x009933,
         {"10 Recipe Power " + plain, "+20% Chef Skill #009933", "rule", "12 Final Power " + plain}},
        {8,
         40,
         {"hidden_potential"},
         "44",
         0x009933,
         {"40 Recipe Power " + plain, "+10% Trait (Hidden Potential) #CC33FF", "rule", "44 Final Power " + plain}},
    };
    // One card goes through all the cases, so anything left over from the previous assignment
    // would show up in the next.
    for (const auto& c : cases) {
        assign(c.skill, c.power, c.traits);
        SCOPED_TRACE(fmt::format("skill {}, power {}", c.skill, c.power));
        EXPECT_EQ(card->adjustedLabel()->text(), c.shown);
        EXPECT_EQ(engine::rgbOf(card->adjustedLabel()->color()), c.colour);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(card->helpIconSprite()->entity()->parent().get(), card->entityPointer())
            << "a reassignment replaces the help icon rather than adding one";
    }
    int helpIcons = 0;
    // Counts the icons among the card's children after five assignments; a leftover one would make
    // the count larger than 1.
    for (const auto& child : card->entityPointer()->children()) {
        helpIcons += child->getComponent<pallimo::HelpIconButton>() ? 1 : 0;
    }
    EXPECT_EQ(helpIcons, 1);
}

TEST_F(RecipeCardUITest, TheCardIsLaidOutOnItsOwnPicture) {
    assign(8, 20);
    // The sprite's place is measured from the card's own corner, giving 152 and 220 on this 300 by
    // 420 card, wherever the card itself stands.
    EXPECT_DOUBLE_EQ(card->recipeSprite()->x, kCardWidth / 2 + 2);
    EXPECT_DOUBLE_EQ(card->recipeSprite()->y, kCardHeight / 2 + 10);
    EXPECT_DOUBLE_EQ(card->recipeSprite()->texture()->width(), 80) << "the sheet's picture of the recipe";
    EXPECT_DOUBLE_EQ(card->recipeNameLabel()->y, kCardHeight * 0.62);
    // The power row is centred as a whole: its left edge and its right edge are as far from the middle.
    const auto& icon = *card->powerIconSprite();
    const auto& label = *card->adjustedLabel();
    const double rowLeft = icon.entity()->parent()->sprite()->x;
    // The label's x is measured inside the row, so adding its width gives the width of the whole
    // row, icon and gap included.
    const double rowWidth = label.x + label.naturalWidth();
    EXPECT_NEAR(rowLeft + rowWidth / 2, kCardWidth / 2, 1e-9);
    // The gap between icon and text is 10: a 40 wide icon at full size puts the label at 50.
    EXPECT_DOUBLE_EQ(label.x, icon.naturalWidth() * icon.scaleX + 10);
    EXPECT_DOUBLE_EQ(icon.naturalHeight() * icon.scaleY, 40) << "the icon stands as tall as the text";
}

TEST_F(RecipeCardUITest, LongNamesShrinkAndTakeMoreOfTheCardsWidth) {
    auto font = run.run.root().getComponent<gantrel::FontFetcher>()->getVectorFont("fonts/roboto");
    int longNames = 0;
    for (const char* recipeID : {"saltimbocca", "coq_au_vin", "pollo_alla_cacciatora", "lobster_thermidor"}) {
        assign(8, 20, {}, recipeID);
        // Measures the name in the font and size 32 by itself, so the expected kind comes from the
        // text's real width and not from a list of long names.
        const engine::TextSprite measure(font, card->get_currentRecipeData()->get_recipeName(), 32);
        const bool isLong = measure.naturalWidth() >= RecipeCardUI::MAX_WIDTH_BEFORE_MAKING_SMALLER;
        longNames += isLong ? 1 : 0;
        EXPECT_DOUBLE_EQ(card->recipeNameLabel()->scaleX, isLong ? 0.7 : 0.9) << recipeID;
        // The wrap width is 300 * 0.85 = 255 for a short name and 255 * 1.25 = 318.75 for a long
        // one, which is scaled down to 0.7.
        EXPECT_DOUBLE_EQ(card->recipeNameLabel()->wrapWidth(), kCardWidth * 0.85 * (isLong ? 1.25 : 1)) << recipeID;
    }
    // These two checks keep the loop meaningful: if all four names fell on one side of the limit,
    // one of the two layouts would go untested.
    EXPECT_GT(longNames, 0);
    EXPECT_LT(longNames, 4) << "the names measured should be of both kinds";
}

TEST_F(RecipeCardUITest, AcceptedPressesReportTheRecipeThenTheCard) {
    press();
    EXPECT_TRUE(chooser->calls.empty()) << "a card without a recipe takes no press";

    assign(8, 20);
    press();
    // The signal comes first, then the recipe, then the card. The card is still unselected, so a
    // press does not select it by itself; that is left to whoever hears of it.
    EXPECT_EQ(chooser->calls, (std::vector<std::string>{"signal", "recipe quiche_au_fromage", "card unselected"}));

    // Emptied so that the checks that follow see only the presses made after this point.
    chooser->calls.clear();
    card->disable();
    press();
    EXPECT_TRUE(chooser->calls.empty()) << "a greyed card takes no press";
    card->enable();
    // Set directly, with the card enabled again, so that the opacity alone is what refuses the
    // press.
    picture->alpha = 0;
    press();
    EXPECT_TRUE(chooser->calls.empty()) << "a card faded out at the strip's end takes no press";
    picture->alpha = 1;

    card->removeAssignedRecipe();
    press();
    EXPECT_TRUE(chooser->calls.empty());
    // Removing the recipe hides these parts but keeps them, so the card can still be asked for
    // them.
    EXPECT_FALSE(card->recipeSprite()->isVisible());
    EXPECT_FALSE(card->recipeNameLabel()->isVisible());
    EXPECT_FALSE(card->helpIconSprite()->isVisible());
}

TEST_F(RecipeCardUITest, SelectingRaisesTheCardOnceAndDeselectingOnlyLowersARaisedCard) {
    const double resting = picture->y;
    // The card was never raised, so lowering it must not move it below its resting place.
    card->deselect();
    EXPECT_DOUBLE_EQ(picture->y, resting);
    card->select();
    card->select();
    // Two calls raise it by 20 once, from 100 to 80; a second raise would give 60.
    EXPECT_DOUBLE_EQ(picture->y, resting - 20);
    EXPECT_TRUE(card->get_isSelected());
    card->deselect();
    card->deselect();
    EXPECT_DOUBLE_EQ(picture->y, resting);
}

TEST_F(RecipeCardUITest, OnTheStripCardsFadeOutPastEitherEndAndGreyedOnesStayHalfSeen) {
    assign(8, 20);
    card->setupForRolodex();
    // The place that counts is the strip's x + 400 - 100. At -300 it is 0 and the card is fully
    // seen, at -315 it is -15 and half seen, at -330 it is -30 and gone. The far end mirrors this:
    // 675 gives 975, 690 gives 990 and 705 gives 1005, so each fade is 30 long.
    struct Case {
        double stripX;
        double alpha;
    };
    // The card stands at 400 on the strip and counts 100 less: the view runs from 0 to 975.
    for (const Case c : {Case{0, 1}, Case{-300, 1}, Case{-315, 0.5}, Case{-330, 0}, Case{-400, 0}, Case{675, 1},
                         Case{690, 0.5}, Case{705, 0}}) {
        stripSprite->x = c.stripX;
        run.run.frame();
        EXPECT_NEAR(picture->alpha, c.alpha, 1e-9) << "strip at " << c.stripX;
        // At zero opacity the picture is also made invisible, and it has to come back once the
        // strip returns.
        EXPECT_EQ(picture->isVisible(), c.alpha > 0) << "strip at " << c.stripX;
    }
    card->disable();
    // An enabled card would be gone at -400 and at 705 and full at 0; a greyed one stays at 0.5 in
    // all three places.
    for (const double stripX : {-400.0, 0.0, 705.0}) {
        stripSprite->x = stripX;
        run.run.frame();
        EXPECT_DOUBLE_EQ(picture->alpha, 0.5) << "strip at " << stripX;
    }
    press();
    EXPECT_TRUE(chooser->calls.empty());

    card->enable();
    card->unsetForRolodex();
    // The same place gave 0 while the card was on the strip.
    stripSprite->x = -400;
    run.run.frame();
    EXPECT_DOUBLE_EQ(picture->alpha, 1) << "off the strip a card keeps its own opacity";
}

TEST_F(RecipeCardUITest, TheEntryFadeHoldsTheStripFadingOffUntilItEnds) {
    assign(8, 20);
    card->setupForRolodex();
    // The strip stands at 0, where its own rule would give full opacity at once, so a value
    // between 0 and 1 after 0.1 seconds can only come from the entry fade.
    card->playEnterAnimation();
    run.run.runFor(0.1);
    EXPECT_GT(picture->alpha, 0);
    EXPECT_LT(picture->alpha, 1);
    // By 0.4 seconds in all the fade has ended and the card is back at the strip's value of 1.
    run.run.runFor(0.3);
    EXPECT_DOUBLE_EQ(picture->alpha, 1);
}

TEST_F(RecipeCardUITest, APictureThatArrivesForAnEarlierRecipeIsDropped) {
    std::vector<RecipeCardUI::PictureLoaded> pending;
    auto loading = run.run.assets().getTexture("card");
    // Keeps each callback instead of calling it, so the test decides when, and in what order, the
    // pictures arrive.
    card->setPictureLookup([&](const Recipe&, RecipeCardUI::PictureLoaded onLoaded) {
        pending.push_back(std::move(onLoaded));
        return loading;
    });
    // The same recipe is assigned twice on purpose: comparing recipe IDs would not reveal the
    // first callback as outdated, so the card has to tell the assignments themselves apart.
    assign(8, 20, {}, "quiche_au_fromage");
    assign(8, 20, {}, "quiche_au_fromage");
    ASSERT_EQ(pending.size(), 2U);
    auto late = run.run.assets().getTexture("images/ui/theme_hit_badge");
    pending.front()(late);
    EXPECT_EQ(card->recipeSprite()->texture(), loading) << "the first recipe's picture came too late";
    pending.back()(late);
    EXPECT_EQ(card->recipeSprite()->texture(), late);
    // The anchor is set again for the new picture's height, 48 here, so pictures of different
    // heights share one baseline.
    EXPECT_DOUBLE_EQ(card->recipeSprite()->anchorY, late->height()) << "the picture stands on its bottom";
}

TEST_F(RecipeCardUITest, TheThemeBadgeIsMadeOnceAtTheTopRightCorner) {
    // Hiding before a badge exists does nothing and does not create one.
    card->hideThemeHitBadge();
    EXPECT_FALSE(card->themeHitBadge());
    card->showThemeHitBadge();
    auto badge = card->themeHitBadge();
    ASSERT_TRUE(badge);
    // 16 in from the right edge, so 284 on the 300 wide card.
    EXPECT_DOUBLE_EQ(badge->x, kCardWidth - 16);
    EXPECT_DOUBLE_EQ(badge->y, 20);
    card->hideThemeHitBadge();
    card->showThemeHitBadge();
    // Hiding keeps the badge, and showing it again reuses the same sprite, so repeated calls do
    // not pile up badges.
    EXPECT_EQ(card->themeHitBadge(), badge);
    EXPECT_TRUE(badge->isVisible());
}

} // namespace
} // namespace brazemire
