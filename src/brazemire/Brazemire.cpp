#include "brazemire/Brazemire.h"

#include "brazemire/ProductInfo.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/debug/ErrorCatcher.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "brazemire/scenes/splash_scene/SplashScene.h"
#include "engine/AssetLoader.h"
#include "engine/AssetPack.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/display/StageManager.h"
#include "gantrel/engine/Engine.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

namespace {

constexpr const char* kBootstrapPack = "bootstrap";
constexpr const char* kLoadingScenePack = "loading_scene";
constexpr const char* kSplashAnimation = "ingredient";

} // namespace

std::vector<std::shared_ptr<engine::Component>> Brazemire::makeRootServices() {
    return {
        std::make_shared<DebugConfig>(),           std::make_shared<GlobalConfig>(),
        std::make_shared<gantrel::DebugOverlay>(), std::make_shared<ErrorCatcher>(),
        std::make_shared<gantrel::StageManager>(),
    };
}

void Brazemire::onStart() {
    engine::Entity* root = entityPointer();
    if (root == nullptr) {
        return;
    }
    gantrel::Engine::addTo(*root, std::string(ProductInfo::kName));
    for (const auto& service : makeRootServices()) {
        root->addComponent(service);
    }
    if (auto manager = root->getComponent<gantrel::SceneManager>()) {
        manager->setDefaultLoadingScreen([] { return std::make_shared<LoadingScene>(); });
        manager->setDefaultLoadingOverlay([] { return std::make_shared<LoadingOverlay>(); });
    }
    loadStartupPack(kBootstrapPack, &Brazemire::toCallAfterLoadingBootstrap);
}

void Brazemire::toCallAfterLoadingBootstrap() {
    loadStartupPack(kLoadingScenePack, &Brazemire::toCallAfterLoadingLoadingScene);
}

void Brazemire::toCallAfterLoadingLoadingScene() {
    engine::Entity* root = entityPointer();
    auto debug = root != nullptr ? root->getComponent<DebugConfig>() : nullptr;
    auto assets = root != nullptr ? root->getComponent<engine::AssetLoader>() : nullptr;
    if (debug && assets) {
        debug->setup(PackTableFiles(*assets));
    }
    std::weak_ptr<engine::Component> self = weak_from_this();
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            if (auto game = std::static_pointer_cast<Brazemire>(self.lock()); game && !game->isDisposed()) {
                game->switchToSplash();
            }
        },
        kFirstSwitchDelaySeconds);
}

void Brazemire::switchToSplash() {
    engine::Entity* root = entityPointer();
    auto manager = root != nullptr ? root->getComponent<gantrel::SceneManager>() : nullptr;
    if (!manager) {
        return;
    }
    manager->switchScene(std::make_shared<SplashScene>(), std::make_shared<engine::FadeTransition>(kSplashFadeSeconds),
                         std::make_shared<LoadingScene>(kSplashAnimation),
                         {"splash_scene", kLoadingScenePack, "common"});
}

void Brazemire::loadStartupPack(const std::string& name, void (Brazemire::*next)()) {
    engine::Entity* root = entityPointer();
    auto assets = root != nullptr ? root->getComponent<engine::AssetLoader>() : nullptr;
    if (!assets) {
        showStartupFailure("The game's files cannot be read: the run has no asset store.");
        return;
    }
    assets->loadPack(name).then(*this, [this, name, next](const auto& outcome) {
        if (!outcome.ok()) {
            showStartupFailure("The start-up pack \"" + name + "\" could not be loaded: " + outcome.error());
            return;
        }
        (this->*next)();
    });
}

void Brazemire::showStartupFailure(const std::string& message) {
    engine::Entity* root = entityPointer();
    if (auto services = root != nullptr ? root->getComponent<engine::RuntimeServices>() : nullptr) {
        services->reportProblem(message);
    }
}

} // namespace brazemire
