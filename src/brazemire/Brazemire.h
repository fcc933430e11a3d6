#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class AssetPack;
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

    /// The app-wide services after the framework's own, in the order the start-up relies on: each starts
    /// after the ones before it, and later services may look up earlier ones.
    static std::vector<std::shared_ptr<engine::Component>> makeRootServices();

protected:
    void onStart() override;

private:
    void toCallAfterLoadingBootstrap();
    void toCallAfterLoadingLoadingScene();
    void switchToSplash();
    void showStartupFailure(const std::string& message);
    void loadStartupPack(const std::string& name, void (Brazemire::*next)());
};

} // namespace brazemire
