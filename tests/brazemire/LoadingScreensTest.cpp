/*
 * Drives the loading overlay and the loading scene through simulated frames and checks what they
 * show: the dimming, the message, the fades and blinking, the report of a failed switch, the
 * choice of tips and the named animation. Each test fills its packs, puts the framework on the
 * run's root, preloads packs, hands a scene to the scene manager, steps time and then looks the
 * layout's objects up by name. The scene manager can be fetched only once the framework is on the
 * root. The stepped seconds add up within a test, so changing one step moves all the expectations
 * after it.
 */
#include "animated_sprite/AnimatedSprite.h"
#include "animated_sprite/AnimatedSpriteObject.h"
#include "animated_sprite/AnimatedSpritePlayer.h"
#include "brazemire/ProductInfo.h"
#include "brazemire/StartupFixture.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/records/RecordsFixture.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/EditorClassRegistry.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/Random.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/engine/Engine.h"
#include "gantrel/scenes/SceneManager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brazemire {
namespace {

/// The game's first packs loaded and the framework on the root with the game's layout classes, with nothing
/// shown yet.
struct Screens {
    explicit Screens(platform::PixelSize canvas = {1025, 771}) : run(startup.packs, canvas) {
        gantrel::Engine::addTo(run.root(), "Brazemire");
        Brazemire::registerEditorClasses(run.runtime().layouts().classes());
        manager = run.root().getComponent<gantrel::SceneManager>();
        run.preload({"bootstrap", "loading_scene"});
    }
    // Null when the stack is empty or the top scene has no layout among its children, so callers
    // assert the result before using it.
    std::shared_ptr<engine::SceneLayout> topLayout() {
        auto top = run.director().topScene();
        return top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    }

    // Members are built in the order they are declared, and `run` is constructed from
    // `startup.packs`, so this one has to stay first.
    testing::StartupPacks startup;
    brazemire::testing::SteppedRun run;
    std::shared_ptr<gantrel::SceneManager> manager;
};

TEST(LoadingOverlay, DimsTheWholeVisibleAreaAndBlinksItsMessage) {
    // The canvases have width-to-height ratios of about 1.04 and 1.78, on either side of the 1.33
    // of the default 1025 by 771, so a fill sized for one shape alone could leave a bare strip on
    // another.
    for (platform::PixelSize canvas : {platform::PixelSize{800, 771}, platform::PixelSize{1920, 1080}}) {
        Screens screens(canvas);
        ASSERT_TRUE(screens.manager->pushScene(std::make_shared<LoadingOverlay>("Connecting...")));
        // The extra tenth of a second puts the check past the end of the dimming; in the middle of
        // the fade the alpha could not match kDimAlpha to within 1e-9.
        screens.run.runFor(LoadingOverlay::kDimSeconds + 0.1);
        auto layout = screens.topLayout();
        ASSERT_TRUE(layout);
        engine::Entity* overlayEntity = layout->entityPointer();
        ASSERT_FALSE(overlayEntity->children().empty());
        auto dimmer = overlayEntity->children().front()->getComponent<FadedBackground>();
        ASSERT_TRUE(dimmer && dimmer->backgroundSprite()) << "the dimming lies beneath the layout's own objects";
        EXPECT_NEAR(dimmer->alpha.get(), LoadingOverlay::kDimAlpha, 1e-9);
        const auto& fill = *dimmer->backgroundSprite();
        // The fill's own corners are carried into view coordinates, where the canvas runs from (0,
        // 0) to its width and height. The checks are inequalities: a fill that overshoots passes,
        // while on the 800 by 771 canvas a right edge at 799 fails.
        const engine::Point topLeft = fill.viewTransform().apply({0, 0});
        const engine::Point bottomRight = fill.viewTransform().apply({fill.naturalWidth(), fill.naturalHeight()});
        const std::string shape = std::to_string(canvas.width) + "x" + std::to_string(canvas.height);
        EXPECT_LE(topLeft.x, 0) << shape;
        EXPECT_LE(topLeft.y, 0) << shape;
        EXPECT_GE(bottomRight.x, canvas.width) << shape;
        EXPECT_GE(bottomRight.y, canvas.height) << shape;

        auto message = layout->find<engine::TextSprite>("message_label");
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text(), "Connecting...");
        screens.run.runFor(0.5);
        EXPECT_LT(message->alpha.get(), 1) << "the message blinks";
    }
}

