/*
 * Exercises the AssetLoader of a running engine against a temporary folder of packs. Loads are
 * promises that settle on later frames, so a test hands a promise to an Outcome, steps frames with
 * runUntil until it has settled, and then asks the loader for assets by name. Files are often
 * spoilt on disk between two steps: an asset that is still served afterwards must have been read
 * before, and a failure shows that it was read again. What a test adds to the catalogue goes in
 * before its first call that needs the runtime, because the harness is built on that call.
 */
#include "AssetFolder.h"
#include "RuntimeHarness.h"
#include "engine/AssetLoader.h"
#include "engine/AssetName.h"
#include "engine/AssetPack.h"
#include "engine/Entity.h"
#include "engine/Font.h"
#include "engine/SceneDirector.h"
#include "engine/Texture.h"
#include "engine/TextureSheet.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
namespace {

using testing::AssetFolder;
using testing::RuntimeHarness;

/// Remembers how a load ended and on which frame.
class Outcome final : public Component {
public:
    ComponentKind kind() const override { return 9400; }
    // The callback belongs to this component and refers to the runtime, so both have to be there
    // when the promise settles. settledOnFrame stays empty until then, which makes it the flag
    // that tests wait on for success and failure alike.
    void await(const AssetLoader::PackPromise& promise, const Runtime& runtime) {
        promise.then(*this, [this, &runtime](const Result<std::shared_ptr<AssetPack>>& result) {
            settledOnFrame = runtime.frameNumber();
            ok = result.ok();
            error = result.ok() ? "" : result.error();
        });
    }
    std::optional<std::int64_t> settledOnFrame;
    bool ok = false;
    std::string error;
};

class AssetTest : public ::testing::Test {
protected:
    // The button is 64 by 32 pixels at density 2, which makes it 32 by 16 design units.
    void SetUp() override {
        folder.addPicture("common", "ui/button.png", 64, 32, 2);
        folder.addFile("common", "tables/tips.json", R"({"version": 1})");
        folder.addPicture("common", "icons/icons0.png", 64, 64);
        // The two items write their frames in different ways, the gem as an object and the cash as
        // a list of x, y, width and height. Both forms have to be read.
        folder.addFile("common", "icons/icons.json",
                       R"({"texturepacker": 1, "atlases": [{"image": "icons0.png", "items": [
                             {"name": "gem", "frame": {"x": 0, "y": 0, "w": 32, "h": 16}, "pivot": {"x": 0.5, "y": 0.5}},
                             {"name": "cash", "frame": [32, 0, 32, 32]}]}]})");
        folder.addFont("loading_scene", "fonts/roboto.ttf");
        // The same name as in common with another version number, so that a test can tell which
        // pack served it.
        folder.addFile("other", "tables/tips.json", R"({"version": 2})");
    }
    // The root holds the new entity and the entity holds the outcome, so the returned reference
    // stays good for as long as the runtime's tree does.
    Outcome& watcher() {
        auto outcome = std::make_shared<Outcome>();
        auto holder = Entity::create();
        harness().runtime->root()->addChild(holder);
        holder->addComponent(outcome);
        return *outcome;
    }
    RuntimeHarness& harness() {
        // Built on first use and not in SetUp, so that a test can add packs and digests before the
        // runtime is given the folder.
        if (!_harness) {
            _harness.emplace(folder);
        }
        return *_harness;
    }
    AssetLoader& assets() { return harness().runtime->assets(); }
    /// A scene on screen, whose frames the uploads must not stall.
    void showAScene() { harness().runtime->director().push(Entity::create("shown")); }
    // For loads that are meant to succeed, since a failed one fails the test. Tests that expect a
    // failure await the promise themselves and look at the outcome.
    void load(const std::string& pack) {
        Outcome& outcome = watcher();
        outcome.await(assets().loadPack(pack), *harness().runtime);
        ASSERT_TRUE(harness().runUntil([&] { return outcome.settledOnFrame.has_value(); })) << pack;
        ASSERT_TRUE(outcome.ok) << outcome.error;
    }

    AssetFolder folder;
    // Declared after the folder and so destroyed before it: the runtime goes first, then the files
    // it reads from.
    std::optional<RuntimeHarness> _harness;
};

