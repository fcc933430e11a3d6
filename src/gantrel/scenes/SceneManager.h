#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "gantrel/assets/Manifest.h"
#include "gantrel/scenes/SceneSwitchType.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
class Entity;
class SceneDirector;
class SceneTransition;
} // namespace brazemire::engine

namespace brazemire::gantrel {

class LoadingScreen;
class SceneComponent;

/// The one way the game changes screens. A switch replaces the whole stack behind a full loading screen; a
/// push puts a screen on top, behind a dimming overlay while its packs load. Either way the packs the screen
/// needs (its row of the scene table, or the caller's list) are loaded first, and the screen arrives on a
/// later frame than the one that asked for it.
///
/// Every request keeps its own state. A push made while another request is under way is refused, which is
/// what stops double taps; a flow that waits on its screen uses the waiting push instead. A switch drops any
/// push that has not arrived. Screens are closed by identity.
class SceneManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 99;
    engine::ComponentKind kind() const override { return kKind; }

    /// Lets the continuation make the new scene whenever the hook is ready (after tables are built, say).
    using BeforeLoadHook = std::function<void(std::function<void()> proceed)>;
    using LoadingScreenFactory = std::function<std::shared_ptr<LoadingScreen>()>;
    using OverlayFactory = std::function<std::shared_ptr<SceneComponent>()>;

    /// A switch keeps its loading screen up at least this long, so that it never merely flickers.
    static constexpr double kSwitchWaitWhenLoadedSeconds = 0.25;
    /// With packs to read the loading screen settles first, so its animation starts before the work does.
    static constexpr double kSwitchWaitWhenMissingSeconds = 1;
    /// Lets the dimming overlay of a push fade in a little before the packs are read.
    static constexpr double kPushOverlayWaitSeconds = 0.25;

    /// The loading screen of a switch that names none, and the overlay of a push that names none; the game
    /// hands them in.
    void setDefaultLoadingScreen(LoadingScreenFactory factory) { _defaultLoadingScreen = std::move(factory); }
    void setDefaultLoadingOverlay(OverlayFactory factory) { _defaultOverlay = std::move(factory); }

    /// Replaces the whole stack with the controller's screen. An empty pack list means the scene table's row;
    /// the manifest loads after the packs as a pack of its own name, and a file of it that cannot be read
    /// keeps nobody from the scene.
    void switchScene(std::shared_ptr<SceneComponent> controller,
                     std::shared_ptr<engine::SceneTransition> transition = nullptr,
                     std::shared_ptr<LoadingScreen> loadingScene = nullptr, std::vector<std::string> packs = {},
                     std::optional<Manifest> manifest = std::nullopt, BeforeLoadHook beforeLoad = {});
    /// Shows the controller's screen on top. Refused, answering false, while another request is under way.
    bool pushScene(std::shared_ptr<SceneComponent> controller,
                   std::shared_ptr<engine::SceneTransition> transition = nullptr,
                   std::shared_ptr<SceneComponent> loadingOverlay = nullptr, std::vector<std::string> packs = {},
                   BeforeLoadHook beforeLoad = {});
    /// Like pushScene, shown in the named layout instead of the controller's own.
    bool pushSceneWithSceneName(std::shared_ptr<SceneComponent> controller, const std::string& sceneName,
                                std::shared_ptr<engine::SceneTransition> transition = nullptr,
                                std::shared_ptr<SceneComponent> loadingOverlay = nullptr);
    /// Pushes as soon as no other request is under way: at once when the manager is free, else in the order
    /// asked. An empty layout name means the controller's own.
    void pushSceneWhenFree(std::shared_ptr<SceneComponent> controller,
                           std::shared_ptr<engine::SceneTransition> transition = nullptr,
                           std::shared_ptr<SceneComponent> loadingOverlay = nullptr,
                           std::vector<std::string> packs = {}, std::string sceneName = {});

    /// Pops the top screen, first releasing the named packs.
    void popFrontScene(std::shared_ptr<engine::SceneTransition> transition = nullptr,
                       const std::vector<std::string>& packsToRelease = {});
    /// Closes this controller's screen: pops it when it is on top, or drops its request when it has not
    /// arrived yet. A screen covered by others stays (closing it would close them too) and false comes back.
    bool closeScene(const SceneComponent& controller, std::shared_ptr<engine::SceneTransition> transition = nullptr);

    /// Whether the controller's screen is the top one.
    bool isTopScene(const SceneComponent& controller) const;
    /// The top scene's entity, or null.
    std::shared_ptr<engine::Entity> getTopScene() const;
    /// Whether a request is under way, so that a push would be refused.
    bool isBusy() const { return _push != nullptr || _switch != nullptr; }

    /// A push whose packs could not be loaded: its overlay is gone, and this says which screen and why.
    engine::Signal<SceneComponent&, const std::string&> signalPushFailed;

protected:
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    struct Request;
    using RequestPointer = std::shared_ptr<Request>;

    RequestPointer makeRequest(std::shared_ptr<SceneComponent> controller, std::string sceneName,
                               std::shared_ptr<engine::SceneTransition> transition, SceneSwitchType type,
                               std::vector<std::string> packs) const;
    bool pushIfFree(std::shared_ptr<SceneComponent> controller, std::string sceneName,
                    std::shared_ptr<engine::SceneTransition> transition, std::shared_ptr<SceneComponent> loadingOverlay,
                    std::vector<std::string> packs, BeforeLoadHook beforeLoad);
    bool startPush(RequestPointer request);
    std::shared_ptr<engine::Entity> showLoadingScene(const std::shared_ptr<SceneComponent>& loadingController,
                                                     bool push, bool opaque);
    bool checkIfAllAssetPacksAreLoaded(const Request& request) const;
    void loadAssociatedAssetPack(const RequestPointer& request);
    void onPacksLoaded(const RequestPointer& request);
    void onSuccess(const RequestPointer& request);
    void onError(const RequestPointer& request, const std::string& message);
    void loadSceneToLoad(const RequestPointer& request);
    void removeLoadingOverlay(const Request& request);
    void onArrived(const RequestPointer& request);
    bool hasVanished(const Request& request) const;
    void cancel(const RequestPointer& request);
    /// Lets go of a pack that an abandoned switch read in, unless the switch under way lists it.
    void releaseIfUnwanted(const std::string& pack);
    void finish(const RequestPointer& request);
    void pushNextWaiting();
    void later(std::function<void()> action, double seconds);

    engine::AssetLoader* assets() const;
    engine::SceneDirector* director() const;

    LoadingScreenFactory _defaultLoadingScreen;
    OverlayFactory _defaultOverlay;
    RequestPointer _switch;
    RequestPointer _push;
    std::deque<RequestPointer> _waiting;
};

} // namespace brazemire::gantrel
