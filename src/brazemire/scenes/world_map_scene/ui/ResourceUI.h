#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
class ImageSprite;
class SceneLayout;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class Player;
class Resource;

/// The cash, gem and fame strip over a screen's layout: each amount in its short form, the icon wiggling and
/// the signed change floating away at every change. It draws nothing itself; it drives the labels and icons
/// that the enclosing layout places.
class ResourceUI final : public engine::Sprite {
public:
    static constexpr const char* kCashLabel = "cash_label";
    static constexpr const char* kGemLabel = "gem_label";
    static constexpr const char* kFameLevelLabel = "fame_level_label";
    static constexpr const char* kFamePointLabel = "fame_point_label";
    static constexpr const char* kCashIcon = "cash_icon";
    static constexpr const char* kGemIcon = "gem_icon";
    static constexpr const char* kFameIcon = "fame_icon";
    static constexpr const char* kFameLevelIcon = "fame_level_icon";

    static constexpr double kWiggleDegrees = 20;
    static constexpr double kWiggleStepSeconds = 0.25;
    static constexpr double kFloatFontSize = 32;
    static constexpr double kFloatOffsetX = -5;
    static constexpr double kFloatStartDistance = 30;
    static constexpr double kFloatDrift = 7;
    static constexpr double kFloatDriftSeconds = 0.7;
    static constexpr double kFloatFadeSeconds = 3;

    /// The strip listens to the player's resources for as long as it lives.
    explicit ResourceUI(std::shared_ptr<Player> player = nullptr);

    void onCashUpdated(int amount, int change);
    void onGemUpdated(int amount, int change);
    void onFamePointUpdated(int amount, int change);
    void onFameLevelUpdated(int amount, int change);
    /// Shows the fame-level picture of the player's level; a level without one leaves the picture as it was.
    void updateFameIconTexture();
    void playWiggleAnimation(engine::Sprite& icon);
    /// The signed change floating away from the label; nothing for a change of 0 or without a font.
    void spawnFadeAwayText(int change, const engine::TextSprite& label);
    /// Whether the sprite and every picture above it are shown.
    static bool isShownInTree(const engine::Sprite& sprite);

protected:
    void onStart() override;

private:
    void setupLabel(const std::shared_ptr<engine::TextSprite>& label, Resource& resource,
                    void (ResourceUI::*handler)(int, int));
    void showAmount(engine::TextSprite* label, int amount);
    /// Where a placed sprite's position lies in this strip's units, wherever the layout put it.
    engine::Point positionInStrip(const engine::Sprite& placed) const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<engine::TextSprite> _cashLabel;
    std::shared_ptr<engine::TextSprite> _gemLabel;
    std::shared_ptr<engine::TextSprite> _fameLevelLabel;
    std::shared_ptr<engine::TextSprite> _famePointLabel;
    std::shared_ptr<engine::Sprite> _cashIcon;
    std::shared_ptr<engine::Sprite> _gemIcon;
    std::shared_ptr<engine::Sprite> _famePointsIcon;
    std::shared_ptr<engine::ImageSprite> _fameLevelIcon;
};

} // namespace brazemire
