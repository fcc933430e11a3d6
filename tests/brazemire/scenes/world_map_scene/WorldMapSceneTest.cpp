#include "brazemire/scenes/world_map_scene/WorldMapScene.h"

#include "brazemire/map/travel/LocationPopUp.h"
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
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/a_world_map_scene/WorldMapScene.scene");
    std::stringstream text;
    text << file.rdbuf();
    auto document = engine::LayoutDocument::parse(text.str(), "WorldMapScene.scene");
    ASSERT_TRUE(document) << document.error();
    const engine::LayoutObject* label = nullptr;
    for (const auto& layer : (*document)->layers()) {
        if (!label) {
            label = findObject(layer.objects, "days_left_label");
        }
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->className, pallimo::creator::HighlightableTextSpriteCO::kClassPath);
    EXPECT_EQ(label->properties["characterMarker"].text(), "\"");
}

} // namespace
} // namespace brazemire