TEST_F(AssetTest, APackArrivesOnALaterFrameAndServesItsAssetsByName) {
    Outcome& outcome = watcher();
    const std::int64_t askedOn = harness().runtime->frameNumber();
    auto promise = assets().loadPack("common");
    EXPECT_TRUE(promise.sameAs(assets().loadPack("common"))) << "a repeated request shares the load";
    outcome.await(promise, *harness().runtime);
    // Asking does not load anything on the spot. The pack counts as loaded once its promise has
    // settled, on a frame after the one it was asked for on.
    EXPECT_FALSE(assets().isPackLoaded("common"));
    ASSERT_TRUE(harness().runUntil([&] { return outcome.settledOnFrame.has_value(); }));
    EXPECT_TRUE(outcome.ok) << outcome.error;
    EXPECT_GT(*outcome.settledOnFrame, askedOn);
    EXPECT_TRUE(assets().isPackLoaded("common"));

    auto button = assets().getTexture("ui/button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width(), 32) << "sizes are in design units, at the picture's density";
    EXPECT_EQ(*assets().getFile("tables/tips.json"), R"({"version": 1})");
    EXPECT_EQ(assets().getTexture("ui/button.png", false), nullptr) << "pictures go without their extension";
    // Asking for a pack that is already loaded gives back its settled promise and starts no second
    // load.
    EXPECT_TRUE(assets().loadPack("common").sameAs(promise));
}

TEST_F(AssetTest, SheetsCutTheirItemsFromThePagePicture) {
    load("common");
    auto sheet = assets().getSheet("icons/icons");
    ASSERT_NE(sheet, nullptr);
    auto gem = sheet->texture("gem");
    ASSERT_NE(gem, nullptr);
    // The page has density 1, so the 32 by 16 pixels of the gem's frame are also its size in
    // design units.
    EXPECT_EQ(gem->width(), 32);
    EXPECT_EQ(gem->height(), 16);
    EXPECT_EQ(sheet->item("gem")->pivot, (Point{0.5, 0.5}));
    EXPECT_EQ(sheet->texture("cash")->region(), (platform::PixelRect{32, 0, 32, 32}));
    EXPECT_EQ(sheet, assets().getSheet("icons/icons")) << "read once and kept";
}

TEST_F(AssetTest, TheFirstPackToFinishServesANameThatTwoHold) {
    load("common");
    load("other");
    EXPECT_EQ(*assets().getFile("tables/tips.json"), R"({"version": 1})");
    // The other pack's version was hidden behind the one that finished first. Releasing common
    // brings it out without another load.
    assets().releasePack("common");
    EXPECT_EQ(*assets().getFile("tables/tips.json"), R"({"version": 2})");
}

TEST_F(AssetTest, AReleasedPackCanBeLoadedAgain) {
    load("common");
    auto kept = assets().getTexture("ui/button");
    assets().releasePack("common");
    // Releasing a pack twice, or one that was never loaded, changes nothing, so callers need not
    // keep count.
    assets().releasePack("common");
    assets().releasePack("never_loaded");
    EXPECT_FALSE(assets().isPackLoaded("common"));
    EXPECT_EQ(assets().getTexture("ui/button", false), nullptr);
    // The loader has dropped the pack, but this shared pointer keeps the texture alive. The reload
    // below does not depend on the holder letting go.
    EXPECT_EQ(kept->width(), 32) << "a holder keeps what it holds";
    load("common");
    EXPECT_NE(assets().getTexture("ui/button"), nullptr);
}

TEST_F(AssetTest, AFailedLoadNamesTheFileAndCanBeTriedAgain) {
    // The file now has 2 bytes where the catalogue lists 14, so it no longer is what the pack says
    // it holds.
    folder.overwrite("common", "tables/tips.json", "{}");
    Outcome& first = watcher();
    first.await(assets().loadPack("common"), *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return first.settledOnFrame.has_value(); }));
    EXPECT_FALSE(first.ok);
    EXPECT_NE(first.error.find("assets/common/tables/tips.json"), std::string::npos) << first.error;
    EXPECT_FALSE(assets().isPackLoaded("common"));
    EXPECT_EQ(assets().getTexture("ui/button", false), nullptr) << "nothing of a failed pack is served";

    // With the listed bytes back in place the same request succeeds, so a failure is not
    // remembered against the pack.
    folder.overwrite("common", "tables/tips.json", R"({"version": 1})");
    load("common");
    EXPECT_TRUE(assets().isPackLoaded("common"));
}

TEST_F(AssetTest, NamesThatLeaveTheAssetsFolderAreRefused) {
    // Refused are names with parent steps, absolute ones, backslashes, the empty name, empty
    // segments and single dots. Spaces and dashes inside a name are allowed, as the music file
    // below shows.
    for (const char* name : {"../secrets", "/etc", "common/../../x", "a\\b", "", "a//b", "./a"}) {
        EXPECT_FALSE(asset_name::isSafe(name)) << name;
    }
    EXPECT_TRUE(asset_name::isSafe("audio/sfx/Brazemire - Main Theme.mp3"));

    Outcome& pack = watcher();
    pack.await(assets().loadPack("../common"), *harness().runtime);
    AssetManifest manifest;
    // The first string is the name the game would ask for and the second is the path. The failure
    // has to mention the name, since that is what the caller knows.
    manifest.add("passwords", "../../etc/passwd", "json");
    Outcome& listed = watcher();
    listed.await(assets().loadManifest(manifest, std::string("recipes")), *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return pack.settledOnFrame && listed.settledOnFrame; }));
    EXPECT_FALSE(pack.ok);
    EXPECT_FALSE(listed.ok);
    EXPECT_NE(listed.error.find("passwords"), std::string::npos);

    // The catalogue applies the rule while it is being parsed, so a bad entry is refused before
    // any load is asked for.
    EXPECT_FALSE(
        Catalogue::parse(R"({"assets": {"common": [{"name": "../../x.png", "bytes": 1}]}})", "manifest.json").ok());
}