TEST(LoadingScene, FadesInItsAnimationAndMessageAndBlinksItsLabelOnlyAfterAWhile) {
    Screens screens;
    ASSERT_TRUE(screens.manager->pushScene(std::make_shared<LoadingScene>("ingredient")));
    screens.run.frames(3);
    auto layout = screens.topLayout();
    ASSERT_TRUE(layout);
    auto animated = layout->findEntity("animated_sprite");
    auto label = layout->find<engine::TextSprite>("loading_label");
    auto message = layout->find<engine::TextSprite>("message_label");
    ASSERT_TRUE(animated && label && message);
    EXPECT_FALSE(animated->sprite()->isVisible());
    EXPECT_LT(message->alpha.get(), 0.2);
    // Read while the sprite is still hidden, as the baseline for the later check that the
    // animation has moved left of its placed point.
    const double placedX = animated->sprite()->x.get();

    screens.run.runFor(0.3);
    EXPECT_TRUE(animated->sprite()->isVisible());
    EXPECT_LT(animated->sprite()->x.get(), placedX) << "the animation is centred on its placed point";
    // About 1.2 seconds have now passed since the push. The exact comparisons with 1 need the
    // fades to have finished and the label's blinking not to have begun; half a second later, at
    // about 1.7, the label must already be below 1.
    screens.run.runFor(0.9);
    EXPECT_EQ(label->alpha.get(), 1) << "a short loading screen shows a steady label";
    EXPECT_EQ(message->alpha.get(), 1);
    EXPECT_EQ(animated->sprite()->alpha.get(), 1);
    screens.run.runFor(0.5);
    EXPECT_LT(label->alpha.get(), 1);
}

TEST(LoadingScene, AFailedSwitchNamesTheFileOnTheLoadingScreen) {
    // The packs are changed before a run is built on them. Screens leaves no room for that, since
    // it builds both in one go.
    testing::StartupPacks packs;
    // The pack lists a file that is given no contents here, and Nowhere requires that pack, so the
    // switch cannot complete its loading.
    packs.packs.listFile("broken", "tables/recipes.json");
    packs.packs.catalogue().setRequiredPacks("Nowhere", {"broken"});
    brazemire::testing::SteppedRun run(packs.packs);
    gantrel::Engine::addTo(run.root(), "Brazemire");
    run.preload({"loading_scene"});
    auto manager = run.root().getComponent<gantrel::SceneManager>();
    auto loading = std::make_shared<LoadingScene>();

    class Nowhere final : public gantrel::SceneComponent {
    public:
        // The same name as the key given to setRequiredPacks above, which ties this scene to the
        // broken pack.
        std::string className() const override { return "Nowhere"; }
    };
    manager->switchScene(std::make_shared<Nowhere>(), nullptr, loading);
    run.runFor(3);
    // The loading scene must still be alone on the stack: the target was never shown, and the
    // failure did not take the loading scene away.
    EXPECT_EQ(testing::stackOf(run.director()), std::vector<std::string>{"LoadingScene"});
    auto layout = run.director().topScene()->getComponentFromChildren<engine::SceneLayout>();
    ASSERT_TRUE(layout);
    auto message = layout->find<engine::TextSprite>("message_label");
    ASSERT_TRUE(message);
    EXPECT_NE(message->text().find("tables/recipes.json"), std::string::npos) << message->text();
    EXPECT_FALSE(layout->find<engine::TextSprite>("loading_label")->isVisible());
}

