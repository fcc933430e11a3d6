/*
 * Tests three helpers that work on a built layout: copying a placed object, swapping a placeholder
 * image for an empty sprite, and moving a sprite to a new parent without a visible jump. Each test
 * gets a fresh layout from the fixture and then checks the order of children, the coordinates and
 * what was disposed.
 */
#include "pallimo/utils/CreatorUtils.h"

#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::pallimo {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;

// The recipe_card has neighbours on both sides, so a copy put at the front or the back of the
// layer would show up in the order of names.
constexpr const char* kLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [
  {"name": "back", "objects": [{"name": "sky", "type": "fill", "width": 1025, "height": 300}]},
  {"name": "cards", "objects": [
    {"name": "first", "type": "fill", "x": 10, "y": 10, "width": 20, "height": 20},
    {"name": "recipe_card", "type": "fill", "x": 100, "y": 50, "width": 80, "height": 120, "fill": "#ff0000"},
    {"name": "last", "type": "fill", "x": 300, "y": 10, "width": 20, "height": 20},
    {"name": "scroller", "type": "fill", "x": 400, "y": 200, "width": 300, "height": 400}
  ]}]})";

class CreatorUtilsTest : public ::testing::Test {
protected:
    CreatorUtilsTest() : run(packs) {
        auto document = engine::LayoutDocument::parse(kLayout, "Cards.scene");
        // ASSERT macros return from the function and cannot be used in a constructor, hence
        // EXPECT.
        EXPECT_TRUE(document.ok());
        layout = run.runtime().layouts().build(document.value(), "Cards", run.root());
    }

    std::vector<std::string> namesInCards() const {
        std::vector<std::string> names;
        for (const auto& child : layout->layer("cards")->children()) {
            names.push_back(child->name());
        }
        return names;
    }

    // Members are built in the order they are declared. The run is constructed from packs, so
    // packs must stay above it; it is then also destroyed after the run.
    TestPacks packs;
    SteppedRun run;
    std::shared_ptr<engine::SceneLayout> layout;
};

TEST_F(CreatorUtilsTest, ASpawnedCopyLandsJustBehindThePlacedObject) {
    // Looked up before the spawn, because afterwards two children share this name.
    auto original = layout->findEntity("recipe_card");
    auto copy = CreatorUtils::spawnCreatorObject(*layout, "recipe_card");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(layout->layer("cards")->children()[2], original);
    EXPECT_EQ(namesInCards(), (std::vector<std::string>{"first", "recipe_card", "recipe_card", "last", "scroller"}));
    // The copy takes index 1, where the original was, and pushes the original to index 2. Later
    // children are drawn in front, so the copy lies behind.
    EXPECT_EQ(layout->layer("cards")->children()[1], copy);
    ASSERT_NE(copy->sprite(), nullptr);
    EXPECT_DOUBLE_EQ(copy->sprite()->x, 100);
    EXPECT_DOUBLE_EQ(copy->sprite()->naturalHeight(), 120);

    // An unknown name gives null, which callers have to check.
    EXPECT_EQ(CreatorUtils::spawnCreatorObject(*layout, "no_such_object"), nullptr);
}

TEST_F(CreatorUtilsTest, APlaceholderBecomesAnEmptySpriteAtItsAnchorPoint) {
    auto marker = engine::Entity::create("marker");
    layout->layer("cards")->addChild(marker);
    auto placeholder = std::make_shared<engine::ImageSprite>();
    placeholder->setXY(50, 70);
    placeholder->setAnchor(8, -4);
    marker->addComponent(placeholder);

    // The new sprite stands at position plus anchor: 50 + 8 = 58 and 70 - 4 = 66. The old image is
    // disposed, not just detached.
    CreatorUtils::replaceTemporaryCreatorSprite(*marker);
    ASSERT_NE(marker->sprite(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::ImageSprite*>(marker->sprite()), nullptr);
    EXPECT_DOUBLE_EQ(marker->sprite()->x, 58);
    EXPECT_DOUBLE_EQ(marker->sprite()->y, 66);
    EXPECT_TRUE(placeholder->isDisposed());
}

TEST_F(CreatorUtilsTest, ACardMovedIntoTheScrollerStaysWhereItWasOnScreen) {
    auto card = layout->findEntity("recipe_card");
    auto scroller = layout->findEntity("scroller");
    // An anchor other than zero makes the test fail if the move ignores it.
    card->sprite()->setAnchor(40, 60);
    const engine::Point before = card->sprite()->viewTransform().apply({0, 0});

    // The scroller stands at (400, 200), so changing the parent without adjusting the position
    // would shift the card by that much.
    CreatorUtils::addButMaintainGlobalPosition(*card->sprite(), *scroller);
    EXPECT_EQ(card->parent(), scroller);
    EXPECT_EQ(scroller->children().back(), card);
    const engine::Point after = card->sprite()->viewTransform().apply({0, 0});
    // The position passes through transforms, so a tiny rounding difference is allowed.
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

} // namespace
} // namespace brazemire::pallimo