TEST_F(AssetTest, ManifestsLoadNamedOrNot) {
    AssetManifest manifest;
    // The entry is served as quiche although its file lies in the folder of common. That pack
    // itself is never loaded in this test.
    manifest.add("quiche", "common/ui/button.png");
    Outcome& named = watcher();
    named.await(assets().loadManifest(manifest, std::string("recipes")), *harness().runtime);
    AssetManifest another;
    another.add("tips", "other/tables/tips.json");
    Outcome& unnamed = watcher();
    // Loaded without a pack name. Its file is still found under the name that the manifest gives
    // it.
    unnamed.await(assets().loadManifest(another), *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return named.settledOnFrame && unnamed.settledOnFrame; }));
    ASSERT_TRUE(named.ok && unnamed.ok) << named.error << unnamed.error;
    EXPECT_TRUE(assets().isPackLoaded("recipes"));
    EXPECT_NE(assets().getTexture("quiche"), nullptr);
    EXPECT_EQ(*assets().getFile("tips"), R"({"version": 2})");
    // The name given to the manifest works like that of any pack: releasing recipes takes quiche
    // away.
    assets().releasePack("recipes");
    EXPECT_EQ(assets().getTexture("quiche", false), nullptr);
}

TEST_F(AssetTest, AManifestGoesOnWithoutTheFilesItCannotRead) {
    // This file exists and is listed with its true size, so it is its contents that cannot be
    // read. absent.png below is neither written nor listed.
    folder.addFile("recipes", "broken.png", "not a picture");
    std::vector<std::string> missing;
    assets().signalMissing.connect(assets(), [&missing](const std::string& name) { missing.push_back(name); });
    AssetManifest some;
    some.add("quiche", "common/ui/button.png");
    some.add("broken", "recipes/broken.png");
    some.add("absent", "recipes/absent.png");
    Outcome& partly = watcher();
    partly.await(assets().loadManifest(some, std::string("recipes")), *harness().runtime);
    // The same two unreadable files without a good one beside them, which makes the difference
    // between leaving files out and failing.
    AssetManifest none;
    none.add("broken", "recipes/broken.png");
    none.add("absent", "recipes/absent.png");
    Outcome& nothing = watcher();
    nothing.await(assets().loadManifest(none, std::string("nothing")), *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return partly.settledOnFrame && nothing.settledOnFrame; }));

    ASSERT_TRUE(partly.ok) << partly.error;
    EXPECT_NE(assets().getTexture("quiche", false), nullptr);
    EXPECT_EQ(assets().getTexture("broken", false), nullptr);
    // The files may fail in either order, so the names are sorted before they are compared.
    std::sort(missing.begin(), missing.end());
    // Each name comes once although both manifests list it. The manifest that fails as a whole
    // says so through its promise and reports nothing here.
    EXPECT_EQ(missing, (std::vector<std::string>{"absent", "broken"})) << "what was left out is reported";
    EXPECT_FALSE(nothing.ok) << "a manifest of which nothing could be read fails";
    EXPECT_FALSE(assets().isPackLoaded("nothing"));
}

TEST_F(AssetTest, AnUnknownPackFails) {
    Outcome& outcome = watcher();
    // No pack of this name is in the catalogue. The promise still settles, as a failure that names
    // the pack, so nobody is left waiting.
    outcome.await(assets().loadPack("enemies"), *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return outcome.settledOnFrame.has_value(); }));
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("enemies"), std::string::npos);
}