TEST(LoadingScene, ShowsOneOfTheGlobalTipsOnceTheTablesAreBuiltAndTheWebsiteLineUntilThen) {
    testing::StartupPacks startup;
    // The tips checked below come from the table put into `files` later, not from this empty
    // object.
    startup.packs.addFile("a_jsons", "tips.json", "{}");
    brazemire::testing::SteppedRun run(startup.packs);
    gantrel::Engine::addTo(run.root(), "Brazemire");
    Brazemire::registerEditorClasses(run.runtime().layouts().classes());
    run.preload({"bootstrap", "loading_scene", "a_jsons"});
    auto manager = run.root().getComponent<gantrel::SceneManager>();
    // Pushes a new loading scene on top of the earlier ones and reads the message of the topmost.
    // It uses EXPECT because a gtest ASSERT cannot return from a lambda that gives a value; a
    // missing label yields a readable placeholder that fails the caller's comparison.
    const auto shownMessage = [&](bool cannedTexts) {
        EXPECT_TRUE(manager->pushScene(std::make_shared<LoadingScene>(std::nullopt, cannedTexts)));
        run.frames(3);
        auto layout = run.director().topScene()->getComponentFromChildren<engine::SceneLayout>();
        auto message = layout ? layout->find<engine::TextSprite>("message_label") : nullptr;
        return message ? message->text() : std::string("(no message)");
    };
    // Has to run before the records manager joins the root, while there are no tips to choose
    // from.
    EXPECT_EQ(shownMessage(false), "Check out our website " + std::string(ProductInfo::kWebsiteAddress));

    auto files = std::make_shared<MemoryTableFiles>();
    // Just one tip is global, so the expected text does not depend on the random seed.
    testing::putTable(*files, "tips", R"({"g1": {"location": "global", "tip": "Shop before you travel."},
                                          "p1": {"location": "paris", "tip": "Paris loves bread."}})");
    engine::Random random(3);
    auto records = std::make_shared<RecordsManager>(
        RecordsManager::Sources{std::make_shared<testing::NoStoredTables>(), nullptr, random, {}});
    run.root().addComponent(records);
    bool built = false;
    records->loadAllRecords(files, [&built] { built = true; });
    // Steps at most 30 simulated seconds, one at a time, and stops as soon as the callback has set
    // the flag.
    for (int second = 0; second < 30 && !built; ++second) {
        run.runFor(1);
    }
    ASSERT_TRUE(built);
    EXPECT_EQ(shownMessage(false), "Shop before you travel.") << "only a tip of the whole world, not of a town";
    // Canned texts are asked for although the tips are built by now. Which line comes up is not
    // fixed, so the check is for membership in the list.
    const std::string canned = shownMessage(true);
    EXPECT_NE(std::find(LoadingScene::kCannedTexts.begin(), LoadingScene::kCannedTexts.end(), canned),
              LoadingScene::kCannedTexts.end())
        << canned;
}

TEST(LoadingScene, LoopsItsNamedAnimationAtThatAnimationsOffset) {
    // The two animations differ in frame order and in xOffset, -11 against 0, so the offset alone
    // tells which one is playing. At 0.5 frames per second a frame lasts two seconds, and the half
    // second run below stays within the first.
    constexpr const char* kFlipbook = R"({"textureArray": ["dot_1", "dot_2"], "animations": {
        "ingredient": {"frameArray": [0, 1], "fps": 0.5, "xOffset": -11, "yOffset": 0},
        "world": {"frameArray": [1, 0], "fps": 0.5, "xOffset": 0, "yOffset": 0}}})";
    // The layout starts with "world", so "ingredient" can only come from the name given to the
    // scene.
    constexpr const char* kLayout = R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "ui",
        "objects": [{"name": "animated_sprite", "type": "empty", "x": 512, "y": 318,
                     "class": "animated_sprite.AnimatedSpriteObject",
                     "properties": {"directory": "ui/loading_animations", "startingAnimation": "world"}}]}]})";
    brazemire::testing::TestPacks packs;
    packs.addFile("loading", "ui/loading_animations/loading_animations.json", kFlipbook);
    packs.addPicture("loading", "ui/loading_animations/dot_1.png", 10, 10);
    packs.addPicture("loading", "ui/loading_animations/dot_2.png", 20, 10);
    packs.addFile("loading", "LoadingScene.scene", kLayout);
    packs.catalogue().setRequiredPacks("LoadingScene", {"loading"});
    brazemire::testing::SteppedRun run(packs);
    // Registers by hand the one class this layout names; it must be known before the push builds
    // the layout.
    run.runtime().layouts().classes().add<animated_sprite::AnimatedSpriteObject>(
        animated_sprite::AnimatedSpriteObject::kClassPath);
    gantrel::Engine::addTo(run.root(), "Brazemire");
    run.preload({"loading"});

    ASSERT_TRUE(
        run.root().getComponent<gantrel::SceneManager>()->pushScene(std::make_shared<LoadingScene>("ingredient")));
    run.runFor(0.5);
    auto layout = run.director().topScene()->getComponentFromChildren<engine::SceneLayout>();
    ASSERT_TRUE(layout);
    // The cast gives null for any other kind of sprite, which the next assertion catches.
    auto* flipbook = dynamic_cast<animated_sprite::AnimatedSprite*>(layout->findEntity("animated_sprite")->sprite());
    ASSERT_TRUE(flipbook && flipbook->player());
    EXPECT_EQ(flipbook->player()->loopingName(), "ingredient");
    EXPECT_EQ(flipbook->offsetSprite()->x.get(), -11) << "the animation is drawn where its file places it";
}

} // namespace
} // namespace brazemire
