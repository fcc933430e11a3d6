#pragma once

#include "engine/Component.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brazemire::engine {
class AssetLoader;
class AssetPack;
class EditorClassRegistry;
} // namespace brazemire::engine

namespace brazemire::platform {
class KeyValueStore;
class ProtectedStore;
} // namespace brazemire::platform

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

/// The game's main component on the root. Its start puts the app-wide services on the root, loads the
/// start-up packs one after the other, and a second later switches to the splash behind the first loading
/// screen.
class Brazemire final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 115;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr double kFirstSwitchDelaySeconds = 1;
    static constexpr double kSplashFadeSeconds = 0.7;
    static constexpr double kMutedVolume = 0;
    static constexpr double kFullVolume = 1;

    /// Where the game keeps its saves: the store outlives the run that plays on it. Credentials go to the
    /// protected store when there is one.
    struct Stores {
        platform::KeyValueStore& store;
        platform::ProtectedStore* protectedStore = nullptr;
    };

    /// Makes the title screen that the splash leads to; the game is built above this class, so it is handed in.
    using TitleScreen = std::function<std::shared_ptr<gantrel::SceneComponent>()>;

    /// Without a title screen the splash stays. `launchNotices` are what the launch told the player of the
    /// stores and the backend (a damaged save restored from its copy, a folder that cannot be used), for the
    /// first title to show.
    explicit Brazemire(Stores stores, TitleScreen titleScreen = {}, std::vector<std::string> launchNotices = {})
        : _stores(stores), _titleScreen(std::move(titleScreen)), _launchNotices(std::move(launchNotices)) {}

    /// The app-wide services after the framework's own, in the order the start-up relies on: each starts
    /// after the ones before it, and later services may look up earlier ones. `root` is the run's root,
    /// whose settle queue the save manager answers through.
    std::vector<std::shared_ptr<engine::Component>> makeRootServices(engine::Entity& root) const;

    /// Has the start-up packs' pictures decoded while the launch opens the saves; the packs still load one
    /// after the other, as the start asks for them.
    static void prepareStartupPacks(engine::AssetLoader& assets);

    /// The editor classes the game's layouts place.
    static void registerEditorClasses(engine::EditorClassRegistry& classes);

    /// A new title screen, the one the splash leads to; null when the launch handed in none. A game that ends
    /// goes back to it, and from it into the next game of the run.
    std::shared_ptr<gantrel::SceneComponent> makeTitleScreen() const { return _titleScreen ? _titleScreen() : nullptr; }

    /// The launch's notices that no title has shown yet; each is handed out once.
    std::vector<std::string> takeLaunchNotices() { return std::exchange(_launchNotices, {}); }

protected:
    void onStart() override;

private:
    void toCallAfterLoadingBootstrap();
    void toCallAfterLoadingLoadingScene();
    void switchToSplash();
    void showStartupFailure(const std::string& message);
    void loadStartupPack(const std::string& name, void (Brazemire::*next)());
    void applySavedMute();

    Stores _stores;
    TitleScreen _titleScreen;
    std::vector<std::string> _launchNotices;
};

} // namespace brazemire