TEST_F(AssetTest, PicturesGoToTheDeviceInBoundedSlicesWhileASceneShows) {
    for (int i = 0; i < 4; ++i) {
        folder.addPicture("big", "p" + std::to_string(i) + ".png", 256, 256);
        // A row short, so that no picture shares its pixels with one of the other pack.
        folder.addPicture("early", "p" + std::to_string(i) + ".png", 256, 255);
    }
    // Four bytes a pixel make 262144 bytes, exactly one of the 256 by 256 pictures a frame.
    assets().setUploadBudget(256 * 256 * 4);
    const auto framesToLoad = [this](const std::string& pack) {
        Outcome& outcome = watcher();
        const std::int64_t askedOn = harness().runtime->frameNumber();
        outcome.await(assets().loadPack(pack), *harness().runtime);
        EXPECT_TRUE(harness().runUntil([&] { return outcome.settledOnFrame.has_value(); })) << pack;
        EXPECT_TRUE(outcome.ok) << outcome.error;
        // Counts the frames from asking to settling. If the load never settled, the expectation
        // above has failed and the result is 0.
        return outcome.settledOnFrame.value_or(askedOn) - askedOn;
    };
    // Before any scene, nothing on screen waits on the uploads.
    const std::int64_t early = framesToLoad("early");
    // The budget is already set at this point, but it does not hold the uploads back while no
    // scene is on screen.
    EXPECT_LT(early, 4) << "all four pictures at once";
    showAScene();
    // At one picture a frame the fourth goes over three frames after the first, so the load takes
    // at least three frames more than the one before it.
    EXPECT_GE(framesToLoad("big"), early + 3) << "one picture a frame under this budget";
}

TEST_F(AssetTest, OnlyAFewDecodedPicturesWaitForTheDevice) {
    // 48 pictures of a megabyte each, one handed to the device a frame: read all at once, they would all wait.
    constexpr int kPictures = 48;
    constexpr std::size_t kPictureBytes = 512 * 512 * 4;
    for (int i = 0; i < kPictures; ++i) {
        folder.addPicture("big", "p" + std::to_string(i) + ".png", 512, 512);
    }
    // 512 by 512 pixels of four bytes are 1048576 bytes, so the device takes one picture a frame
    // and the reading can easily run ahead of it.
    assets().setUploadBudget(kPictureBytes);
    showAScene();
    Outcome& outcome = watcher();
    outcome.await(assets().loadPack("big"), *harness().runtime);
    std::size_t most = 0;
    ASSERT_TRUE(harness().runUntil([&] {
        // The condition is asked again and again while frames run, which makes it the place to
        // catch the highest amount waiting.
        most = std::max(most, assets().bytesAwaitingDevice());
        return outcome.settledOnFrame.has_value();
    }));
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // The bound is 40 pictures out of 48, so reading has to pause until the device has caught up.
    // The check that follows makes sure pictures were seen waiting at all; otherwise a peak of 0
    // would pass this one.
    EXPECT_LE(most, 40 * kPictureBytes);
    EXPECT_GT(most, 0u);
    // The promise settles after the last picture has been handed over, so nothing may be waiting
    // any more.
    EXPECT_EQ(assets().bytesAwaitingDevice(), 0u);
    for (int i = 0; i < kPictures; ++i) {
        const auto picture = assets().getTexture("p" + std::to_string(i));
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_TRUE(picture->page()->isUploaded()) << i;
    }
}

TEST_F(AssetTest, PicturesWithTheSameBytesShareTheirPixels) {
    folder.addPicture("icons", "window.png", 32, 32, 2);
    folder.addPicture("icons", "other.png", 16, 16, 2);
    folder.addPicture("windows", "ui/window.png", 32, 32, 1);
    // The baker writes each file's digest; equal digests mean equal bytes.
    for (const auto& [pack, digests] :
         {std::pair<std::string, std::vector<std::string>>{"icons", {"same", "own"}}, {"windows", {"same"}}}) {
        // The list is copied, given its digests and put back whole. The digests follow the order
        // of adding: in icons, window.png gets "same" and other.png gets "own".
        auto entries = *folder.catalogue().pack(pack);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].md5 = digests[i];
        }
        folder.catalogue().setPack(pack, entries);
    }
    load("icons");
    load("windows");
    const auto first = assets().getTexture("window");
    const auto second = assets().getTexture("ui/window");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // One page serves two textures with different sizes. The density belongs to the texture, so
    // the same 32 pixels are 16 units wide in one pack and 32 in the other.
    EXPECT_EQ(first->page(), second->page());
    EXPECT_EQ(first->width(), 16);
    EXPECT_EQ(second->width(), 32) << "each keeps its own density";
    EXPECT_NE(assets().getTexture("other")->page(), first->page());
    // The page was first read for icons. The texture from windows holds it too, so the release
    // must not take it off the device.
    assets().releasePack("icons");
    EXPECT_TRUE(second->page()->isUploaded()) << "the other pack's holder still draws";
}

