#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {

/// The first screen of the game: the maker's name for a few seconds, then on to the title.
class SplashScene final : public gantrel::SceneComponent {
public:
    /// Makes the screen that follows the splash.
    using NextScene = std::function<std::shared_ptr<gantrel::SceneComponent>()>;

    static constexpr double kShowSeconds = 3;
    static constexpr double kFadeSeconds = 0.7;

    /// Without a next screen the splash stays.
    explicit SplashScene(NextScene nextScene = {}, std::vector<std::string> nextScenePacks = {})
        : _nextScene(std::move(nextScene)), _nextScenePacks(std::move(nextScenePacks)) {}

    std::string className() const override { return "SplashScene"; }

private:
    void onStart() override;
    void switchToNextScene();

    NextScene _nextScene;
    std::vector<std::string> _nextScenePacks;
};

} // namespace brazemire
