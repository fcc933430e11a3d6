#include "drive/Gallery.h"

#include "engine/Catalogue.h"

#include <gtest/gtest.h>

namespace brazemire::drive {
namespace {

// A row of the scene table is photographed only when one of its packs holds the layout's own file: rows
// the game consults for packs alone, or whose pack is missing, have no screen to reach.
TEST(GalleryTest, PhotographsOnlyTheLayoutsThatHaveALayoutFile) {
    auto catalogue = engine::Catalogue::parse(R"({
        "assets": {
            "front": [{"name": "TitleScene.scene"}, {"name": "ui/logo.png"}],
            "shared": [{"name": "ui/panel.png"}, {"name": "NotificationScene.scene"}]
        },
        "scenes": {
            "TitleScene": ["front"],
            "PreBattleScene": ["front", "shared"],
            "NotificationScene": ["front", "shared"],
            "GoneScene": ["missing"]
        }
    })",
                                              "manifest");
    ASSERT_TRUE(catalogue) << catalogue.error();
    EXPECT_EQ(shownLayouts(*catalogue), (std::vector<std::string>{"TitleScene", "NotificationScene"}));
}

} // namespace
} // namespace brazemire::drive
