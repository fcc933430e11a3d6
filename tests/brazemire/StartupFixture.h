#pragma once

#include "brazemire/Brazemire.h"
#include "engine/Json.h"
#include "engine/SceneDirector.h"
#include "gantrel/scenes/EzScene.h"
#include "support/SteppedRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::testing {

/// The start-up packs as the game ships them: the real layouts of the loading screens and the splash, the
/// game's font, the debug configuration, and the loading screen's backdrop and flipbook (its real description
/// over plain pictures of the baked sizes, so that the layout finds every picture it names).
class StartupPacks {
public:
    StartupPacks() {
        const std::filesystem::path content = BRAZEMIRE_CONTENT_DIR;
        packs.addFile("bootstrap", "debug_config.json", R"({"enableDebugOverlay": false})");
        packs.copyFile("loading_scene", "fonts/roboto.ttf", brazemire::testing::kRobotoFile);
        for (const char* layout : {"LoadingScene", "LoadingOverlay"}) {
            packs.copyFile("loading_scene", std::string(layout) + ".scene",
                           content / "packs" / "loading_scene" / (std::string(layout) + ".scene"));
            packs.catalogue().setRequiredPacks(layout, {"loading_scene"});
        }
        addLoadingPictures(content / "packs" / "loading_scene");
        packs.copyFile("splash_scene", "SplashScene.scene", content / "packs" / "splash_scene" / "SplashScene.scene");
        packs.catalogue().setRequiredPacks("SplashScene", {"splash_scene", "common"});
        packs.addEmptyPack("common");
    }

    brazemire::testing::TestPacks packs;

private:
    static constexpr int kBackdropWidth = 1800;
    static constexpr int kBackdropHeight = 830;
    static constexpr int kFrameWidth = 240;
    static constexpr int kFrameHeight = 190;
    static constexpr const char* kFlipbook = "ui/loading_animations/loading_animations.json";

    void addLoadingPictures(const std::filesystem::path& pack) {
        packs.addPicture("loading_scene", "bg/loading_screen_bg.png", kBackdropWidth, kBackdropHeight);
        packs.copyFile("loading_scene", kFlipbook, pack / kFlipbook);
        std::ifstream description(pack / kFlipbook);
        const std::string text((std::istreambuf_iterator<char>(description)), std::istreambuf_iterator<char>());
        auto flipbook = engine::Json::parse(text, kFlipbook);
        ASSERT_TRUE(flipbook.ok()) << flipbook.error();
        for (const engine::Json& frame : flipbook.value()["textureArray"].elements()) {
            packs.addPicture("loading_scene", "ui/loading_animations/" + frame.text() + ".png", kFrameWidth,
                             kFrameHeight);
        }
    }
};

/// The layout names of the stack, bottom first.
inline std::vector<std::string> stackOf(engine::SceneDirector& director) {
    std::vector<std::string> names;
    for (const auto& scene : director.scenes()) {
        auto shown = scene->getComponent<gantrel::EzScene>();
        names.push_back(shown ? shown->sceneName() : "?");
    }
    return names;
}

} // namespace brazemire::testing
