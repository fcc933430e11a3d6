/*
 * Checks how the baker holds the sources against the catalogue: which assets are missing, which
 * packs and layouts are refused, when the size budget stops a bake, and what the manifest records.
 * Tests write a catalogue and a few tiny sources, bake them, and look at the report or the output.
 * Several bake more than once in the same folders, so a later step builds on the files and outputs
 * of the earlier ones.
 */
#include "BakeFixture.h"
#include "bake/Digest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An MD5 has 16 bytes, which base64 turns into 24 characters ending in "=="; without that padding
// 22 remain.
TEST(DigestTest, RecordsTheMd5InUrlSafeBase64WithoutPadding) {
    EXPECT_EQ(Digest::ofText("").base64Url(), "1B2M2Y8AsgTpgAmY7PhCfg");
    EXPECT_EQ(Digest::ofText("").hex(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::fromHex(Digest::ofText("{}").hex()), Digest::ofText("{}"));
    // Text that is not hexadecimal gives no digest instead of throwing.
    EXPECT_EQ(Digest::fromHex("not hex"), std::nullopt);
}

// Starts with three assets expected in "common" and one in "options_scene", but sources for just
// ui/arrow and ui/general_divider. Tests fill the gaps as they need.
class CatalogueCheckTest : public BakeFixture {
protected:
    void SetUp() override {
        // Must come first: it makes the temporary root that the writes below go into.
        BakeFixture::SetUp();
        catalogue(R"({"common": ["ui/arrow", "ui/box", "audio/sfx/cheer"], "options_scene": ["ui/general_divider"]})",
                  R"([{"layout": "OptionsScene", "packs": ["options_scene", "common"]}])");
        write("packs/common/ui/arrow.svg", kSquare);
        write("packs/options_scene/ui/general_divider.svg", kSquare);
    }
};

TEST_F(CatalogueCheckTest, ListsWhatIsMissingWithoutFailingUnlessStrict) {
    BakeOptions options;
    options.checkCatalogue = true;
    BakeReport report = bake(options);
    EXPECT_TRUE(report.ok);
    // Assets are listed without an extension and in sorted order, so audio comes before ui.
    EXPECT_THAT(report.missing["common"], ElementsAre("audio/sfx/cheer", "ui/box"));
    // The scene row asks for its layout too, and the gap is counted against the first pack of that
    // row.
    EXPECT_THAT(report.missing["options_scene"], ElementsAre("OptionsScene.scene"));

    // The same gaps now fail the bake: `strict` alone is changed between the two runs.
    options.strict = true;
    EXPECT_FALSE(bake(options).ok);

    // Any source that bakes to the expected name fills the gap: box.svg answers for "ui/box" and
    // cheer.abc for "audio/sfx/cheer".
    write("packs/common/ui/box.svg", kSquare);
    write("packs/common/audio/sfx/cheer.abc", kTune);
    write("packs/options_scene/OptionsScene.scene", "{}");
    BakeReport complete = bake(options);
    EXPECT_TRUE(complete.ok);
    EXPECT_THAT(complete.missing, IsEmpty());
}

class TableRuleTest : public BakeFixture {};

TEST_F(TableRuleTest, AssetsNamedByTableRowsAreExpectedToo) {
    // Rules in "fromTables" put a value from each table row in place of {}. Recipes have no
    // "field", so the row's key is used and coq_au_vin and quiche_au_fromage are expected.
    // Tutorials use the "image" field, so the first row gives images/tutorial_deathbed, while the
    // null in the second row asks for nothing.
    write("catalogue/packs.json", R"({"packs": {"a_jsons": ["recipes.json", "tutorials.json"], "recipes": [],
        "tutorial_scene": []},
      "fromTables": [{"pack": "recipes", "table": "recipes.json", "asset": "{}"},
                     {"pack": "tutorial_scene", "table": "tutorials.json", "field": "image", "asset": "images/{}"}]})");
    // With no scene rows, no layout is expected, so the gaps come from the tables.
    write("catalogue/scenes.json", "[]");
    write("tables/recipes.json", R"({"version": "1_0_0", "data": {"coq_au_vin": {}, "quiche_au_fromage": {}}})");
    write("tables/tutorials.json", R"({"version": "1_0_0", "data": [{"id": "a", "image": "tutorial_deathbed"},
                                                                  {"id": "b", "image": null}]})");
    write("packs/recipes/coq_au_vin.svg", kSquare);
    BakeOptions options;
    options.checkCatalogue = true;
    BakeReport report = bake(options);
    EXPECT_TRUE(report.ok);
    EXPECT_THAT(report.missing["recipes"], ElementsAre("quiche_au_fromage"));
    EXPECT_THAT(report.missing["tutorial_scene"], ElementsAre("images/tutorial_deathbed"));
}

TEST_F(CatalogueCheckTest, ALayoutMustLieAtTheRootOfItsRowsFirstPack) {
    // The row lists options_scene first, so lying in its second pack, common, is not enough.
    write("packs/common/OptionsScene.scene", "{}");
    EXPECT_TRUE(
        reports(bake(), "packs/common/OptionsScene.scene", "belongs at the root of the pack \"options_scene\""));
    // Takes the first mistake away, so the second bake sees a layout in the right pack but below
    // its root.
    remove("packs/common/OptionsScene.scene");
    write("packs/options_scene/screens/OptionsScene.scene", "{}");
    EXPECT_TRUE(reports(bake(), "screens/OptionsScene.scene", "no row of the scene table names"));
}

