#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class ScriptHandle;
class ScriptRunner;
} // namespace brazemire::engine

namespace brazemire {

/// The training's card on the results pop-up: a slowly turning starburst behind it after a success, a crack
/// and a shake after a failure.
class TrainingResultCard final : public engine::Sprite {
public:
    static constexpr const char* kStarburst = "ui/sparkle/ui_map_sparkle_3";
    static constexpr const char* kCardSheet = "ui/training_cards/training_cards";
    static constexpr const char* kFirstCard = "training_brainboost";
    static constexpr const char* kCrack = "overlay_crack";
    static constexpr double kStarburstSecondsPerTurn = 10;
    static constexpr double kStarburstScale = 0.75;
    static constexpr double kStarburstGrowSeconds = 0.5;
    static constexpr double kCrackAlpha = 0.5;
    static constexpr double kCrackDelaySeconds = 0.5;
    static constexpr double kShakeStrength = 20;
    static constexpr double kShakeSeconds = 0.5;

    /// Shows that item of the training cards as the card.
    void setTrainingID(const std::string& name);
    void playStarburstAnimation();
    void removeStarburstAnimation();
    void playCrackAnimation();
    void removeCrackAnimation();

    const std::shared_ptr<engine::ImageSprite>& starburst() const { return _starburst; }
    const std::shared_ptr<engine::ImageSprite>& cardPicture() const { return _cardPicture; }

protected:
    void onStart() override;

private:
    std::shared_ptr<engine::ImageSprite> addPicture(const std::string& name,
                                                    std::shared_ptr<engine::ImageSprite> picture);
    void startCrack();

    std::shared_ptr<engine::ImageSprite> _starburst;
    std::shared_ptr<engine::ImageSprite> _cardPicture;
    std::shared_ptr<engine::ImageSprite> _crackOverlay;
    std::shared_ptr<engine::ScriptHandle> _shake;
    std::shared_ptr<engine::ScriptRunner> _pendingCrack;
    std::shared_ptr<engine::Entity> _shakeHolder;
};

} // namespace brazemire
