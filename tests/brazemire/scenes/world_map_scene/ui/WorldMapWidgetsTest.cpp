/*
 * Tests three world map widgets on one small host screen: the resource strip, the cell readout and
 * the villain meter. The fixture builds the screen from a layout and test pictures, and place()
 * hangs a widget on it and runs a frame so that it starts. Tests then change the player's
 * resources, emit a signal or call the widget, and read the outcome from the layout's objects by
 * name. Animations are checked by running the screen for a set time.
 */
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/world_map_scene/ui/CurrentLocationUI.h"
#include "brazemire/scenes/world_map_scene/ui/ResourceUI.h"
#include "brazemire/scenes/world_map_scene/ui/ZazevuvedivBarUI.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Color.h"
#include "engine/ImageSprite.h"
#include "engine/TextSprite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using testing::ScreenRun;

/// The strip's, the readout's and the meter's objects, as a host layout places them; the strip sits in a
/// shifted container, as the world map docks it, so a floating number must follow the label there.
constexpr const char* kHostLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
  "objects": [
    {"name": "strip", "type": "empty", "x": 100, "y": 80, "children": [
      {"name": "cash_icon", "type": "fill", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#f6c445"},
      {"name": "cash_label", "type": "text", "font": "fonts/roboto", "fontSize": 24, "text": "x", "x": 60, "y": 10},
      {"name": "gem_icon", "type": "fill", "x": 120, "y": 0, "width": 20, "height": 20, "fill": "#4cc3e0"},
      {"name": "gem_label", "type": "text", "font": "fonts/roboto", "fontSize": 24, "text": "x", "x": 180, "y": 10},
      {"name": "fame_icon", "type": "fill", "x": 240, "y": 0, "width": 20, "height": 20, "fill": "#d9483b"},
      {"name": "fame_point_label", "type": "text", "font": "fonts/roboto", "fontSize": 24, "text": "x", "x": 300, "y": 10},
      {"name": "fame_level_icon", "type": "image", "picture": "ui/rankings/cardicon_gre", "x": 360, "y": 10},
      {"name": "fame_level_label", "type": "text", "font": "fonts/roboto", "fontSize": 24, "text": "x", "x": 360, "y": 10}
    ]},
    {"name": "x_location_label", "type": "text", "font": "fonts/roboto", "fontSize": 20, "text": "-", "x": 40, "y": 740,
     "anchor": "center"},
    {"name": "y_location_label", "type": "text", "font": "fonts/roboto", "fontSize": 20, "text": "-", "x": 90, "y": 740},
    {"name": "x_location_label_minimap", "type": "text", "font": "fonts/roboto", "fontSize": 20, "text": "-", "x": 40, "y": 700},
    {"name": "y_location_label_minimap", "type": "text", "font": "fonts/roboto", "fontSize": 20, "text": "-", "x": 90, "y": 700},
    {"name": "zazevuvediv_10", "type": "fill", "x": 400, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_20", "type": "fill", "x": 410, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_30", "type": "fill", "x": 420, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_40", "type": "fill", "x": 430, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_50", "type": "fill", "x": 440, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_60", "type": "fill", "x": 450, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_70", "type": "fill", "x": 460, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_80", "type": "fill", "x": 470, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_90", "type": "fill", "x": 480, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"},
    {"name": "zazevuvediv_100", "type": "fill", "x": 490, "y": 300, "width": 8, "height": 20, "fill": "#d9483b"}
  ]}]})";

// In order of level, starting at 1: level 3 is "silv" and level 6 is "mas". The fixture's picture
// widths and the expected widths in the tests rest on this order.
constexpr const char* kFameTiers[] = {"gre", "bron", "silv", "gold", "dia", "mas"};

class WorldMapWidgetsTest : public ::testing::Test {
protected:
    WorldMapWidgetsTest()
        : screen(
              {1025, 771},
              [](testing::TestPacks& packs) {
                  // Each tier's picture has its own width, so the picture shown tells which tier it is.
                  int width = 30;
                  // Level n gets a width of 30 + 2 * (n - 1), so level 3 shows as 34 and level 6
                  // as 40.
                  for (const char* tier : kFameTiers) {
                      packs.addPicture("screen", std::string("ui/rankings/cardicon_") + tier + ".png", width, 30);
                      width += 2;
                  }
              },
              kHostLayout) {
        // The screen must be up before a test places a widget or looks up an object, since both go
        // through it.
        screen.showScreen();
    }