TEST_F(AssetTest, PicturesLeftForFirstUseAreReadWhenAskedFor) {
    folder.addPicture("arena", "bg/kitchen_dojo.png", 64, 32, 2);
    folder.addPicture("arena", "bg/kitchen_lab.png", 64, 32, 2);
    folder.addPicture("arena", "ui/pad.png", 8, 8);
    folder.addFile("arena", "bg/notes.json", R"({"version": 1})");
    // Set before the pack is loaded, so that the load leaves the pictures under bg/ unread.
    assets().loadOnFirstUse("arena", {"bg/"});
    std::vector<std::string> missing;
    Outcome& owner = watcher();
    assets().signalMissing.connect(owner, [&](const std::string& name) { missing.push_back(name); });
    // The spoilt bytes have the length the catalogue lists, so the size does not give them away.
    // The load below still succeeds, because it does not read this picture.
    folder.overwrite("arena", "bg/kitchen_lab.png", std::string(AssetFolder::pngBytes(64, 32).size(), 'x'));
    load("arena");
    EXPECT_NE(assets().getTexture("ui/pad"), nullptr);
    // The notes lie under the same prefix as the pictures left for later, yet they come in with
    // the pack.
    EXPECT_EQ(assets().getJson("bg/notes.json")["version"].integer(), 1) << "only pictures wait";
    // No frame runs between asking and checking: the call itself reads the picture and hands it to
    // the device.
    EXPECT_TRUE(assets().getTexture("bg/kitchen_dojo")->page()->isUploaded()) << "read and handed over at once";
    EXPECT_EQ(assets().getTexture("bg/kitchen_dojo")->width(), 32);
    EXPECT_EQ(assets().getTexture("bg/kitchen_dojo"), assets().getTexture("bg/kitchen_dojo")) << "and kept";
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(assets().getTexture("bg/kitchen_lab", false), nullptr);
    ASSERT_EQ(missing.size(), 1u) << "a broken picture is told even to a caller that can do without it";
    EXPECT_NE(missing[0].find("assets/arena/bg/kitchen_lab.png"), std::string::npos) << missing[0];
    // Passing false keeps quiet about a picture that is not there. One that is listed but broken
    // was reported all the same, so the count stays at 1.
    EXPECT_EQ(assets().getTexture("bg/kitchen_none", false), nullptr);
    EXPECT_EQ(missing.size(), 1u) << "an absent one is not";

    // What was read on first use belongs to the pack and goes with it, although it was not part of
    // the load.
    assets().releasePack("arena");
    EXPECT_EQ(assets().getTexture("bg/kitchen_dojo", false), nullptr);
    load("arena");
    EXPECT_NE(assets().getTexture("bg/kitchen_dojo"), nullptr) << "a reload leaves it for first use again";
}

TEST_F(AssetTest, PicturesLetGoOfAreFreedAndReadAgain) {
    folder.addPicture("arena", "bg/kitchen_dojo.png", 64, 32);
    folder.addPicture("arena", "bg/kitchen_lab.png", 64, 32);
    folder.addPicture("arena", "chefs/vinny.png", 16, 16);
    auto entries = *folder.catalogue().pack("arena");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The two backgrounds have equal bytes, so each file gets a digest of its own. This keeps
        // the dojo and the lab from sharing pixels.
        entries[i].md5 = "digest " + std::to_string(i);
    }
    folder.catalogue().setPack("arena", entries);
    assets().loadOnFirstUse("arena", {"bg/", "chefs/"});
    load("arena");
    std::shared_ptr<Texture> drawn = assets().getTexture("bg/kitchen_dojo");
    // Weak pointers leave the loader as the one that keeps these two pictures, so their expiry
    // shows when it lets go. The dojo is held strongly, like a picture that is being drawn.
    std::weak_ptr<Texture> undrawn = assets().getTexture("bg/kitchen_lab");
    std::weak_ptr<Texture> chef = assets().getTexture("chefs/vinny");
    ASSERT_TRUE(drawn && !undrawn.expired() && !chef.expired());

    assets().letGoOfFirstUse("arena", {"bg/"});
    EXPECT_TRUE(undrawn.expired()) << "nobody draws it: freed";
    EXPECT_FALSE(chef.expired()) << "outside the prefixes: still held";
    const std::shared_ptr<Texture> again = assets().getTexture("bg/kitchen_dojo");
    ASSERT_NE(again, nullptr) << "read again when asked for";
    // The loader had dropped its dojo texture, but the page was still alive through the one held
    // here. The new request finds that page again instead of making a second copy of the pixels.
    EXPECT_EQ(again->page(), drawn->page()) << "sharing the pixels of the holder that still draws it";
    EXPECT_NE(assets().getTexture("bg/kitchen_lab"), nullptr);

    // Letting go in a pack that is not loaded does nothing.
    assets().letGoOfFirstUse("nothing", {""});
    assets().releasePack("arena");
    assets().letGoOfFirstUse("arena", {""});
    EXPECT_EQ(assets().getTexture("bg/kitchen_dojo", false), nullptr) << "a released pack stays released";
}

