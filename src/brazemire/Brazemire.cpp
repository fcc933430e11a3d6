/*
 * Brings the game from an empty root to the splash scene. onStart sets up the root in one go, then
 * starts a chain that runs through callbacks: the bootstrap pack, the loading scene's pack, the
 * debug switches, and after a delay the switch to the splash. loadStartupPack carries the chain by
 * calling the member function it was given once a pack has loaded; a pack that fails ends the
 * chain with a report to the run. The steps share no flags of their own: they find their parts on
 * the root each time and skip work whose part is absent, except that a missing asset loader counts
 * as a failed start.
 */
#include "brazemire/Brazemire.h"

#include "animated_sprite/AnimatedSpriteObject.h"
#include "brazemire/ProductInfo.h"
#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/backend/BackendHost.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/ids/IngredientType.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/debug/ErrorCatcher.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/RatingsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/TimestampManager.h"
#include "brazemire/managers/external/PurchaseManagerAndroid.h"
#include "brazemire/managers/external/VireloManager.h"
#include "brazemire/scenes/judge_reaction_scene/creator_objects/ui/JudgeReactionContainer.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnimatedChefSelectionButton.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnnouncerActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActor.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/loading_scene/LoadingScene.h"
#include "brazemire/scenes/marketplace_scene/ui/SackSelectionButton.h"
#include "brazemire/scenes/recipe_invention_scene/InventionChefSelectionButton.h"
#include "brazemire/scenes/recipe_invention_scene/InventionIngredientIcon.h"
#include "brazemire/scenes/recipe_invention_scene/PickedIngredientIcon.h"
#include "brazemire/scenes/recipe_library_scene/ui/RecipeIcon.h"
#include "brazemire/scenes/recipe_selection/RecipeSelectionContainer.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/ChefSelectionButton.h"
#include "brazemire/scenes/recipe_selection/creator_objects/ui/RecipeCardUI.h"
#include "brazemire/scenes/splash_scene/SplashScene.h"
#include "brazemire/tools/JsonConditionalParser.h"
#include "brazemire/ui/ingredient/IngredientIcon.h"
#include "brazemire/ui/recipe_buttons/ForgetRecipeButton.h"
#include "brazemire/ui/recipe_buttons/UpgradeRecipeButton.h"
#include "brazemire/ui/tooltip/BreakdownTooltip.h"
#include "engine/AssetLoader.h"
#include "engine/AssetPack.h"
#include "engine/EditorClassRegistry.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/LayoutBuilder.h"
#include "engine/RuntimeServices.h"
#include "engine/SoundMixer.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/display/StageManager.h"
#include "gantrel/engine/Engine.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/ui/creator/DropDownSelectionCO.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "pallimo/ui/DropDownSelectionCO.h"
#include "spine_adapter/SpineMovieObject.h"

