#include "brazemire/scenes/splash_scene/SplashScene.h"

#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "engine/FadeTransition.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

namespace {
constexpr const char* kLoadingAnimation = "ingredient";
} // namespace

void SplashScene::onStart() {
    if (_nextScene) {
        callWithDelay(kShowSeconds, [this] { switchToNextScene(); });
    }
}

void SplashScene::switchToNextScene() {
    if (auto manager = sceneManager()) {
        manager->switchScene(_nextScene(), std::make_shared<engine::FadeTransition>(kFadeSeconds),
                             std::make_shared<LoadingScene>(kLoadingAnimation), _nextScenePacks);
    }
}

} // namespace brazemire
