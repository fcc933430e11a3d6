#include "brazemire/scenes/ingredient_inventory_scene/IngredientCountElement.h"

#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/ImageSprite.h"
#include "engine/Json.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using testing::ScreenRun;

constexpr const char* kSheet = R"({"texturepacker": 1, "atlases": [{"image": "ingredients.png", "items": [
  {"name": "saffron", "frame": [0, 0, 60, 60]}, {"name": "default", "frame": [60, 0, 40, 40]}]}]})";

/// One selector's objects at place 1, and a second place whose host hides it before it starts.
constexpr const char* kHostLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
  "objects": [
    {"name": "ingredient_sprite_1", "type": "image", "picture": "ingredients/ingredients#default", "x": 200, "y": 200},
    {"name": "numerator_label_1", "type": "text", "font": "fonts/roboto", "fontSize": 28, "text": "9", "x": 300, "y": 170},
    {"name": "horizontal_line_1", "type": "fill", "x": 290, "y": 200, "width": 40, "height": 3, "fill": "#3b2a35"},
    {"name": "denominator_label_1", "type": "text", "font": "fonts/roboto", "fontSize": 28, "text": "9", "x": 300, "y": 210},
    {"name": "increase_button_1", "type": "fill", "x": 400, "y": 160, "width": 50, "height": 50, "fill": "#2a9d8f"},
    {"name": "decrease_button_1", "type": "fill", "x": 400, "y": 230, "width": 50, "height": 50, "fill": "#d9483b"},
    {"name": "ingredient_sprite_2", "type": "image", "picture": "ingredients/ingredients#default", "x": 600, "y": 200},
    {"name": "numerator_label_2", "type": "text", "font": "fonts/roboto", "fontSize": 28, "text": "9", "x": 700, "y": 170},
    {"name": "horizontal_line_2", "type": "fill", "x": 690, "y": 200, "width": 40, "height": 3, "fill": "#3b2a35"},
    {"name": "denominator_label_2", "type": "text", "font": "fonts/roboto", "fontSize": 28, "text": "9", "x": 700, "y": 210},
    {"name": "increase_button_2", "type": "fill", "x": 800, "y": 160, "width": 50, "height": 50, "fill": "#2a9d8f"},
    {"name": "decrease_button_2", "type": "fill", "x": 800, "y": 230, "width": 50, "height": 50, "fill": "#d9483b"}
  ]}]})";

constexpr double kPlusX = 425;
constexpr double kPlusY = 185;
constexpr double kMinusY = 255;
constexpr const char* kStepSound = "audio/sfx/button_default";

class IngredientCountElementTest : public ::testing::Test {
protected:
    IngredientCountElementTest()
        : screen(
              {1025, 771},
              [](testing::TestPacks& packs) {
                  packs.addFile("screen", "ingredients/ingredients.json", kSheet);
                  packs.addPicture("screen", "ingredients/ingredients.png", 100, 60);
              },
              kHostLayout) {
        screen.showScreen();
        saffron = Ingredient::createFromJSON("saffron", engine::Json::object());
    }

    /// A selector at that place of the host, wired as both hosts wire it; unwired, it has not started yet.
    std::shared_ptr<IngredientCountElement> place(int index, bool wire = true) {
        auto selector = std::make_shared<IngredientCountElement>();
        selector->setup(player, index);
        auto entity = engine::Entity::create("selector");
        entity->addComponent(selector);
        screen.screen->entity()->addChild(entity);
        selector->signalOnAmountChanged.connect(*selector, [this] { ++signals; });
        if (wire) {
            selector->setupIncreaseDecreaseButtons();
            // The hold starts listening on its first frame, as it does when a host wires it at its own start.
            screen.run->frame();
        }
        return selector;
    }
    void hold(int count) { player->getInventory().addIngredient(saffron, count); }
    std::string shown(int place = 1) {
        auto& layout = *screen.screenLayout();
        return layout.get<engine::TextSprite>("numerator_label_" + std::to_string(place)).text() + "/" +
               layout.get<engine::TextSprite>("denominator_label_" + std::to_string(place)).text();
    }
    bool visible(const std::string& name) { return screen.screenLayout()->get<engine::Sprite>(name).isVisible(); }
    std::size_t sounds() const { return screen.missingWith(kStepSound).size(); }
    void press(double y, platform::InputEvent::Type type) {
        platform::InputEvent event;
        event.type = type;
        event.x = kPlusX;
        event.y = y;
        screen.run->device().inject(event);
        screen.run->frame();
    }

    ScreenRun screen;
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<Ingredient> saffron;
    int signals = 0;
};

