#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <optional>
#include <string>

namespace brazemire {

/// Dims the screen below while a pushed scene's packs load, or while a screen waits for an answer; it may
/// carry a blinking message ("Connecting...").
class LoadingOverlay final : public gantrel::SceneComponent {
public:
    explicit LoadingOverlay(std::optional<std::string> loadingText = std::nullopt)
        : _loadingText(std::move(loadingText)) {}

    std::string className() const override { return "LoadingOverlay"; }

    static constexpr double kDimAlpha = 0.5;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kBlinkLowAlpha = 0.3;
    static constexpr double kBlinkHalfSeconds = 1;

private:
    void onStart() override;
    void setupFadedBackground();
    void setupTextSprite();

    std::optional<std::string> _loadingText;
};

} // namespace brazemire
