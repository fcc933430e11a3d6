#pragma once

#include "engine/ImageSprite.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class AssetLoader;
class Random;
} // namespace brazemire::engine

namespace brazemire {

/// A bubble that rises over a chef during the cooking show, carrying the power icon: its size tells how much
/// of the dish's power it stands for, 1 point or up to 10. It fades in, drifts up, fades out and takes itself
/// away; a tap pops it with a sound and changes nothing else.
class ComponentBubble : public engine::ImageSprite {
public:
    static constexpr const char* kBubblePicture = "images/ui/component_bubble/bubble_front";
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kPowerIcon = "power_icon";
    static constexpr const char* kPopSound = "audio/sfx/treasure_none";
    static constexpr int kMaxValue = 10;
    /// A bubble of the largest value is this much larger than its picture.
    static constexpr double kMaxExtraScale = 0.5;
    static constexpr double kRiseHeight = 50;
    static constexpr double kRiseHeightSpread = 25;
    static constexpr double kLifeSeconds = 1;
    /// Where the icon sits, from the picture's top-left corner.
    static constexpr double kIconX = 60;
    static constexpr double kIconY = 50;
    static constexpr double kPopScale = 2;
    static constexpr double kPopSeconds = 0.5;
    static constexpr double kPopFadeAfterSeconds = 0.3;
    static constexpr double kPopFadeSeconds = 0.2;

    /// A plain power bubble of that value (capped at 10), released at `timeToSpawn` on its spawner's clock.
    ComponentBubble(engine::AssetLoader& assets, engine::Random& random, double timeToSpawn, int value);

    double get_timeToSpawn() const { return _timeToSpawn; }
    int get_bubbleValue() const { return _bubbleValue; }
    double get_bubbleBounceHeight() const { return _bubbleBounceHeight; }
    bool get_hasBeenClicked() const { return _hasBeenClicked; }
    const std::shared_ptr<engine::ImageSprite>& get_iconSprite() const { return _iconSprite; }

    /// The pop of a tap; a bubble already gone or popped ignores it.
    void onClicked(const engine::PointerEvent* event = nullptr);

    /// The scale that shows a value: 1.05 for 1 point, 1.5 for 10.
    static double scaleForValue(int value);

protected:
    /// For the special bubbles: a bubble of a fixed value, rise and life.
    ComponentBubble(engine::AssetLoader& assets, double timeToSpawn, int value, double bounceHeight,
                    double lifeSeconds);

    void onStart() override;
    void onDispose() override;
    /// Puts the icon on the bubble; the special bubbles show their own.
    virtual void setupComponentBubbleIcon(const std::string& sheetPath, const std::string& itemName);
    /// Shows a picture of a sheet as the icon, at that scale, and listens for a tap on it.
    void showIcon(const std::string& sheetPath, const std::string& itemName, double scale);

private:
    void playBubbleAnimation();

    double _timeToSpawn;
    int _bubbleValue;
    double _bubbleBounceHeight;
    double _animationDurationToUse;
    std::shared_ptr<engine::ImageSprite> _iconSprite;
    bool _hasBeenClicked = false;
};

} // namespace brazemire
