#pragma once

#include "gantrel/scenes/LoadingScreen.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace brazemire {

/// The full screen shown while a switch loads the next scene: a looping animation, a blinking "loading"
/// label and one line for the player to read meanwhile, a tip of the game or one of a few built-in lines.
class LoadingScene final : public gantrel::LoadingScreen {
public:
    explicit LoadingScene(std::optional<std::string> animationToPlay = std::nullopt, bool useCannedTexts = false)
        : _animationToPlay(std::move(animationToPlay)), _useCannedTexts(useCannedTexts) {}

    std::string className() const override { return "LoadingScene"; }

    /// One of the built-in lines, each as likely as the others.
    std::string fetchRandomText() const;
    /// A random tip of the game, or the line that points to the website while no tip can be had.
    std::string fetchRandomGlobalTip() const;

    void showLoadFailure(const std::string& message) override;

    static constexpr std::array<std::string_view, 6> kCannedTexts = {
        "Lost? Click on the SCROLL icon or quest log to fast travel to your next boss objective!",
        "There are more than 500 towns to visit!",
        "There are 30 recruitable chefs hidden in the world!",
        "Be prepared to explore the world!",
        "Is your cooking up to the challenge?",
        "There are more than 900 recipes to discover!",
    };

private:
    void onStart() override;
    void setupAnimatedSprite();
    void setupLoadingLabel();
    void setupMessageLabel();

    static constexpr double kAnimationDelaySeconds = 0.25;
    static constexpr double kFadeInSeconds = 0.5;
    static constexpr double kBlinkDelaySeconds = 1.25;
    static constexpr double kBlinkLowAlpha = 0;
    static constexpr double kBlinkHalfSeconds = 1;
    static constexpr double kMessageRaise = 5;

    std::optional<std::string> _animationToPlay;
    bool _useCannedTexts;
    bool _failed = false;
};

} // namespace brazemire
