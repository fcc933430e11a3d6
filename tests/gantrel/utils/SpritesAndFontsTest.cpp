/*
 * Covers sprite fitting, reordering of child entities, font lookup and text measuring. The sprite
 * and entity tests build small objects by hand and need no running engine loop. The font tests
 * share a fixture that copies a font file into a pack, attaches two fetchers to the root and
 * preloads the pack before a font is asked for.
 */
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/Font.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/utils/EntityTools.h"
#include "gantrel/utils/SpriteUtils.h"
#include "gantrel/utils/StringUtils.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;

// The font tests read this file from the machine they run on, so it has to be installed at this
// path.
constexpr const char* kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

std::shared_ptr<engine::FillSprite> box(double width, double height) {
    return std::make_shared<engine::FillSprite>(engine::Rgba{0, 0, 0, 255}, width, height);
}

TEST(SpriteUtilsTest, FitsTheHeightOnlyWhenTooTall) {
    auto sprite = box(80, 200);
    sprite->y = 300;
    // The shift flag is set, but 200 already fits into 250, so scale and anchor stay as they were.
    SpriteUtils::scaleToFitHeight(*sprite, 250, true);
    EXPECT_DOUBLE_EQ(sprite->scaleX, 1);
    EXPECT_DOUBLE_EQ(sprite->anchorX, 0);

    SpriteUtils::scaleToFitHeight(*sprite, 100);
    EXPECT_DOUBLE_EQ(sprite->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(sprite->scaleY, 0.5);
    // Scaling moves the anchor to the natural centre, half of 80 by 200, while y stays at 300
    // without the shift flag.
    EXPECT_DOUBLE_EQ(sprite->anchorX, 40);
    EXPECT_DOUBLE_EQ(sprite->anchorY, 100);
    EXPECT_DOUBLE_EQ(sprite->y, 300);

    auto shifted = box(80, 200);
    shifted->y = 300;
    SpriteUtils::scaleToFitHeight(*shifted, 100, true);
    // Halving 200 loses 100 of height, and the flag moves the sprite up by half of that, from 300
    // to 250.
    EXPECT_DOUBLE_EQ(shifted->y, 250);
}

TEST(SpriteUtilsTest, FitsTheWidthAndAlwaysMovesUpByHalfTheLostHeight) {
    auto name = box(1000, 60);
    name->y = 100;
    SpriteUtils::scaleToFitWidth(*name, 500);
    EXPECT_DOUBLE_EQ(name->scaleX, 0.5);
    // The height drops from 60 to 30, so y goes up by 15 without any flag.
    EXPECT_DOUBLE_EQ(name->y, 85);

    auto shortName = box(300, 60);
    SpriteUtils::scaleToFitWidth(*shortName, 500);
    EXPECT_DOUBLE_EQ(shortName->scaleX, 1);
    EXPECT_DOUBLE_EQ(shortName->y, 0);
}

TEST(EntityToolsTest, MovesAChildToAPlaceAmongItsSiblings) {
    struct Case {
        int index;
        std::vector<std::string> order;
    };
    // The index is the final place of "b", and values outside the list are clamped: -4 acts as 0
    // and 10 as the last place.
    const std::vector<Case> cases{
        {0, {"b", "a", "c"}}, {-4, {"b", "a", "c"}}, {1, {"a", "b", "c"}}, {2, {"a", "c", "b"}}, {10, {"a", "c", "b"}}};
    for (const Case& c : cases) {
        auto parent = engine::Entity::create("parent");
        for (const char* name : {"a", "b", "c"}) {
            parent->addChild(engine::Entity::create(name));
        }
        EntityTools::moveChildToIndex(*parent->children()[1], c.index);
        std::vector<std::string> order;
        for (const auto& child : parent->children()) {
            order.push_back(child->name());
        }
        EXPECT_EQ(order, c.order) << c.index;
        parent->dispose();
    }
    auto orphan = engine::Entity::create("orphan");
    // Without a parent there is no sibling list to reorder, so the call has to leave the entity
    // alone.
    EntityTools::moveChildToIndex(*orphan, 3);
    EXPECT_EQ(orphan->parent(), nullptr);
}

class FontFetcherTest : public ::testing::Test {
protected:
    // The packs are filled inside the initialiser because the run receives them in its own
    // constructor, before this body starts.
    FontFetcherTest() : run(makePacks(packs)) {
        run.root().addComponent(std::make_shared<FontFetcher>());
        run.root().addComponent(fetcher);
        run.preload({"loading_scene"});
    }
    static TestPacks& makePacks(TestPacks& packs) {
        packs.copyFile("loading_scene", "fonts/roboto.ttf", kRoboto);
        return packs;
    }

    // Declaration order matters: packs has to be constructed before run, whose initialiser writes
    // into it.
    TestPacks packs;
    SteppedRun run;
    std::shared_ptr<FontFetcher> fetcher = std::make_shared<FontFetcher>();
};

TEST_F(FontFetcherTest, TheLaterFetcherTakesTheRootAndHandsOutLoadedFonts) {
    EXPECT_EQ(run.root().getComponent<FontFetcher>(), fetcher);
    // Fonts are asked for without the extension, although the pack holds "fonts/roboto.ttf".
    EXPECT_TRUE(fetcher->getVectorFont("fonts/roboto"));
    EXPECT_EQ(fetcher->getVectorFont("fonts/comic", false), nullptr);
}

TEST_F(FontFetcherTest, FindsWhereACharacterOfALabelFalls) {
    auto font = fetcher->getVectorFont("fonts/roboto");
    ASSERT_TRUE(font);
    const std::string label = "10 > 12";
    // Index 3 is the ">" sign. Passing false measures to the left edge of the character, and the
    // default measures to its middle, so the start of index 4 serves as the right edge of index 3.
    const double start = StringUtils::getWidthAtCharacterIndex(label, 3, *font, 30, false);
    const double middle = StringUtils::getWidthAtCharacterIndex(label, 3, *font, 30);
    const double end = StringUtils::getWidthAtCharacterIndex(label, 4, *font, 30, false);
    EXPECT_GT(start, 0);
    EXPECT_LT(start, middle);
    EXPECT_DOUBLE_EQ(middle, start + (end - start) / 2);
    EXPECT_GT(StringUtils::getWidthAtCharacterIndex(label, 3, *font, 60, false), start) << "a larger size is wider";
}

} // namespace
} // namespace brazemire::gantrel
