#pragma once

#include "brazemire/Brazemire.h"
#include "engine/SceneDirector.h"
#include "gantrel/scenes/EzScene.h"
#include "support/SteppedRun.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::testing {

/// The start-up packs as the game ships them: the real layouts of the loading screens and the splash, the
/// game's font and the debug configuration.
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
        packs.copyFile("splash_scene", "SplashScene.scene", content / "packs" / "splash_scene" / "SplashScene.scene");
        packs.catalogue().setRequiredPacks("SplashScene", {"splash_scene", "common"});
        packs.addEmptyPack("common");
    }

    brazemire::testing::TestPacks packs;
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
