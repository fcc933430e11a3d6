/*
 * Drives a guide that shows one screen layer at a time and moves on with each tap. The screen is
 * shown first, the guide is attached to it on its own entity, and the tests then alternate show(),
 * elapsed time and taps while reading which layer is visible and which one carries the dimmer.
 * Taps shortly after show() are ignored, so a test must let the guard time pass before a tap
 * counts.
 */
#include "brazemire/ui/guide/GuideLayerManager.h"

#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/ScreenRun.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using testing::ScreenRun;

/// A screen with its controls and two guide layers drawn over them.
constexpr const char* kGuidedScreen = R"({"format": 1, "width": 1025, "height": 771, "layers": [
    {"name": "ui", "objects": [{"name": "help_button", "type": "fill", "x": 900, "y": 20, "width": 60,
                                "height": 60, "fill": "#f28c28"}]},
    {"name": "tutorial_layer_1", "objects": [{"name": "note_1", "type": "fill", "x": 100, "y": 100,
                                              "width": 200, "height": 80, "fill": "#fff6e3"}]},
    {"name": "tutorial_layer_2", "objects": [{"name": "note_2", "type": "fill", "x": 400, "y": 300,
                                              "width": 200, "height": 80, "fill": "#fff6e3"}]}]})";

class GuideLayerManagerTest : public ::testing::Test {
protected:
    GuideLayerManagerTest() : screen({1025, 771}, {}, kGuidedScreen) {}

    // The layout has to exist before the guide joins it, so the screen is shown first. The frame
    // at the end lets the guide take its first update before a test looks at the layers.
    std::shared_ptr<GuideLayerManager> placeGuide(std::vector<std::string> layers) {
        screen.showScreen();
        auto guide = std::make_shared<GuideLayerManager>(std::move(layers));
        auto guideEntity = engine::Entity::create("guide");
        guideEntity->addComponent(guide);
        screen.screen->entity()->addChild(guideEntity);
        screen.run->frame();
        return guide;
    }
    // A layer that is absent or has no sprite counts as hidden, so a false result alone does not
    // prove that the layer exists.
    bool shown(const char* layer) {
        auto entity = screen.screenLayout()->layer(layer);
        return entity && entity->sprite() != nullptr && entity->sprite()->isVisible();
    }
    /// The layer that holds the dimmer, behind everything else on it.
    std::string dimmedLayer() {
        for (const char* name : {"tutorial_layer_1", "tutorial_layer_2"}) {
            const auto& children = screen.screenLayout()->layer(name)->children();
            // Only the first child is examined, so a dimmer placed above other objects would not
            // be found and the result would be empty.
            if (!children.empty() && children.front()->getComponent<FadedBackground>()) {
                return name;
            }
        }
        return {};
    }
    // The point (500, 600) lies clear of the button and both notes, so the tap reaches the guide
    // without landing on an object.
    void tapAnywhere() { screen.tap(500, 600); }

    ScreenRun screen;
};

TEST_F(GuideLayerManagerTest, LayersStartHiddenAndTapsWalkThroughThemAfterTheGuard) {
    auto guide = placeGuide({"tutorial_layer_1", "tutorial_layer_2"});
    EXPECT_FALSE(shown("tutorial_layer_1"));
    EXPECT_FALSE(shown("tutorial_layer_2"));

    guide->show();
    EXPECT_TRUE(shown("tutorial_layer_1"));
    EXPECT_EQ(dimmedLayer(), "tutorial_layer_1");
    tapAnywhere();
    EXPECT_TRUE(shown("tutorial_layer_1")) << "a tap right after the help button does not turn the page";

    screen.run->runFor(GuideLayerManager::kTapGuardSeconds);
    tapAnywhere();
    EXPECT_FALSE(shown("tutorial_layer_1"));
    EXPECT_TRUE(shown("tutorial_layer_2"));
    EXPECT_EQ(dimmedLayer(), "tutorial_layer_2");

    // No wait is needed here: the guard runs from show() and does not start again when the page
    // turns.
    tapAnywhere();
    EXPECT_FALSE(shown("tutorial_layer_1"));
    EXPECT_FALSE(shown("tutorial_layer_2"));
    EXPECT_FALSE(guide->isShowing());
    tapAnywhere();
    EXPECT_FALSE(shown("tutorial_layer_1")) << "taps after the guide do nothing";
}

TEST_F(GuideLayerManagerTest, OneLayerGuideHidesOnTheFirstTapAfterTheGuard) {
    auto guide = placeGuide({"tutorial_layer_1"});
    guide->show();
    // The wait must be at least as long as the guard, or the tap would be swallowed and the layer
    // would stay.
    screen.run->runFor(0.3);
    tapAnywhere();
    EXPECT_FALSE(shown("tutorial_layer_1"));
    EXPECT_FALSE(guide->isShowing());
}

TEST_F(GuideLayerManagerTest, ASecondShowRestartsWithOneListener) {
    auto guide = placeGuide({"tutorial_layer_1", "tutorial_layer_2"});
    guide->show();
    screen.run->runFor(0.1);
    // The second call comes while the guide is already showing. If it added another listener, the
    // single tap below would advance twice, go past the second layer and hide the guide.
    guide->show();
    screen.run->runFor(0.3);
    tapAnywhere();
    EXPECT_TRUE(shown("tutorial_layer_2")) << "one tap turns one page, not two";
    // The index counts from zero, so 1 is the second layer.
    EXPECT_EQ(guide->currentLayerIndex(), 1);

    // Asking for the guide again midway starts it over at the first layer.
    guide->show();
    EXPECT_TRUE(shown("tutorial_layer_1"));
    EXPECT_FALSE(shown("tutorial_layer_2"));
}

} // namespace
} // namespace brazemire
