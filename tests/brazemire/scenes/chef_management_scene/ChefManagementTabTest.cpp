/*
 * Checks that chef management tabs keep their own visibility but share one pair of arrows. Two
 * counting tabs sit under one host screen whose layout holds nothing but the arrows, so taps at
 * fixed points, and showing or hiding through either tab, act on the same two sprites.
 */
#include "brazemire/scenes/chef_management_scene/ChefManagementTab.h"

#include "brazemire/ui/ScreenRun.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

using testing::ScreenRun;

// Each arrow is 60 by 60, so the middles the tests tap are (930, 230) for up and (930, 530) for
// down.
constexpr const char* kTabsLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
  "objects": [
    {"name": "up_arrow", "type": "fill", "x": 900, "y": 200, "width": 60, "height": 60, "fill": "#f28c28"},
    {"name": "down_arrow", "type": "fill", "x": 900, "y": 500, "width": 60, "height": 60, "fill": "#f28c28"}]}]})";

/// A tab that counts the arrow taps it hears.
class CountingTab final : public ChefManagementTab {
public:
    void onUpArrowClicked(const engine::PointerEvent&) override { ++ups; }
    void onDownArrowClicked(const engine::PointerEvent&) override { ++downs; }
    int ups = 0;
    int downs = 0;
};

class ChefManagementTabTest : public ::testing::Test {
protected:
    ChefManagementTabTest() : screen({1025, 771}, {}, kTabsLayout) {
        screen.showScreen();
        recipes = addTab("recipes tab");
        training = addTab("training tab");
        // The frame runs once both tabs are attached, so both have started before a test looks at
        // them.
        screen.run->frame();
    }

    std::shared_ptr<CountingTab> addTab(const char* name) {
        auto tab = std::make_shared<CountingTab>();
        auto entity = engine::Entity::create(name);
        entity->addComponent(tab);
        screen.screen->entity()->addChild(entity);
        return tab;
    }
    bool arrowShown(const char* name) { return screen.screenLayout()->get<engine::Sprite>(name).isVisible(); }

    ScreenRun screen;
    std::shared_ptr<CountingTab> recipes;
    std::shared_ptr<CountingTab> training;
};

TEST_F(ChefManagementTabTest, TabsStartHiddenWithTheirArrows) {
    EXPECT_FALSE(recipes->isVisible());
    EXPECT_FALSE(training->isVisible());
    EXPECT_FALSE(arrowShown("up_arrow"));
    EXPECT_FALSE(arrowShown("down_arrow"));
    recipes->show();
    EXPECT_TRUE(recipes->isVisible());
    EXPECT_FALSE(training->isVisible());
    recipes->hide();
    EXPECT_FALSE(recipes->isVisible());
}

TEST_F(ChefManagementTabTest, EveryArrowTapReachesEveryTabWhicheverIsShown) {
    recipes->show();
    // The arrows have to be shown as well as the tab, since a hidden arrow takes no tap.
    recipes->showArrows();
    screen.tap(930, 230);
    screen.tap(930, 530);
    screen.tap(930, 530);
    EXPECT_EQ(recipes->ups, 1);
    EXPECT_EQ(recipes->downs, 2);
    EXPECT_EQ(training->ups, 1) << "the hidden tab hears the shared arrows too";
    EXPECT_EQ(training->downs, 2);
}

TEST_F(ChefManagementTabTest, HidingTheArrowsFromOneTabHidesThemForAll) {
    training->showArrows();
    EXPECT_TRUE(arrowShown("up_arrow"));
    EXPECT_TRUE(arrowShown("down_arrow"));
    // Called on the tab that did not show the arrows, which proves that neither tab owns them.
    recipes->hideArrows();
    EXPECT_FALSE(arrowShown("up_arrow"));
    EXPECT_FALSE(arrowShown("down_arrow"));
    screen.tap(930, 230);
    EXPECT_EQ(training->ups, 0) << "a hidden arrow takes no tap";
}

} // namespace
} // namespace brazemire