    /// A widget on its own child entity of the screen, as the HUD places each, started.
    template <typename T>
    std::shared_ptr<T> place(std::shared_ptr<T> widget) {
        // The holder starts with no children of its own, which is why floats() can take each text
        // child it finds there for a floating number.
        auto holder = engine::Entity::create("widget");
        holder->addComponent(widget);
        screen.screen->entity()->addChild(holder);
        // The widget starts in this frame. What was set on it or on the player earlier is picked
        // up then; later changes show without a further frame.
        screen.run->frame();
        return widget;
    }
    std::string text(const char* name) { return screen.screenLayout()->get<engine::TextSprite>(name).text(); }
    engine::Sprite& object(const std::string& name) { return screen.screenLayout()->get<engine::Sprite>(name); }
    double fameIconWidth() { return screen.screenLayout()->get<engine::ImageSprite>("fame_level_icon").naturalWidth(); }

    /// The floating numbers the strip has spawned so far.
    std::vector<std::shared_ptr<engine::TextSprite>> floats(const ResourceUI& strip) {
        std::vector<std::shared_ptr<engine::TextSprite>> found;
        for (const auto& child : strip.entity()->children()) {
            if (auto number = child->getComponent<engine::TextSprite>()) {
                found.push_back(number);
            }
        }
        return found;
    }

    ScreenRun screen;
    std::shared_ptr<Player> player = std::make_shared<Player>();
};

TEST_F(WorldMapWidgetsTest, TheStripShowsEachAmountInItsShortFormAndFollowsChanges) {
    // Set before the strip exists, so these amounts test what it reads at its start and not its
    // reaction to a change.
    player->getCashResource().setAmount(12345);
    player->getGemResource().setAmount(9999);
    player->getFameManager().getFameCount().setAmount(10000);
    player->getFameManager().getFameLevel().setAmount(3);
    auto strip = place(std::make_shared<ResourceUI>(player));
    // The short form begins at 10000: 9999 is written out, 12345 becomes 12.3K, and 10000 becomes
    // 10K with no ".0".
    EXPECT_EQ(text("cash_label"), "12.3K");
    EXPECT_EQ(text("gem_label"), "9999");
    EXPECT_EQ(text("fame_point_label"), "10K");
    EXPECT_EQ(text("fame_level_label"), "3");
    EXPECT_DOUBLE_EQ(fameIconWidth(), 34); // "silv"

    // A step of one takes the gems from 9999 over the limit, so the label changes form as well as
    // value.
    player->getGemResource().increaseAmount(1);
    EXPECT_EQ(text("gem_label"), "10K");
    // Labels stay centred on their point as their text changes.
    auto& gems = screen.screenLayout()->get<engine::TextSprite>("gem_label");
    // The layout gives this label no anchor, so the centring is the strip's own doing and has to
    // be renewed whenever the text's width changes.
    EXPECT_DOUBLE_EQ(gems.anchorX, gems.naturalWidth() / 2);
}