TEST_F(AssetTest, PicturesReadAheadAreInWhenAskedForUnlessLetGoOfMeanwhile) {
    folder.addPicture("arena", "bg/dojo/dojo.png", 64, 32, 2);
    folder.addPicture("arena", "bg/dojo/dojo_2.png", 32, 32);
    folder.addPicture("arena", "bg/lab/lab.png", 64, 32);
    folder.addPicture("arena", "bg/lab/lab_2.png", 64, 32);
    folder.addPicture("arena", "bg/mill/mill.png", 64, 32);
    folder.addPicture("arena", "bg/farm/farm.png", 64, 32);
    assets().loadOnFirstUse("arena", {"bg/"});
    std::vector<std::string> missing;
    Outcome& owner = watcher();
    assets().signalMissing.connect(owner, [&](const std::string& name) { missing.push_back(name); });
    load("arena");
    // As long as the true picture files, so that the listed sizes still match after overwriting.
    const std::string broken(AssetFolder::pngBytes(64, 32).size(), 'x');
    const std::string brokenSmall(AssetFolder::pngBytes(32, 32).size(), 'x');

    // Whoever waits hears once the pictures are in; one who asks while they are being read hears with the
    // first, not before it.
    Outcome& folderRead = watcher();
    // Ending in a slash, this asks for all the pictures in that folder. The requests below give
    // one picture's name instead.
    folderRead.await(assets().readAhead("arena", "bg/dojo/"), *harness().runtime);
    EXPECT_TRUE(assets().isBusy());
    std::vector<int> heard;
    // Both callers ask before any frame has run, so the second one joins a read that is under way.
    for (int caller = 0; caller < 2; ++caller) {
        assets().readAhead("arena", "bg/lab/lab").then(owner, [&heard, caller](const auto& read) {
            if (read.ok()) {
                heard.push_back(caller);
            }
        });
    }
    ASSERT_TRUE(harness().runUntil([&] { return folderRead.settledOnFrame && heard.size() == 2; }));
    EXPECT_TRUE(folderRead.ok);
    // Both are answered, in the order in which they asked.
    EXPECT_EQ(heard, std::vector<int>({0, 1}));
    // Spoilt after the reads: what the game gets now can only be what was read ahead.
    folder.overwrite("arena", "bg/lab/lab.png", broken);
    folder.overwrite("arena", "bg/lab/lab_2.png", broken);
    EXPECT_NE(assets().getTexture("bg/lab/lab"), nullptr) << "read ahead by its name";
    EXPECT_EQ(assets().getTexture("bg/lab/lab_2", false), nullptr) << "a longer name is another picture, read now";
    EXPECT_EQ(missing.size(), 1u);
    // lab_2 was read from its spoilt file and reported just above. The list is emptied so that the
    // dojo pictures can be checked for having no report at all.
    missing.clear();
    // The folder's pictures too.
    folder.overwrite("arena", "bg/dojo/dojo.png", broken);
    folder.overwrite("arena", "bg/dojo/dojo_2.png", brokenSmall);
    const auto dojo = assets().getTexture("bg/dojo/dojo");
    ASSERT_NE(dojo, nullptr);
    EXPECT_TRUE(dojo->page()->isUploaded());
    EXPECT_EQ(dojo->width(), 32) << "with its own density";
    EXPECT_NE(assets().getTexture("bg/dojo/dojo_2"), nullptr);
    EXPECT_TRUE(missing.empty());

    // Let go of, or released, before the read is in: the late picture is not kept.
    for (const std::string later : {"mill", "farm"}) {
        missing.clear();
        // The mill is let go of while its read is under way. The farm's pack is released and
        // loaded again, so its read belongs to a pack that has since been replaced.
        const bool release = later == "farm";
        Outcome& dropped = watcher();
        dropped.await(assets().readAhead("arena", "bg/" + later + "/"), *harness().runtime);
        if (release) {
            // Loading again at once puts a pack of the same name in place when the old read comes
            // in. The late picture must not slip into the new pack.
            assets().releasePack("arena");
            load("arena");
        } else {
            assets().letGoOfFirstUse("arena", {"bg/"});
        }
        // The promise settles even though its result is no longer wanted, so a caller that waits
        // for it does not hang.
        ASSERT_TRUE(harness().runUntil([&] { return dropped.settledOnFrame.has_value(); })) << "the read is over";
        EXPECT_FALSE(assets().isBusy());
        const std::string picture = fmt::format("bg/{0}/{0}", later);
        // Spoilt only after the read has ended. Had the late picture been kept, the next line
        // would still get it; a null together with one report proves that the file was read again.
        folder.overwrite("arena", picture + ".png", broken);
        EXPECT_EQ(assets().getTexture(picture, false), nullptr) << later;
        EXPECT_EQ(missing.size(), 1u) << "read afresh, and found broken: " << later;
    }
    Outcome& refused = watcher();
    refused.await(assets().readAhead("nothing", ""), *harness().runtime);
    // The refusal starts no work, so the loader is idle at once, while the promise fails on a
    // later frame.
    EXPECT_FALSE(assets().isBusy());
    ASSERT_TRUE(harness().runUntil([&] { return refused.settledOnFrame.has_value(); }));
    EXPECT_FALSE(refused.ok) << "no such pack is loaded";
}