TEST_F(IngredientCountElementTest, StepsStayWithinTheHeldQuantityAndAlwaysSignalAndSound) {
    struct Case {
        int held;
        int ups;
        int downs;
        const char* after;
    };
    for (const Case& c : {Case{0, 2, 0, "0/0"}, Case{0, 0, 1, "0/0"}, Case{3, 5, 0, "3/3"}, Case{3, 2, 1, "1/3"},
                          Case{3, 1, 4, "0/3"}}) {
        SCOPED_TRACE(c.after);
        player = std::make_shared<Player>();
        if (c.held > 0) {
            hold(c.held);
        }
        auto selector = place(0);
        selector->setCurrentIngredient(saffron);
        selector->clear();
        selector->show();
        signals = 0;
        const std::size_t soundsBefore = sounds();
        for (int i = 0; i < c.ups; ++i) {
            screen.tap(kPlusX, kPlusY);
        }
        for (int i = 0; i < c.downs; ++i) {
            screen.tap(kPlusX, kMinusY);
        }
        EXPECT_EQ(shown(), c.after);
        EXPECT_EQ(signals, c.ups + c.downs);
        EXPECT_EQ(sounds() - soundsBefore, static_cast<std::size_t>(c.ups + c.downs));
        selector->entity()->dispose();
    }
}

TEST_F(IngredientCountElementTest, HoldingPlusClimbsOnePerRepeatAndStopsAtTheHeldQuantity) {
    hold(7);
    auto selector = place(0);
    selector->setCurrentIngredient(saffron);
    selector->clear();
    press(kPlusY, platform::InputEvent::Type::PointerDown);
    screen.run->runFor(0.4);
    EXPECT_EQ(selector->getCurrentAmount(), 0) << "no repeat before the hold is armed";
    screen.run->runFor(0.3);
    const int afterArming = selector->getCurrentAmount();
    EXPECT_GE(afterArming, 1);
    EXPECT_LT(afterArming, 7);
    screen.run->runFor(1);
    EXPECT_EQ(selector->getCurrentAmount(), 7);
    EXPECT_EQ(shown(), "7/7");
    const int signalsHeld = signals;
    press(kPlusY, platform::InputEvent::Type::PointerUp);
    // The release over the button is one more step, held at the bound.
    EXPECT_EQ(signals, signalsHeld + 1);
    screen.run->runFor(0.5);
    EXPECT_EQ(signals, signalsHeld + 1) << "nothing repeats once released";
}

TEST_F(IngredientCountElementTest, HiddenBeforeItStartsAndShownAgainWithItsChoiceKept) {
    hold(5);
    auto selector = place(1, false);
    selector->hide();
    for (const char* name : {"ingredient_sprite_2", "numerator_label_2", "denominator_label_2", "horizontal_line_2",
                             "increase_button_2", "decrease_button_2"}) {
        EXPECT_FALSE(visible(name)) << name;
    }
    EXPECT_TRUE(selector->getIsHidden());
    EXPECT_TRUE(visible("increase_button_1")) << "another place is left alone";

    selector->setupIncreaseDecreaseButtons();
    selector->setCurrentIngredient(saffron);
    selector->clear();
    selector->stepUp();
    selector->stepUp();
    selector->hide();
    selector->show();
    EXPECT_FALSE(selector->getIsHidden());
    EXPECT_TRUE(visible("increase_button_2"));
    EXPECT_EQ(selector->getCurrentAmount(), 2);
    EXPECT_EQ(shown(2), "2/5");
}

TEST_F(IngredientCountElementTest, AnIngredientShowsItsPictureAndANullOneChangesNothing) {
    hold(4);
    auto selector = place(0);
    selector->setCurrentIngredient(saffron);
    EXPECT_EQ(shown(), "0/4");
    auto& picture = screen.screenLayout()->get<engine::ImageSprite>("ingredient_sprite_1");
    EXPECT_DOUBLE_EQ(picture.texture()->width(), 60);
    EXPECT_DOUBLE_EQ(picture.scaleX, IngredientCountElement::kIngredientScale);
    selector->stepUp();
    selector->setCurrentIngredient(nullptr);
    EXPECT_EQ(selector->getCurrentIngredient(), saffron);
    EXPECT_EQ(selector->getCurrentAmount(), 1);
    EXPECT_EQ(shown(), "1/4");
}

TEST_F(IngredientCountElementTest, AfterTheHostSpendsUnitsClearShowsNoneOverWhatIsLeft) {
    hold(7);
    auto selector = place(0);
    selector->setCurrentIngredient(saffron);
    selector->clear();
    for (int i = 0; i < 3; ++i) {
        selector->stepUp();
    }
    const int signalsBefore = signals;
    player->getInventory().getIngredientSlot(*saffron)->decreaseQuantity(selector->getCurrentAmount());
    selector->clear();
    EXPECT_EQ(shown(), "0/4");
    EXPECT_EQ(selector->getCurrentAmount(), 0);
    EXPECT_EQ(signals, signalsBefore) << "the host refreshes its own price";
}

} // namespace
} // namespace brazemire