TEST_F(WorldMapWidgetsTest, AGainFloatsUpInGreenAndALossSinksInRedAndBothFadeAway) {
    player->getCashResource().setAmount(100);
    auto strip = place(std::make_shared<ResourceUI>(player));
    const auto& label = screen.screenLayout()->get<engine::TextSprite>("cash_label");
    // Where a sprite's own position lands on the screen, whatever its anchor.
    const auto placedAt = [](const engine::Sprite& sprite) {
        return sprite.viewTransform().apply({sprite.anchorX.get(), sprite.anchorY.get()});
    };
    // Offsets such as 5 and 30 are in layout units, while placedAt gives screen positions, so they
    // are multiplied by this scale before being compared.
    const double viewScale = label.viewTransform().a;

    // The gain comes first and the loss second, and the numbers are found in that order. The two
    // cancel out, yet each change still gets its own number.
    player->getCashResource().increaseAmount(50);
    player->getCashResource().decreaseAmount(50);
    auto numbers = floats(*strip);
    // Stops the test here if a number is missing, as the lines below index the vector.
    ASSERT_EQ(numbers.size(), 2U);
    const auto& gain = *numbers[0];
    const auto& loss = *numbers[1];
    EXPECT_EQ(gain.text(), "+50");
    EXPECT_EQ(loss.text(), "-50");
    EXPECT_EQ(engine::rgbOf(gain.color()), 0x00FF00U);
    EXPECT_EQ(engine::rgbOf(loss.color()), 0xFF0000U);
    EXPECT_TRUE(gain.bold());
    EXPECT_DOUBLE_EQ(gain.fontSize(), 32);

    // Both start beside the label, 5 to its left, in whatever container the layout put it.
    const engine::Point labelAt = placedAt(label);
    EXPECT_NEAR(placedAt(gain).x, labelAt.x - 5 * viewScale, 1e-6);
    EXPECT_NEAR(placedAt(gain).y, labelAt.y - 30 * viewScale, 1e-6);
    EXPECT_NEAR(placedAt(loss).y, labelAt.y + 30 * viewScale, 1e-6);

    screen.run->runFor(1);
    // The two start 60 apart, 30 above and 30 below the label, and together move another 14 apart
    // in the first second. The gain is the upper one and y grows downwards, so the difference is
    // negative.
    EXPECT_NEAR(gain.y.get() - loss.y.get(), -60 - 14, 1e-9);
    EXPECT_GT(gain.alpha.get(), 0);
    // After 3.5 seconds in all, both must be gone from the strip's entity and not merely
    // transparent.
    screen.run->runFor(2.5);
    EXPECT_TRUE(floats(*strip).empty());
}

TEST_F(WorldMapWidgetsTest, AGainAtALabelByTheScreensTopStaysWholeOnTheScreenAsItRises) {
    player->getCashResource().setAmount(100);
    auto strip = place(std::make_shared<ResourceUI>(player));
    // As the map docks its strip: the label 10 below the top edge, where 30 above would be off the screen.
    object("strip").y = 0;
    const auto& label = screen.screenLayout()->get<engine::TextSprite>("cash_label");
    player->getCashResource().increaseAmount(50);
    auto numbers = floats(*strip);
    ASSERT_EQ(numbers.size(), 1U);
    const auto& gain = *numbers[0];
    const auto placedAt = [](const engine::Sprite& sprite) {
        return sprite.viewTransform().apply({sprite.anchorX.get(), sprite.anchorY.get()});
    };
    // The figures stand within half the font's size of the number's middle.
    const auto topOf = [&](const engine::TextSprite& text) { return placedAt(text).y - text.fontSize() / 2; };
    const double startY = gain.y.get();
    EXPECT_GE(topOf(gain), 0);
    // Here the 5 is not scaled, unlike in the test above, so this check counts on a layout unit
    // being one screen unit.
    EXPECT_NEAR(placedAt(gain).x, placedAt(label).x - 5, 1e-6);
    screen.run->runFor(1);
    EXPECT_LT(gain.y.get(), startY);
    // Checked again after a second, since a number that starts just inside the edge could still
    // rise out of it. The tiny allowance is for rounding.
    EXPECT_GE(topOf(gain), -1e-9);
}

TEST_F(WorldMapWidgetsTest, ANothingChangeWigglesTheIconWithoutAFloatingNumber) {
    auto strip = place(std::make_shared<ResourceUI>(player));
    auto& icon = object("cash_icon");
    // Setting the amount it already has counts as a change of nothing: the strip is still told and
    // answers with the wiggle, but has no figure to float.
    player->getCashResource().setAmount(0);
    EXPECT_TRUE(floats(*strip).empty());
    // The wiggle lasts up to a second and is sampled three times: tilted one way at 0.2, the other
    // way at 0.5, and back upright at 1.0.
    screen.run->runFor(0.2);
    EXPECT_LT(icon.rotation.get(), 0);
    screen.run->runFor(0.3);
    EXPECT_GT(icon.rotation.get(), 0);
    screen.run->runFor(0.5);
    EXPECT_NEAR(icon.rotation.get(), 0, 1e-9);
}