namespace brazemire {

namespace {

// The first two are loaded strictly in this order and are also the ones prepareStartupPacks has
// decoded ahead. The common pack is only requested early, without waiting for its outcome.
constexpr const char* kBootstrapPack = "bootstrap";
constexpr const char* kLoadingScenePack = "loading_scene";
constexpr const char* kCommonPack = "common";
// Handed to the loading screen of the splash switch alone; the default loading screen set in
// onStart is made without it.
constexpr const char* kSplashAnimation = "ingredient";

/// The ingredient types' shown names in the ingredient table's order, for the type filters; none before the
/// tables are built.
std::vector<std::string> ingredientTypeNames(const engine::Entity& list) {
    // The records manager lives on the root, the list's furthest ancestor.
    auto records = list.getComponentFromParents<RecordsManager>();
    // Both the manager and its records may still be null here; the list then stays empty instead
    // of failing.
    auto ingredients = records ? records->getIngredientRecords() : nullptr;
    std::vector<std::string> names;
    if (ingredients) {
        for (const std::string& type : ingredients->getIngredientTypes()) {
            names.push_back(IngredientType::convertToName(type));
        }
    }
    return names;
}

} // namespace

// Only builds the list; onStart puts the entries on the root afterwards. Lookups on `root` in here
// therefore see what was there before the call, never a service from this same list. A root that
// already has a DebugConfig and the run's services gets 13 entries, with SaveManager as the
// seventh.
std::vector<std::shared_ptr<engine::Component>> Brazemire::makeRootServices(engine::Entity& root) const {
    std::vector<std::shared_ptr<engine::Component>> services;
    // The launch may have put the run's debug switches on the root already, with a developer's overrides.
    if (!root.getComponent<DebugConfig>()) {
        // Goes first so that the services after it can find it. It is made only when none exists,
        // because a second one would lack the launch's overrides.
        services.push_back(std::make_shared<DebugConfig>());
    }
    services.push_back(std::make_shared<GlobalConfig>());
    services.push_back(std::make_shared<gantrel::DebugOverlay>());
    services.push_back(std::make_shared<gantrel::FontFetcher>());
    services.push_back(std::make_shared<BGMPlayer>());
    services.push_back(std::make_shared<JsonConditionalParser>());
    services.push_back(std::make_shared<TimestampManager>());
    // The save manager cannot be made without the run's settle queue, so on a root without run
    // services it is left out and code that looks it up must accept null.
    if (auto run = root.getComponent<engine::RuntimeServices>()) {
        services.push_back(std::make_shared<SaveManager>(
            SaveManager::Sources{_stores.store, _stores.protectedStore, run->settleQueue(), run->settleQueueAlive()}));
    }
    services.push_back(std::make_shared<GameOptions>());
    services.push_back(std::make_shared<VireloManager>());
    services.push_back(std::make_shared<RatingsManager>());
    services.push_back(std::make_shared<ErrorCatcher>());
    services.push_back(std::make_shared<gantrel::StageManager>());
    services.push_back(std::make_shared<PurchaseManagerAndroid>());
    return services;
}

// Static and given the loader directly, because the launch calls it before a Brazemire component
// exists. The names must match the packs that onStart and its follow-up load; a further start-up
// pack has to be added in both places.
void Brazemire::prepareStartupPacks(engine::AssetLoader& assets) {
    for (const char* pack : {kBootstrapPack, kLoadingScenePack}) {
        assets.prepare(pack);
    }
}

void Brazemire::registerEditorClasses(engine::EditorClassRegistry& classes) {
    classes.add<animated_sprite::AnimatedSpriteObject>(animated_sprite::AnimatedSpriteObject::kClassPath);
    classes.add<gantrel::DropDownSelectionCO>(gantrel::DropDownSelectionCO::kClassPath);
    // Needs a factory because its constructor takes the source of the type names. The function is
    // passed rather than a finished list, since the ingredient records need not exist yet when the
    // classes are registered.
    classes.add(pallimo::DropDownSelectionCO::kClassPath,
                [] { return std::make_shared<pallimo::DropDownSelectionCO>(ingredientTypeNames); });
    // The controls know only the pallimo::Tooltip base; this factory lets the game supply its own
    // kind.
    pallimo::creator::registerEditorControls(classes, [](double width) -> std::shared_ptr<pallimo::Tooltip> {
        return std::make_shared<BreakdownTooltip>(width);
    });
    classes.add<spine_adapter::SpineMovieObject>(spine_adapter::SpineMovieObject::kClassPath);
    classes.add<ChefActor>(ChefActor::kClassPath);
    classes.add<AnimatedChefSelectionButton>(AnimatedChefSelectionButton::kClassPath);
    classes.add<AnnouncerActor>(AnnouncerActor::kClassPath);
    classes.add<JudgeActor>(JudgeActor::kClassPath);
    classes.add<IngredientIcon>(IngredientIcon::kClassPath);
    classes.add<InventionIngredientIcon>(InventionIngredientIcon::kClassPath);
    classes.add<PickedIngredientIcon>(PickedIngredientIcon::kClassPath);
    classes.add<InventionChefSelectionButton>(InventionChefSelectionButton::kClassPath);
    classes.add<RecipeIcon>(RecipeIcon::kClassPath);
    classes.add<UpgradeRecipeButton>(UpgradeRecipeButton::kClassPath);
    classes.add<ForgetRecipeButton>(ForgetRecipeButton::kClassPath);
    classes.add<RecipeCardUI>(RecipeCardUI::kClassPath);
    classes.add<ChefSelectionButton>(ChefSelectionButton::kClassPath);
    classes.add<RecipeSelectionContainer>(RecipeSelectionContainer::kClassPath);
    classes.add<JudgeReactionContainer>(JudgeReactionContainer::kClassPath);
    classes.add<SackSelectionButton>(SackSelectionButton::kClassPath);
}

void Brazemire::onStart() {
    engine::Entity* root = entityPointer();
    if (root == nullptr) {
        // Nothing can be reported either, as failure messages go out through the root's run
        // services.
        return;
    }
    gantrel::Engine::addTo(*root, std::string(ProductInfo::kName));
    if (auto layouts = root->getComponent<engine::LayoutBuilder>()) {
        registerEditorClasses(layouts->classes());
    }
    // The order of the list is the order of adding, which later services rely on to find earlier
    // ones.
    for (const auto& service : makeRootServices(*root)) {
        root->addComponent(service);
    }
    if (auto assets = root->getComponent<engine::AssetLoader>()) {
        // Both sets of pack rules reach the loader before the first pack is requested at the end
        // of this method, so they are known by the time a listed pack loads.
        for (auto& [pack, prefixes] : AssetPacksManager::picturesOnFirstUse()) {
            assets->loadOnFirstUse(pack, std::move(prefixes));
        }
        for (auto& [pack, prefixes] : AssetPacksManager::documentsOnLoad()) {
            assets->readDocumentsOnLoad(pack, std::move(prefixes));
        }
    }
    const auto host = root->getComponent<BackendHost>();
    // Runs after the services are added, as the save manager is one of them. Only a game on a
    // separate server scopes its login by that server's address; with the embedded backend, or no
    // host, the scope is left alone.
    if (auto saves = root->getComponent<SaveManager>(); saves && host && !host->isEmbedded()) {
        saves->setLoginScope(host->baseAddress());
    }
    if (auto manager = root->getComponent<gantrel::SceneManager>()) {
        // Factories rather than objects, so every use gets a fresh scene or overlay.
        manager->setDefaultLoadingScreen([] { return std::make_shared<LoadingScene>(); });
        manager->setDefaultLoadingOverlay([] { return std::make_shared<LoadingOverlay>(); });
    }
    // From here on the start continues in callbacks, so it comes last: all the set-up above must
    // be done first.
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
        // The switches' tables are read through the asset loader, which is why this waits until
        // both start-up packs are in.
        debug->setup(PackTableFiles(*assets));
    }
    if (assets) {
        // The splash's shared pack is the largest of its list: read during the wait before the first switch,
        // it is in by the time the splash asks for it, which then waits only for its own small pack. A
        // failure here is the switch's to report, as it asks again.
        assets->loadPack(kCommonPack);
    }
    // The component may be gone when the delay ends, so the callback holds only a weak pointer.
    // Locking it keeps the component alive for the call, and isDisposed covers one that is still
    // referenced but already disposed.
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
    // Done before the switch, so that a muted game is already silent when the splash begins.
    applySavedMute();
    std::vector<std::string> titlePacks = AssetPacksManager::copyOf(AssetPacksManager::titleSceneToLoad);
    // Without a title screen the splash gets an empty pack list, so it is not asked to load packs
    // for a scene that will not follow.
    manager->switchScene(
        std::make_shared<SplashScene>(_titleScreen, _titleScreen ? titlePacks : std::vector<std::string>{}),
        std::make_shared<engine::FadeTransition>(kSplashFadeSeconds), std::make_shared<LoadingScene>(kSplashAnimation),
        {"splash_scene", kLoadingScenePack, kCommonPack});
}

