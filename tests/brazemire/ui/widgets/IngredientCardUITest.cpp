/*
 * Drives a reward card through setup, tap and reveal, and checks which picture, name and layer it
 * shows at each stage. The packs hold pictures of differing sizes, so a test can tell from a width
 * or height which texture the card picked. A tap goes in through the background sprite's signal,
 * the run advances the clock, and the reveal signal writes its time into revealedAt. A setup with
 * an ingredient or with details has to come before a tap, because the tap needs the background
 * sprite.
 */
#include "brazemire/ui/ingredient/IngredientCardUI.h"

#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/ui/widgets/WidgetRun.h"
#include "engine/ImageSprite.h"
#include "engine/Json.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brazemire {
namespace {

// The kimchi frame is 60 wide and the default one 40, so a width of 60 shows that the ingredient's
// own frame was found.
constexpr const char* kSheet = R"({"texturepacker": 1, "atlases": [{"image": "ingredients.png", "items": [
  {"name": "kimchi", "frame": [0, 0, 60, 60]},
  {"name": "default", "frame": [60, 0, 40, 40]}]}]})";

/// Card pictures told apart by their heights; every card is 240 wide but the silver one, which is narrow.
constexpr int kCardWidth = 240;
// The label's padding of 30 leaves only 30 of this width for a name.
constexpr int kNarrowCardWidth = 60;

class IngredientCardUITest : public ::testing::Test {
protected:
    IngredientCardUITest()
        : run([](testing::TestPacks& packs) {
              packs.addFile("widgets", "ingredients/ingredients.json", kSheet);
              packs.addPicture("widgets", "ingredients/ingredients.png", 100, 60);
              // Heights count up in loop order, back before front: gre 200 and 201, silv 202 and
              // 203, gold 204 and 205, dia 206 and 207. Reordering either list shifts the numbers
              // that the tests expect from cardPicture().
              int height = 200;
              for (const char* colour : {"gre", "silv", "gold", "dia"}) {
                  for (const char* side : {"back", "front"}) {
                      // The std::string makes this a comparison of characters; == on two char
                      // pointers would compare addresses.
                      const int width = std::string(colour) == "silv" ? kNarrowCardWidth : kCardWidth;
                      packs.addPicture("widgets", std::string("ui/cards/card_") + colour + "_" + side + ".png", width,
                                       height++);
                  }
              }
              packs.addPicture("widgets", "ui/sparkle/ui_map_sparkle_3.png", 300, 300);
          }) {
        card = run.add(std::make_shared<IngredientCardUI>(), "card");
        // Each finished reveal adds one entry, so the size of the vector counts the reveals and
        // its values date them.
        card->signalOnFinishedRevealing.connect(*card, [this] { revealedAt.push_back(run.run.now()); });
    }

    // The row holds a rarity and no name, so the names the tests expect follow from the id:
    // green_lentil becomes GREEN LENTIL.
    static std::shared_ptr<Ingredient> ingredient(const std::string& id, const char* rarity) {
        engine::Json row = engine::Json::object();
        row.set("rarity", rarity);
        return Ingredient::createFromJSON(id, row);
    }

    // Sends the release straight to the background sprite, with no press before it and no hit
    // test, so the card's place on the screen plays no part.
    void tap() {
        card->backgroundSprite()->signalPointerUp.emit(engine::PointerEvent{engine::PointerEvent::Phase::Up});
    }
    /// Which card picture shows, by its height: 200 for the staple back up to 207 for the rare front.
    int cardPicture() const { return static_cast<int>(card->backgroundSprite()->texture()->height()); }

    test::WidgetRun run;
    std::shared_ptr<IngredientCardUI> card;
    std::vector<double> revealedAt;
};

TEST_F(IngredientCardUITest, LongNamesGoOneWordALineAndShortOnesStayOnOne) {
    struct Case {
        const char* id;
        const char* shown;
    };
    // WORCESTERSHIRE SAUCE has 20 characters and is split, GREEN LENTIL has 12 and is not. One
    // card takes all the names in turn, so a later setup also has to replace the earlier label.
    const std::vector<Case> cases{
        {"worcestershire_sauce", "WORCESTERSHIRE\nSAUCE"},
        {"kimchi", "KIMCHI"},
        {"green_lentil", "GREEN LENTIL"}, // twelve characters
    };
    for (const Case& c : cases) {
        card->setup(ingredient(c.id, "UNCOMMON"));
        EXPECT_EQ(card->ingredientLabel()->text(), c.shown);
        // The expected count follows from the text: a line break in it means two lines. A count of
        // one also shows that the wide card did not wrap the name.
        EXPECT_EQ(card->ingredientLabel()->layout().lines().size(),
                  std::string(c.shown).find('\n') == std::string::npos ? 1U : 2U)
            << c.id;
    }
    EXPECT_DOUBLE_EQ(card->labelBox()->x, kCardWidth / 2.0);
    // 204 is the height of the card back that UNCOMMON shows, so the label's centre lands at 244.
    EXPECT_DOUBLE_EQ(card->labelBox()->y, 204 + 40) << "centred 40 below the card's bottom edge";
    // While the card is face down the name plate and the picture exist already, but stay hidden
    // until the reveal.
    EXPECT_FALSE(card->labelBox()->isVisible());
    EXPECT_FALSE(card->ingredientSprite()->isVisible());
}