TEST_F(CatalogueCheckTest, APackTheGameNeverLoadsIsRefused) {
    // The folder name differs from "options_scene" by two swapped letters, as a typing slip would,
    // and matches no pack in the list.
    write("packs/optoins_scene/ui/general_divider.svg", kSquare);
    EXPECT_TRUE(reports(bake(), "optoins_scene/ui/general_divider.svg", "pack list does not have"));
}

TEST_F(CatalogueCheckTest, ARowNamingAnUnknownPackIsRefusedUnlessTheGameNeverConsultsIt) {
    // The new list also drops options_scene, whose divider is still there, so this bake may hold
    // further problems; reports() needs just one that matches.
    catalogue(R"({"common": []})", R"([{"layout": "OptionsScene", "packs": ["common", "data"]}])");
    EXPECT_TRUE(reports(bake(), "scenes.json", "names the pack \"data\""));
    catalogue(R"({"common": []})", R"([{"layout": "OptionsScene", "packs": ["common", "data"], "consulted": false}])");
    // Its pack is no longer listed, so the leftover source would fail the bake that has to succeed
    // here.
    remove("packs/options_scene/ui/general_divider.svg");
    EXPECT_TRUE(bake().ok);
}

TEST_F(CatalogueCheckTest, PacksOverTheSizeBudgetFailTheBakeNamingTheHeaviest) {
    write("catalogue/settings.json", R"({"width": 1025, "height": 771, "orientation": "landscape",
                                         "fullscreen": true, "id": "org.brazemire.test", "budgetMegabytes": 1})");
    // 600 * 1024 is 614,400 bytes, about 0.6 MB. One such output fits the budget of 1 MB; two make
    // about 1.2 MB and do not.
    write("blobs/large.bin", std::string(600 * 1024, 'x'));
    write("packs/common/large.listed", "input: blobs/large.bin\noutput: common/large.bin\n");
    EXPECT_TRUE(bake().ok);
    write("packs/options_scene/larger.listed", "input: blobs/large.bin\noutput: options_scene/larger.bin\n");
    BakeReport report = bake();
    EXPECT_FALSE(report.ok);
    // The empty file name lets the match succeed on the words alone.
    EXPECT_TRUE(reports(report, "", "weigh 1.2 MB, over the budget of 1 MB"));
    EXPECT_TRUE(reports(report, "", "common (0.6 MB)"));
    EXPECT_TRUE(reports(report, "", "options_scene (0.6 MB)"));
    // The first bake succeeded, so this also shows that a failing one does not leave the earlier
    // manifest in place.
    EXPECT_FALSE(std::filesystem::exists(output() / "manifest.json"));
}

TEST_F(CatalogueCheckTest, TheManifestDescribesWhatWasReallyBaked) {
    write("packs/options_scene/OptionsScene.scene", "{}");
    ASSERT_TRUE(bake().ok);
    nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(read(output() / "manifest.json"));
    EXPECT_EQ(manifest["width"], 1025);
    EXPECT_EQ(manifest["height"], 771);
    EXPECT_EQ(manifest["orientation"], "landscape");
    EXPECT_EQ(manifest["fullscreen"], true);
    EXPECT_EQ(manifest["id"], "org.brazemire.test");
    EXPECT_EQ(manifest["scenes"]["OptionsScene"], nlohmann::ordered_json::array({"options_scene", "common"}));
    const nlohmann::ordered_json& options = manifest["assets"]["options_scene"];
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0]["name"], "OptionsScene.scene");
    // The layout "{}" is 2 bytes long, so its size and digest can be written out here, whereas the
    // picture's are taken from the baked file.
    EXPECT_EQ(options[0]["bytes"], 2);
    EXPECT_EQ(options[0]["md5"], "mZFLkyvTelC5g8XnyQrpOw");
    std::string png = read(output() / "options_scene/ui/general_divider.png");
    EXPECT_EQ(options[1]["name"], "ui/general_divider.png");
    EXPECT_EQ(options[1]["bytes"], png.size());
    EXPECT_EQ(options[1]["md5"], Digest::ofText(png).base64Url());
    // Pictures tell the engine how many pixels make a design unit; other files do not.
    EXPECT_EQ(options[1]["density"], 2.0);
    EXPECT_FALSE(options[0].contains("density"));
}

TEST_F(CatalogueCheckTest, APackWithNothingBakedYetIsListedEmpty) {
    // events_scene is in the pack list but has no source folder, and must still appear in the
    // manifest as an empty array, not be left out.
    catalogue(R"({"common": ["ui/arrow"], "options_scene": ["ui/general_divider"], "events_scene": []})",
              R"([{"layout": "OptionsScene", "packs": ["options_scene", "common"]}])");
    ASSERT_TRUE(bake().ok);
    nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(read(output() / "manifest.json"));
    ASSERT_TRUE(manifest["assets"].contains("events_scene"));
    EXPECT_EQ(manifest["assets"]["events_scene"], nlohmann::ordered_json::array());
}

} // namespace

} // namespace brazemire::bake
