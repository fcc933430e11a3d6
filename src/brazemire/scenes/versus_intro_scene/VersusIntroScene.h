#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class Sprite;
} // namespace brazemire::engine

namespace brazemire {

class BattleManager;
class Chef;

/// The versus splash of boss and recruit fights: the player's chef and the opponent slam in from either side
/// in their taunting poses, the emblem pops up between them, all drift a moment, and the splash fades away.
class VersusIntroScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kBoomSound = "audio/sfx/versus_boom";
    static constexpr double kSlamAtSeconds = 1;
    static constexpr double kLingerAtSeconds = 1.25;
    static constexpr double kDoneAtSeconds = 3.25;
    static constexpr double kSlamSeconds = 0.25;
    static constexpr double kCentreGap = 100;
    static constexpr double kLingerSeconds = 2;
    static constexpr double kLingerDriftX = 100;
    static constexpr double kLingerDriftY = 20;
    static constexpr double kLingerIconScale = 1.15;
    static constexpr double kIconTurnDegrees = -5;
    static constexpr double kIconTurnSeconds = 3;
    static constexpr double kFadeSeconds = 0.7;

    VersusIntroScene(std::weak_ptr<BattleManager> battleManager, std::function<void()> onEnded);
    std::string className() const override { return "VersusIntroScene"; }

    /// The taunting pose of a chef, in the skin it wears.
    static std::string tauntPosePath(engine::Entity& anyEntity, const Chef& chef);

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupVersusIcon();
    void setupPlayerSprite();
    void setupOpponentSprite();
    void playShowcaseAnimation();
    void playLingerAnimation();
    void onVersusIntroIsDone();
    std::shared_ptr<engine::ImageSprite> addPose(const std::shared_ptr<Chef>& chef, const char* entityName);
    double sceneWidth() const;
    double sceneHeight() const;

    std::weak_ptr<BattleManager> _battleManager;
    std::function<void()> _toCallOnEnded;
    std::shared_ptr<engine::Sprite> _versusIconSprite;
    std::shared_ptr<engine::ImageSprite> _playerSprite;
    std::shared_ptr<engine::ImageSprite> _opponentSprite;
};

} // namespace brazemire