TEST_F(IngredientCardUITest, ANameWiderThanTheCardWrapsAtItsWidthLessThePadding) {
    card->setup(ingredient("green_lentil", "UNCOMMON"));
    EXPECT_DOUBLE_EQ(card->ingredientLabel()->wrapWidth(), 0);
    // A repeated setup turns the same card to the narrow silver one and redraws its plate.
    card->setup(ingredient("green_lentil", "COMMON"));
    EXPECT_EQ(cardPicture(), 202);
    // 60 less 30 leaves 30, too little for the whole name. The name has no line break of its own,
    // so the second line comes from wrapping.
    EXPECT_DOUBLE_EQ(card->ingredientLabel()->wrapWidth(), kNarrowCardWidth - 30);
    EXPECT_EQ(card->ingredientLabel()->layout().lines().size(), 2U);
    EXPECT_DOUBLE_EQ(card->labelBox()->x, kNarrowCardWidth / 2.0);
}

TEST_F(IngredientCardUITest, ATapRevealsTheCardASecondLaterOnce) {
    card->setup(ingredient("kimchi", "RARE"));
    EXPECT_EQ(cardPicture(), 206) << "the rare back";
    run.run.frame();
    const double tappedAt = run.run.now();
    tap();
    ASSERT_TRUE(card->starburstSprite());
    EXPECT_EQ(card->starburstSprite()->entity()->indexInParent(),
              card->backgroundSprite()->entity()->indexInParent() + 1)
        << "the starburst spins over the face-down card";
    run.run.runFor(0.5);
    EXPECT_TRUE(revealedAt.empty());
    EXPECT_EQ(cardPicture(), 206);
    // This tap falls inside the one-second delay. If it started the wait afresh, the reveal would
    // come at 1.5 s and still be missing when the run stops at 1.1 s.
    tap();
    run.run.runFor(0.6);
    ASSERT_EQ(revealedAt.size(), 1U);
    // The clock moves in frames, so the reveal may be noted up to a thirtieth of a second away
    // from the full second.
    EXPECT_NEAR(revealedAt[0] - tappedAt, 1, 1.0 / 30);
    EXPECT_EQ(cardPicture(), 207) << "the rare front";
    EXPECT_TRUE(card->ingredientSprite()->isVisible());
    EXPECT_DOUBLE_EQ(card->ingredientSprite()->texture()->width(), 60);
    EXPECT_TRUE(card->labelBox()->isVisible());
    EXPECT_EQ(card->starburstSprite()->entity()->indexInParent(), 0U) << "behind the card once it is face up";

    tap();
    // Longer than the delay of one second, so a second reveal would have had time to show up.
    run.run.runFor(1.5);
    EXPECT_EQ(revealedAt.size(), 1U) << "further taps do nothing";
}

TEST_F(IngredientCardUITest, ARewardThatIsNoIngredientShowsItsOwnPictureAndName) {
    // The texture is handed over directly and is 300 wide, unlike the 60 and 40 of the sheet, so
    // the width checked at the end shows that no ingredient picture replaced it.
    card->setupWithDetails(run.run.assets().getTexture("ui/sparkle/ui_map_sparkle_3"), "1500 CASH", RarityType::STAPLE);
    EXPECT_EQ(cardPicture(), 200) << "the staple back";
    // The reveal can also be started without a tap; the 1.1 s that follow cover its delay.
    card->playRevealAnimation();
    run.run.runFor(1.1);
    EXPECT_EQ(card->ingredientLabel()->text(), "1500 CASH");
    EXPECT_EQ(card->ingredientLabel()->layout().lines().size(), 1U);
    EXPECT_DOUBLE_EQ(card->ingredientSprite()->texture()->width(), 300);
}

TEST_F(IngredientCardUITest, NoIngredientLeavesTheCardEmpty) {
    // A null ingredient is accepted but creates no background, so backgroundSprite() can be null
    // after a setup.
    card->setup(nullptr);
    EXPECT_EQ(card->backgroundSprite(), nullptr);
    EXPECT_TRUE(card->entity()->children().empty());
}

} // namespace
} // namespace brazemire
