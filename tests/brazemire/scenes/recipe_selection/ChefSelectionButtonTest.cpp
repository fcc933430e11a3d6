/*
 * Drives a chef tab by emitting pointer signals on its picture and checks the portrait it shows,
 * its sinking, its disabled look and the chef it reports. The fixture puts the picture on an
 * entity before the tab, and setUp() then gives the tab a chef and a callback that writes to
 * `heard`. Each entry holds the chef's ID and the picture's height at the moment of the call, so
 * one comparison covers who was reported, how often, and whether the tab was sunk.
 */
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"

#include "brazemire/computations/BattleFixture.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/ui/widgets/WidgetRun.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/PointerEvent.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

// The portraits differ in width, 120 against 100, so the width of the texture tells which chef is
// shown.
constexpr const char* kPortraits = R"({"texturepacker": 1, "atlases": [{"image": "portraits.png", "items": [
  {"name": "chef_ana_portrait", "frame": [0, 0, 120, 120]},
  {"name": "chef_bo_portrait", "frame": [120, 0, 100, 110]}]}]})";

class ChefSelectionButtonTest : public ::testing::Test {
protected:
    ChefSelectionButtonTest()
        : run([](testing::TestPacks& packs) {
              packs.addFile("widgets", "portraits/portraits.json", kPortraits);
              packs.addPicture("widgets", "portraits/portraits.png", 220, 120);
              packs.addPicture("widgets", "tab.png", 90, 90);
          }) {
        auto entity = engine::Entity::create("chef_icon_1");
        run.run.root().addChild(entity);
        picture = std::make_shared<engine::ImageSprite>(run.run.assets().getTexture("tab"));
        picture->setXY(100, 200);
        entity->addComponent(picture);
        tab = std::make_shared<ChefSelectionButton>();
        entity->addComponent(tab);
        run.run.frame();
    }

    void setUp(const std::string& chefID) {
        tab->setupChef(world.chef(chefID, Gender::FEMALE, 8),
                       [this](ChefSelectionButton& pressed, const std::shared_ptr<Chef>& chef) {
                           EXPECT_EQ(&pressed, tab.get());
                           // The tab is still sunk while the screen hears of the tap.
                           heard.push_back(chef->get_chefID().chefIDString + " at " + std::to_string(int(picture->y)));
                       });
    }
    // Sends the release alone, without a press before it; the tab reports on the release, so this
    // is enough for a tap.
    void release() { picture->signalPointerUp.emit(engine::PointerEvent{engine::PointerEvent::Phase::Up}); }

    std::shared_ptr<TableFiles> files = test::smallTables();
    // Built from *files, so it has to stay declared after `files`.
    test::BattleWorld world{*files};
    test::WidgetRun run;
    std::shared_ptr<engine::ImageSprite> picture;
    std::shared_ptr<ChefSelectionButton> tab;
    std::vector<std::string> heard;
};

TEST_F(ChefSelectionButtonTest, ATabShowsItsChefsPortraitAndReportsTheChefItWasLastGiven) {
    release();
    EXPECT_TRUE(heard.empty()) << "a tab that was never set up reports nothing";

    setUp("ana");
    EXPECT_DOUBLE_EQ(picture->texture()->width(), 120);
    EXPECT_DOUBLE_EQ(picture->scaleX, 0.67);
    // Half of the portrait's 120 width.
    EXPECT_DOUBLE_EQ(picture->anchorX, 60) << "the portrait hangs by its middle";
    release();
    setUp("bo");
    EXPECT_DOUBLE_EQ(picture->texture()->width(), 100);
    release();
    // Each release reports only the latest chef, so a second setup replaces the first callback
    // rather than adding to it. Both read 200, the resting height, as no press sank the tab.
    EXPECT_EQ(heard, (std::vector<std::string>{"ana at 200", "bo at 200"}));

    const auto shown = picture->texture();
    setUp("nobody");
    EXPECT_EQ(picture->texture(), shown) << "a chef without a portrait keeps the tab's picture";
}

TEST_F(ChefSelectionButtonTest, ADisabledTabStillSinksButReportsNothing) {
    setUp("ana");
    tab->disable();
    EXPECT_DOUBLE_EQ(picture->alpha, 0.5);
    EXPECT_DOUBLE_EQ(picture->scaleX, 0.5);
    picture->signalPointerDown.emit(engine::PointerEvent{engine::PointerEvent::Phase::Down});
    // Sunk by 10 from its resting 200, although the tab is disabled.
    EXPECT_DOUBLE_EQ(picture->y, 210);
    release();
    EXPECT_TRUE(heard.empty());
    // Giving the tab a new chef does not enable it again: neither its size nor its silence
    // changes.
    setUp("bo");
    EXPECT_DOUBLE_EQ(picture->scaleX, 0.5) << "a disabled tab set up again stays small";
    release();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ChefSelectionButtonTest, TheScreenHearsOfATapWhileTheTabIsStillSunk) {
    setUp("ana");
    picture->signalPointerDown.emit(engine::PointerEvent{engine::PointerEvent::Phase::Down});
    release();
    EXPECT_EQ(heard, (std::vector<std::string>{"ana at 210"}));
}

} // namespace
} // namespace brazemire
