// The project's own catalogue and start-up content, read and baked as the game will get them.

#include "BakeFixture.h"
#include "bake/Catalogue.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The path is built from a folder fixed at compile time, so the tests find the content whatever
// directory they are started from.
const std::filesystem::path kContent = std::filesystem::path(BRAZEMIRE_SOURCE_DIR) / "content";

// Turns each diagnostic into a test failure, so a problem fails the calling test even when a
// catalogue is returned. The result can still be empty, which is why callers assert it before
// using it.
std::optional<Catalogue> projectCatalogue() {
    Diagnostics problems;
    std::optional<Catalogue> catalogue = Catalogue::read(kContent / "catalogue", problems);
    for (const Diagnostic& problem : problems) {
        ADD_FAILURE() << problem.text();
    }
    return catalogue;
}

TEST(RepositoryCatalogueTest, HoldsEverySceneRowAndPackTheGameNames) {
    std::optional<Catalogue> catalogue = projectCatalogue();
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->scenes().size(), 61u);
    // Seven start-up and shared packs, 42 scene packs, 55 characters, the tutorial battle, seven music packs
    // and the recipe pictures.
    EXPECT_EQ(catalogue->packs().size(), 113u);
    EXPECT_EQ(catalogue->settings().width, 1025);
    EXPECT_EQ(catalogue->settings().height, 771);

    const SceneRow* loading = catalogue->row("LoadingScene");
    ASSERT_NE(loading, nullptr);
    // The order matters as well as the content, because the first pack of a row is the one
    // expected to hold the scene's own file.
    EXPECT_THAT(loading->packs, ElementsAre("loading_scene", "front_scene"));
    // Looking up a layout that has no row gives a null pointer.
    EXPECT_EQ(catalogue->row("NPCInteractionScene"), nullptr);
    for (const SceneRow& row : catalogue->scenes()) {
        // For LoadingScene, this looks in the pack "loading_scene" for "LoadingScene.scene". An
        // unknown pack makes at() throw, which also fails the test. The call to front() relies on
        // every row naming at least one pack.
        EXPECT_THAT(catalogue->packs().at(row.packs.front()), Contains(row.layout + ".scene"));
    }
}

TEST(RepositoryCatalogueTest, PlacesTheAssetsThatCodeAsksForByPath) {
    std::optional<Catalogue> catalogue = projectCatalogue();
    ASSERT_TRUE(catalogue);
    const auto& packs = catalogue->packs();
    // The awards show plays this sound, and it does not load the home base's pack.
    EXPECT_THAT(packs.at("common"), Contains("audio/sfx/achievement"));
    EXPECT_THAT(packs.at("base_scene"), Not(Contains("audio/sfx/achievement")));
    EXPECT_THAT(packs.at("loading_scene"), Contains("fonts/roboto"));
    // The atlas keeps its extension while the pose on the next line has none: the catalogue lists
    // pictures, sounds and fonts without their endings.
    EXPECT_THAT(packs.at("vedori"), Contains("actor/vedori_floral/vedori_floral.atlas"));
    EXPECT_THAT(packs.at("vedori"), Contains("pose/chef_vedori_neutral_floral"));
    EXPECT_THAT(packs.at("gorda"), Contains("sfx/gorda_orgasmic_1"));
    EXPECT_THAT(packs.at("gorda"), Not(Contains("sfx/gorda_orgasmic_3")));
    EXPECT_THAT(packs.at("bgm_middle_east"), ElementsAre("audio/bgm/Brazemire - Middle East"));
    // The development variants of the configuration files must stay out of the packs.
    EXPECT_THAT(packs.at("a_jsons"), Not(Contains("global_config_dev.json")));
    EXPECT_THAT(packs.at("bootstrap"), Not(Contains("debug_config_dev.json")));
}

class RepositoryBakeTest : public BakeFixture {};

TEST_F(RepositoryBakeTest, TheStartUpContentAndTheTablesBakeCleanly) {
    // Content is copied into the fixture's own folder, so the bake works on a copy of the project.
    // Without overwrite_existing the copy would report an error for any catalogue file already
    // there.
    std::filesystem::copy(kContent / "catalogue", content() / "catalogue",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    std::filesystem::copy(kContent / "tables", content() / "tables", std::filesystem::copy_options::recursive);
    // The recursive copy creates the folder of each pack but not the parent above it.
    std::filesystem::create_directories(content() / "packs");
    for (const char* pack : {"bootstrap", "loading_scene"}) {
        std::filesystem::copy(kContent / "packs" / pack, content() / "packs" / pack,
                              std::filesystem::copy_options::recursive);
    }
    BakeOptions options;
    // Only two pack folders are copied, so many catalogue entries have nothing to match them. The
    // bake is still expected to succeed, with those entries listed by pack in report.missing.
    options.checkCatalogue = true;
    BakeReport report = bake(options);
    ASSERT_TRUE(report.ok);
    EXPECT_THAT(report.missing["bootstrap"], ElementsAre());
    EXPECT_THAT(report.missing["loading_scene"], Not(Contains("fonts/roboto")));
    // The tables are not under packs, so finding chefs.json here shows that the check counts baked
    // tables as well as copied pack files.
    EXPECT_THAT(report.missing["a_jsons_persist"], Not(Contains("chefs.json")));

    nlohmann::ordered_json debug = nlohmann::ordered_json::parse(read(output() / "bootstrap/debug_config.json"));
    // The key count is exact, so adding or dropping a debug setting has to be reflected here.
    EXPECT_EQ(debug.size(), 23u);
    EXPECT_EQ(debug["skipAdsSequence"], true);
    // A shipped file holds no account or token.
    EXPECT_EQ(debug["gameSparksTestPass"], "");
    EXPECT_EQ(debug["fbAccessToken"], "");

    nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(read(output() / "manifest.json"));
    EXPECT_EQ(manifest["scenes"].size(), 61u);
    EXPECT_EQ(manifest["id"], "org.brazemire.game");
    std::vector<std::string> loading;
    for (const auto& entry : manifest["assets"]["loading_scene"]) {
        loading.push_back(entry["name"]);
    }
    // The manifest gives the file name with its extension, unlike the catalogue's "fonts/roboto".
    EXPECT_THAT(loading, Contains("fonts/roboto.ttf"));
}

} // namespace

} // namespace brazemire::bake