TEST_F(WorldMapWidgetsTest, TheFameLevelPictureFollowsTheLevelAndKeepsItsLastForAnUnknownLevel) {
    auto strip = place(std::make_shared<ResourceUI>(player));
    auto& level = player->getFameManager().getFameLevel();
    level.setAmount(6);
    EXPECT_DOUBLE_EQ(fameIconWidth(), 40); // "mas"
    EXPECT_EQ(text("fame_level_label"), "6");
    // There are six tiers, so 7 has no picture. The icon stays at "mas" while the label still
    // shows the true level.
    level.setAmount(7);
    EXPECT_DOUBLE_EQ(fameIconWidth(), 40);
    EXPECT_EQ(text("fame_level_label"), "7");
    // Going back to a known level after an unknown one must change the picture again.
    level.setAmount(1);
    EXPECT_DOUBLE_EQ(fameIconWidth(), 30); // "gre"
    // A new level neither wiggles nor floats.
    EXPECT_TRUE(floats(*strip).empty());
    EXPECT_DOUBLE_EQ(object("fame_level_icon").rotation.get(), 0);
}

TEST_F(WorldMapWidgetsTest, TheCellReadoutShowsACellGivenBeforeItStartedAndEveryCellReached) {
    engine::Signal<const MapCoordinate&> reached;
    auto readout = std::make_shared<CurrentLocationUI>(reached);
    readout->setCurrentCoordinate({112, 116});
    // The cell is only kept at this point; the labels are written once the readout starts.
    EXPECT_EQ(text("x_location_label"), "-");
    place(readout);
    EXPECT_EQ(text("x_location_label"), "112");
    EXPECT_EQ(text("y_location_label"), "116");
    EXPECT_EQ(text("x_location_label_minimap"), "112");
    EXPECT_EQ(text("y_location_label_minimap"), "116");

    // One signal updates both pairs of labels, the main ones and those of the minimap.
    reached.emit({113, 115});
    EXPECT_EQ(text("x_location_label"), "113");
    // Each label grows from the point the layout anchored it at: the centred one stays centred, the one
    // anchored on its left edge stays there.
    auto& centred = screen.screenLayout()->get<engine::TextSprite>("x_location_label");
    EXPECT_DOUBLE_EQ(centred.anchorX, centred.naturalWidth() / 2);
    // This label has no anchor in the layout and keeps its left edge, whereas the strip centres
    // its labels regardless.
    EXPECT_DOUBLE_EQ(screen.screenLayout()->get<engine::TextSprite>("y_location_label").anchorX, 0);
    EXPECT_EQ(text("y_location_label_minimap"), "115");

    // Once its entity is disposed the readout must no longer answer the signal, so the label stays
    // at 113 although {1, 2} is emitted.
    readout->entity()->dispose();
    screen.run->frame();
    reached.emit({1, 2});
    EXPECT_EQ(text("x_location_label"), "113");
}

TEST_F(WorldMapWidgetsTest, TheVillainMeterShowsOneBarPerTickFromTheFirst) {
    auto meter = std::make_shared<ZazevuvedivBarUI>(3);
    // Before it has started there are no bars to change.
    meter->setCurrentTickAmount(9);
    place(meter);
    const auto shownBars = [this] {
        std::string bars;
        // Bars are named in steps of ten, so tick n lights the bars up to 10 * n: three ticks
        // light 10, 20 and 30. The string has one character per bar, from the first to the tenth.
        for (int number = 10; number <= 100; number += 10) {
            bars += object("zazevuvediv_" + std::to_string(number)).isVisible() ? '|' : '.';
        }
        return bars;
    };
    EXPECT_EQ(shownBars(), "|||.......");
    struct Case {
        int ticks;
        const char* bars;
    };
    // Ticks are held between 0 and 10, so 12 fills the meter and -1 empties it. The cases run on
    // one meter, so going from 12 to -1 also checks that lit bars are hidden again.
    for (const Case& c : {Case{0, ".........."}, Case{1, "|........."}, Case{9, "|||||||||."}, Case{10, "||||||||||"},
                          Case{12, "||||||||||"}, Case{-1, ".........."}}) {
        meter->onTickChanged(c.ticks);
        EXPECT_EQ(shownBars(), c.bars) << c.ticks;
    }
}

} // namespace
} // namespace brazemire
