#include "brazemire/scenes/world_map_scene/WorldMapScene.h"

#include "brazemire/map/travel/LocationPopUp.h"
#include "brazemire/scenes/marketplace_scene/sequence/MarketplaceSequence.h"
#include "engine/LayoutDocument.h"
#include "pallimo/creator/ui/HighlightableTextSpriteCO.h"
#include "support/LayoutSearch.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace brazemire {
namespace {

using testing::findObject;

std::shared_ptr<const engine::LayoutDocument> shippedMapLayout() {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/a_world_map_scene/WorldMapScene.scene");
    std::stringstream text;
    text << file.rdbuf();
    auto document = engine::LayoutDocument::parse(text.str(), "WorldMapScene.scene");
    EXPECT_TRUE(document) << document.error();
    return document ? *document : nullptr;
}

const engine::LayoutObject* placed(const engine::LayoutDocument& document, std::string_view name) {
    for (const auto& layer : document.layers()) {
        if (const auto* found = findObject(layer.objects, name)) {
            return found;
        }
    }
    return nullptr;
}

// Journeys and location pictures ask the scene for the pop-up at any time, also while the scene is still
// being built and after it was disposed; with no registry, every request must pass without effect.
TEST(WorldMapScene, ThePopUpCanBeAskedForBeforeTheRegistryExists) {
    auto scene = std::make_shared<WorldMapScene>();
    LocationPopUp& popUp = scene->locationPopUp();
    popUp.closePopUp();
    popUp.hideButtons();
    popUp.showLockIcon();
    popUp.hideLockIcon();
    popUp.setupMiniIcons(true, false, false, false);
}

// The HUD writes the days left with the quoted part to be highlighted: the layout must place a text that
// reads the double quote as its marker, or the player sees the words without the highlight.
TEST(WorldMapScene, TheDaysLeftLabelHighlightsWhatIsQuoted) {
    const auto document = shippedMapLayout();
    ASSERT_TRUE(document);
    const engine::LayoutObject* label = placed(*document, "days_left_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->className, pallimo::creator::HighlightableTextSpriteCO::kClassPath);
    EXPECT_EQ(label->properties["characterMarker"].text(), "\"");
}

// The market's last lesson sends the player home: its arrow must end on the map's home-base button, whose ring
// the layout draws around the button's plate.
TEST(WorldMapScene, TheArrowAfterTheMarketsLastLessonEndsOnTheHomeButton) {
    const auto document = shippedMapLayout();
    ASSERT_TRUE(document);
    const engine::LayoutObject* plate = placed(*document, "base_scene_button_plate");
    ASSERT_NE(plate, nullptr);
    const engine::LayoutObject* ring = findObject(plate->children, "base_scene_button_ring");
    ASSERT_NE(ring, nullptr);
    const double left = plate->x + ring->x;
    const double top = plate->y + ring->y;
    EXPECT_GE(MarketplaceSequence::kBaseArrowX, left);
    EXPECT_LE(MarketplaceSequence::kBaseArrowX, left + ring->width);
    EXPECT_GE(MarketplaceSequence::kBaseArrowY, top);
    EXPECT_LE(MarketplaceSequence::kBaseArrowY, top + ring->height);
}

} // namespace
} // namespace brazemire
