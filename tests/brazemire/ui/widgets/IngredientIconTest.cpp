/*
 * Checks an icon that shows an ingredient's picture and, on a tap, a tooltip that fades out after
 * two seconds or at the next tap. The fixture puts the picture and the icon on one entity, and
 * taps are emitted on the picture's signal. The tests advance the run's clock and follow the
 * tooltip through the visibility of its background, while clicks collects the ids that the icon
 * reports.
 */
#include "brazemire/ui/ingredient/IngredientIcon.h"

#include "brazemire/ui/widgets/WidgetRun.h"
#include "engine/ImageSprite.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire {
namespace {

// The ingredient's frame is 60 wide, the default one 40 and the picture the icon starts with 20,
// so the width tells which texture is showing.
constexpr const char* kSheet = R"({"texturepacker": 1, "atlases": [{"image": "ingredients.png", "items": [
  {"name": "preserved_vegetable", "frame": [0, 0, 60, 60]},
  {"name": "default", "frame": [60, 0, 40, 40]}]}]})";

class IngredientIconTest : public ::testing::Test {
protected:
    IngredientIconTest()
        : run([](testing::TestPacks& packs) {
              packs.addFile("widgets", "ingredients/ingredients.json", kSheet);
              packs.addPicture("widgets", "ingredients/ingredients.png", 100, 60);
              packs.addPicture("widgets", "stand_in.png", 20, 20);
          }) {
        auto entity = engine::Entity::create("missing_icon_1");
        run.run.root().addChild(entity);
        picture = std::make_shared<engine::ImageSprite>(run.run.assets().getTexture("stand_in"));
        entity->addComponent(picture);
        icon = std::make_shared<IngredientIcon>();
        // The icon is not handed the picture; it works on the image sprite of the entity they
        // share.
        entity->addComponent(icon);
        // An empty id is noted as none, which tells a click before setup from one with an
        // ingredient.
        icon->signalOnClicked.connect(*icon, [this](const std::optional<IngredientID>& id) {
            clicks.push_back(id ? id->get_ingredientIDString() : "none");
        });
        run.run.frame();
    }

    void tap() { picture->signalPointerUp.emit(engine::PointerEvent{engine::PointerEvent::Phase::Up}); }
    // The background stays visible while it fades, so this turns false when the fade has ended,
    // not when it begins.
    bool shown() const { return icon->getTooltipBG()->isVisible(); }

    test::WidgetRun run;
    std::shared_ptr<engine::ImageSprite> picture;
    std::shared_ptr<IngredientIcon> icon;
    std::vector<std::string> clicks;
};

TEST_F(IngredientIconTest, SetupShowsThePictureAndNamesItOneWordALine) {
    EXPECT_EQ(icon->tooltipText()->text(), "Test");
    // The underscore in the id becomes one line break and the suffix brings another, which makes
    // three lines.
    icon->setup(IngredientID("preserved_vegetable"), nullptr, "\n(RARE)");
    EXPECT_EQ(icon->tooltipText()->text(), "PRESERVED\nVEGETABLE\n(RARE)");
    EXPECT_DOUBLE_EQ(picture->texture()->width(), 60);
    // Half of the new width of 60. The anchor has to follow the change of texture: half of the
    // earlier 20 would be 10.
    EXPECT_DOUBLE_EQ(picture->anchorX, 30) << "the picture hangs by its middle";
    EXPECT_FALSE(shown());

    // The sheet has no dragon_fruit, and leaving out the suffix must also drop the (RARE) of the
    // setup before.
    icon->setup(IngredientID("dragon_fruit"));
    EXPECT_EQ(icon->tooltipText()->text(), "DRAGON\nFRUIT");
    EXPECT_DOUBLE_EQ(picture->texture()->width(), 40) << "the sheet's default picture";
}

TEST_F(IngredientIconTest, TheBoxFitsTheTextAndSetTextRefitsIt) {
    icon->setup(IngredientID("preserved_vegetable"), nullptr, "\n(RARE)");
    // Both are references to the live sprites, so after setText() they give the new text and the
    // new place.
    const auto& text = *icon->tooltipText();
    const auto& box = *icon->getTooltipBG();
    // The text counts at half its size, with 30 added across and 10 down. A text of 100 by 60
    // needs a box of 80 by 40, which puts the box at x 80 and y -80.
    const double width = text.naturalWidth() * 0.5 + 30;
    const double height = text.naturalHeight() * 0.5 + 10;
    EXPECT_DOUBLE_EQ(box.scaleX, 4) << "on the icon it makes up for the icon's own shrinking";
    EXPECT_DOUBLE_EQ(box.x, 2 * width / 2);
    EXPECT_DOUBLE_EQ(box.y, -2 * height);

    icon->setText("KIMCHI");
    EXPECT_EQ(text.text(), "KIMCHI");
    EXPECT_LT(box.y, 0);
    EXPECT_GT(box.y, -2 * height) << "one line is lower than three";
}

TEST_F(IngredientIconTest, ATapShowsTheTooltipUntilASecondTapOrTwoSeconds) {
    icon->setup(IngredientID("preserved_vegetable"));
    tap();
    EXPECT_TRUE(shown());
    run.run.runFor(1.9);
    EXPECT_TRUE(shown());
    // Takes the clock to 2.3 s, past the hide at 2 s and the fade that follows it.
    run.run.runFor(0.4);
    EXPECT_FALSE(shown()) << "faded out two seconds after the tap";

    tap();
    run.run.runFor(1);
    // One second after the show the automatic hide is not due yet, so it is this tap that starts
    // the fade.
    tap();
    EXPECT_TRUE(shown()) << "fading out";
    run.run.runFor(0.3);
    EXPECT_FALSE(shown());
    EXPECT_EQ(clicks, (std::vector<std::string>(3, "preserved_vegetable"))) << "every tap tells the scene";
}

TEST_F(IngredientIconTest, ANewShowCancelsTheEarlierAutomaticHide) {
    icon->setup(IngredientID("preserved_vegetable"));
    // The tooltip shows at 0, is hidden by the tap at 1.5 and shows again at 1.9. A hide left over
    // from the first tap would strike at 2; the check at 3.8 comes after that and just before the
    // new showing's own hide at 3.9.
    tap();
    run.run.runFor(1.5);
    tap();
    run.run.runFor(0.4);
    ASSERT_FALSE(shown());
    tap();
    run.run.runFor(1.9);
    EXPECT_TRUE(shown()) << "the first tap's hide, due at 2 s, no longer runs";
    run.run.runFor(0.4);
    EXPECT_FALSE(shown());
}

TEST_F(IngredientIconTest, ATapDuringTheFadeOutHidesAgain) {
    icon->setup(IngredientID("preserved_vegetable"));
    tap();
    run.run.runFor(0.5);
    tap();
    run.run.runFor(0.1);
    // The fade begun at 0.5 is only 0.1 s old here. A plain toggle would show the tooltip again,
    // but it has to be gone at 1.1.
    tap();
    run.run.runFor(0.5);
    EXPECT_FALSE(shown()) << "it does not come back";
}

TEST_F(IngredientIconTest, ATapBeforeSetupTogglesTheFirstTextAndTellsNoIngredient) {
    tap();
    EXPECT_TRUE(shown());
    EXPECT_EQ(icon->tooltipText()->text(), "Test");
    EXPECT_EQ(clicks, (std::vector<std::string>{"none"}));
}

} // namespace
} // namespace brazemire
