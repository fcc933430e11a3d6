#include "brazemire/scenes/splash_scene/SplashScene.h"

#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

namespace {
constexpr const char* kLoadingAnimation = "ingredient";
} // namespace

void SplashScene::onStart() {
    if (!_nextScene) {
        return;
    }
    callWithDelay(kShowSeconds, [this] { switchToNextScene(); });
    // The next screen's pictures are decoded and on the device while the splash shows, so that its switch
    // has little left to read once its wait is over.
    if (engine::Entity* own = entityPointer()) {
        if (auto assets = engine::getRootComponent<engine::AssetLoader>(*own)) {
            for (const std::string& pack : _nextScenePacks) {
                assets->prepare(pack);
            }
        }
    }
}

void SplashScene::switchToNextScene() {
    if (auto manager = sceneManager()) {
        manager->switchScene(_nextScene(), std::make_shared<engine::FadeTransition>(kFadeSeconds),
                             std::make_shared<LoadingScene>(kLoadingAnimation), _nextScenePacks);
    }
}

} // namespace brazemire