/// A pack of two pictures and a layout, with the digests the baker writes, and the bytes that spoil each picture.
class PreparedPackTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        folder.addPicture("title", "bg.png", 64, 32);
        folder.addPicture("title", "ui/logo.png", 32, 32, 2);
        folder.addFile("title", "TitleScene.scene", "{}");
        auto entries = *folder.catalogue().pack("title");
        for (auto& entry : entries) {
            // Each file has its own digest, so the two pictures do not share pixels.
            entry.md5 = "digest of " + entry.name;
        }
        folder.catalogue().setPack("title", entries);
    }
    /// Spoils the pictures on disk: a load that reads them again fails.
    void spoilPictures() {
        // The listed lengths are kept, so the spoiling shows when the picture is read and not in
        // its size.
        folder.overwrite("title", "bg.png", std::string(AssetFolder::pngBytes(64, 32).size(), 'x'));
        folder.overwrite("title", "ui/logo.png", std::string(AssetFolder::pngBytes(32, 32).size(), 'x'));
    }
    // Holds both for a load after a finished preparation and for one asked for in the middle of
    // it. A picture has to be on the device as soon as the pack counts as loaded.
    void expectLoadedFromPreparation() {
        ASSERT_TRUE(assets().isPackLoaded("title"));
        for (const std::string name : {"bg", "ui/logo"}) {
            const auto picture = assets().getTexture(name);
            ASSERT_NE(picture, nullptr) << name;
            EXPECT_TRUE(picture->page()->isUploaded()) << name;
        }
        EXPECT_EQ(assets().getTexture("ui/logo")->width(), 16) << "with its own density";
        EXPECT_EQ(*assets().getFile("TitleScene.scene"), "{}");
    }
};

TEST_F(PreparedPackTest, APreparedPackIsFoundOnlyOnceLoadedAndItsPicturesAreNotReadAgain) {
    // With a scene on screen the uploads are bounded by frame, and the preparation has to get its
    // pictures to the device under that limit too.
    showAScene();
    assets().prepare("title");
    EXPECT_TRUE(assets().isBusy());
    // No promise is awaited here, so the end of the preparation is seen by the loader no longer
    // being busy.
    ASSERT_TRUE(harness().runUntil([&] { return !assets().isBusy(); }));
    EXPECT_FALSE(assets().isPackLoaded("title"));
    // Preparing is not loading: the pack is neither loaded nor on its way, and its assets stay out
    // of reach until someone asks for the pack.
    EXPECT_FALSE(assets().isLoading("title"));
    EXPECT_EQ(assets().getTexture("bg", false), nullptr) << "nothing of a pack is found before its load";
    EXPECT_EQ(assets().bytesAwaitingDevice(), 0u) << "the pictures went to the device while preparing";

    // The files are useless from here on, so the load can succeed only with the pictures that the
    // preparation read.
    spoilPictures();
    load("title");
    expectLoadedFromPreparation();
    // Once loaded, the pack is an ordinary one: released, it is read afresh and found spoilt.
    assets().releasePack("title");
    // The prepared pictures were used up by the load and let go of by the release. This second
    // load has nothing but the spoilt files.
    Outcome& again = watcher();
    again.await(assets().loadPack("title"), *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return again.settledOnFrame.has_value(); }));
    EXPECT_FALSE(again.ok);
}

TEST_F(PreparedPackTest, ALoadAskedForWhileThePicturesAreOnTheirWayWaitsForThem) {
    assets().prepare("title");
    Outcome& outcome = watcher();
    // No frame has run since prepare, so the pictures are still on their way. From here on the
    // pack counts as loading, which a preparation alone does not bring about.
    const auto promise = assets().loadPack("title");
    EXPECT_TRUE(promise.sameAs(assets().loadPack("title"))) << "a repeated request shares the load";
    EXPECT_TRUE(assets().isLoading("title"));
    outcome.await(promise, *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return outcome.settledOnFrame.has_value(); }));
    ASSERT_TRUE(outcome.ok) << outcome.error;
    expectLoadedFromPreparation();
}

