#include "drive/Gallery.h"

#include "engine/Catalogue.h"
#include "platform/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sstream>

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

// Routes played in processes of their own tell their failures as routes played in turn do, in the routes' order,
// and the gallery still fails on the layouts left without a picture. Here no route's script can be read.
TEST(GalleryTest, RoutesPlayedAtOnceTellTheirFailuresAsRoutesPlayedInTurn) {
    auto catalogue = engine::Catalogue::parse(R"({
        "assets": {"front": [{"name": "TitleScene.scene"}]},
        "scenes": {"TitleScene": ["front"]}
    })",
                                              "manifest");
    ASSERT_TRUE(catalogue) << catalogue.error();
    const platform::testing::TemporaryFolder routes;
    std::vector<std::string> told;
    for (int jobs : {1, 3}) {
        platform::testing::TemporaryFolder folder;
        GalleryOptions options;
        options.game.catalogue = *catalogue;
        options.folder = folder / "pictures";
        options.routesFolder = routes.path();
        options.scratchFolder = folder / "saves";
        options.optionsOf = [](const std::filesystem::path&, const Driver::Options& base) {
            return platform::Result<Driver::Options>(base);
        };
        options.jobs = jobs;
        std::ostringstream out;
        std::ostringstream err;
        const platform::Status played = runGallery(options, out, err);
        ASSERT_FALSE(played) << "jobs " << jobs;
        EXPECT_EQ(played.error(), "the gallery reached no picture of TitleScene") << "jobs " << jobs;
        EXPECT_EQ(out.str(), "TitleScene: not reached\n") << "jobs " << jobs;
        EXPECT_EQ(err.str().rfind("brazemire-drive: gallery: the route startup.play: ", 0), 0U) << err.str();
        EXPECT_NE(err.str().find("the route lost_ending.play: "), std::string::npos) << err.str();
        EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(options.folder), {}),
                  std::vector<std::filesystem::path>{})
            << "jobs " << jobs << " left something in the pictures' folder";
        told.push_back(err.str());
    }
    EXPECT_EQ(told[0], told[1]);
}

} // namespace
} // namespace brazemire::drive