void Brazemire::applySavedMute() {
    // The saved options have answered by now: their load settles a frame after the options start.
    engine::Entity* root = entityPointer();
    auto options = root != nullptr ? root->getComponent<GameOptions>() : nullptr;
    auto mixer = root != nullptr ? root->getComponent<engine::SoundMixer>() : nullptr;
    if (options && mixer) {
        // Sets one of two fixed levels, 0 when muted and 1 otherwise, replacing whatever master
        // volume was set before. If the options or the mixer are missing, the volume stays as it
        // is.
        mixer->setMasterVolume(options->isMuted ? kMutedVolume : kFullVolume);
    }
}

// Loads one pack and calls `next` on this component only if that succeeded. Without an asset
// loader it reports the failure at once and `next` is never called.
void Brazemire::loadStartupPack(const std::string& name, void (Brazemire::*next)()) {
    engine::Entity* root = entityPointer();
    auto assets = root != nullptr ? root->getComponent<engine::AssetLoader>() : nullptr;
    if (!assets) {
        showStartupFailure("The game's files cannot be read: the run has no asset store.");
        return;
    }
    // `name` is captured by copy: the callers pass a temporary string made from a constant, which
    // a reference would outlive when the pack finishes later.
    assets->loadPack(name).then(*this, [this, name, next](const auto& outcome) {
        if (!outcome.ok()) {
            showStartupFailure("The start-up pack \"" + name + "\" could not be loaded: " + outcome.error());
            return;
        }
        (this->*next)();
    });
}

// Does not stop anything by itself; the chain ends because the callers return without calling
// `next`. Without a root or run services the message is dropped.
void Brazemire::showStartupFailure(const std::string& message) {
    engine::Entity* root = entityPointer();
    if (auto services = root != nullptr ? root->getComponent<engine::RuntimeServices>() : nullptr) {
        services->reportFailureToStart(message);
    }
}

} // namespace brazemire