TEST_F(PreparedPackTest, APictureThatCannotBeReadFailsTheLoadThatWaitedForIt) {
    // Spoilt before the preparation, which is thus the first to meet the broken file. It has no
    // caller to tell, so the failure has to reach the load that waits for it and name the file
    // there.
    folder.overwrite("title", "ui/logo.png", std::string(AssetFolder::pngBytes(32, 32).size(), 'x'));
    assets().prepare("title");
    Outcome& outcome = watcher();
    outcome.await(assets().loadPack("title"), *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return outcome.settledOnFrame.has_value(); }));
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("assets/title/ui/logo.png"), std::string::npos) << outcome.error;
    EXPECT_FALSE(assets().isPackLoaded("title"));
}

TEST_F(PreparedPackTest, AReleaseLetsGoOfWhatAPreparationHolds) {
    assets().prepare("title");
    ASSERT_TRUE(harness().runUntil([&] { return !assets().isBusy(); }));
    // The pack was prepared but never loaded. Releasing it must still drop the prepared pictures,
    // otherwise the load below would succeed with them in spite of the spoilt files.
    assets().releasePack("title");
    spoilPictures();
    Outcome& outcome = watcher();
    outcome.await(assets().loadPack("title"), *harness().runtime);
    ASSERT_TRUE(harness().runUntil([&] { return outcome.settledOnFrame.has_value(); }));
    EXPECT_FALSE(outcome.ok) << "read afresh, and found spoilt";
}

TEST_F(AssetTest, MissingRequiredAssetsAreReported) {
    load("common");
    std::vector<std::string> missing;
    Outcome& owner = watcher();
    assets().signalMissing.connect(owner, [&](const std::string& name) { missing.push_back(name); });
    assets().getTexture("ui/nothing");
    assets().getTexture("ui/optional", false);
    // Just the required picture is reported. Asking with false also gives null for a missing one,
    // but leaves the signal alone.
    EXPECT_EQ(missing, std::vector<std::string>{"ui/nothing"});
}

TEST_F(AssetTest, RequiredPacksAreACopy) {
    folder.catalogue().setRequiredPacks("TitleScene", {"front_scene", "common", "loading_scene"});
    auto first = assets().requiredPacks("TitleScene");
    // Erasing from the returned list must leave the loader's own list whole, which the count of 3
    // confirms. A scene that has no entry gets an empty list, not an error.
    first.erase(first.begin());
    EXPECT_EQ(assets().requiredPacks("TitleScene").size(), 3u);
    EXPECT_TRUE(assets().requiredPacks("NPCInteractionScene").empty());
}

TEST_F(AssetTest, JsonFilesAreReadWhenThePackLoads) {
    load("common");
    EXPECT_EQ(assets().getJson("tables/tips.json")["version"].integer(), 1);
    // A missing document comes back as an absent value, which the caller can test without an error
    // to handle.
    EXPECT_TRUE(assets().getJson("tables/none.json", false).isAbsent());
}

TEST_F(AssetTest, JsonDocumentsAreReadOnLoadOrWhenFirstAskedFor) {
    folder.addFile("maps", "world/full.json", R"({"layers": [1, 2]})");
    // This text breaks off after the colon and cannot be parsed. It lies under the prefix that is
    // read on load, yet the pack still loads; the problem is told when the document is asked for.
    folder.addFile("maps", "world/broken.json", R"({"layers": )");
    folder.addFile("maps", "notes/plain.json", R"({"version": 3})");
    // Set before the load, since it chooses the documents that are parsed with the pack. The notes
    // lie outside the prefix and wait until someone asks.
    assets().readDocumentsOnLoad("maps", {"world/"});
    load("maps");
    std::vector<std::string> missing;
    Outcome& owner = watcher();
    // Connected after the load, so the list holds just what the requests below report.
    assets().signalMissing.connect(owner, [&](const std::string& name) { missing.push_back(name); });
    EXPECT_EQ(assets().getJson("world/full.json")["layers"].size(), 2u);
    EXPECT_EQ(assets().getJson("world/full.json")["layers"].size(), 2u) << "asked again, read again from its text";
    EXPECT_EQ(assets().getJson("notes/plain.json")["version"].integer(), 3) << "read when asked for";
    EXPECT_EQ(*assets().getFile("notes/plain.json"), R"({"version": 3})") << "its text stays";
    EXPECT_TRUE(missing.empty());
    for (const char* broken : {"world/broken.json", "notes/none.json"}) {
        EXPECT_TRUE(assets().getJson(broken).isAbsent()) << broken;
    }
    // A document that cannot be parsed and one that does not exist look alike to the caller: an
    // absent value and a report with the name asked for.
    EXPECT_EQ(missing, (std::vector<std::string>{"world/broken.json", "notes/none.json"}));
}

TEST_F(AssetTest, FontsLoad) {
    load("loading_scene");
    // Fonts are asked for without their extension, as pictures are.
    EXPECT_NE(assets().getFont("fonts/roboto"), nullptr);
}

} // namespace
} // namespace brazemire::engine
