#pragma once

#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class ShapeSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::animated_sprite {
class AnimatedSprite;
}

namespace brazemire {

class FadedBackground;
class MapLocation;

/// The cities a won boss fight has opened, one at a time on an opening scroll with fireworks behind it. Each
/// stays for a moment before a tap anywhere shows the next; the tap after the last closes. It changes no game
/// state: the cities were opened before it came.
class LocationUnlockingScene final : public gantrel::SceneComponent {
public:
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kCloseSeconds = 0.25;
    static constexpr double kFireworksLeft = 280;
    static constexpr double kFireworksUp = 220;
    static constexpr double kFireworksScale = 2.5;
    static constexpr double kRevealDelaySeconds = 0.75;
    static constexpr double kUnlockedFadeSeconds = 1.25;
    static constexpr double kMainFadeSeconds = 0.75;
    static constexpr double kDetailsFadeSeconds = 1;
    static constexpr double kTapDelaySeconds = 2;
    static constexpr double kScrollTurnSeconds = 0.5;
    static constexpr double kNextLocationSeconds = 0.4;
    static constexpr std::size_t kLongNameLength = 18;
    static constexpr double kLongNameScale = 0.8;
    static constexpr double kLongNameDrop = 3;
    static constexpr double kCharacterWidth = 15;
    static constexpr double kBoxPadding = 30;
    static constexpr double kBoxHeight = 50;
    static constexpr double kBoxOutline = 2;
    static constexpr const char* kScrollFirstPicture = "ui/scroll/scroll_01";

    explicit LocationUnlockingScene(std::vector<std::shared_ptr<MapLocation>> locationsToUnlock);

    /// "LOCATED @ col, row (COUNTRY)".
    static std::string locationDetailsText(const MapLocation& location);

    void showNextUnlockedLocation();
    void onClickReleased(const engine::PointerEvent& event);
    std::size_t getLocationToUnlockIndex() const { return _locationToUnlockIndex; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupBackgroundSprite();
    void setupScrollAnimatedSprite();
    void setupMainLocationLabels();
    void setupFireworksAnimation();
    void setupLocationDetails();
    void playRevealAnimation();
    void playHideAnimation();
    void updateLocationDetailsBG();
    void setupClickListener();
    void closeScene();
    void playScroll(const char* once);

    std::vector<std::shared_ptr<MapLocation>> _locationsToUnlock;
    std::size_t _locationToUnlockIndex = 0;
    std::shared_ptr<animated_sprite::AnimatedSprite> _scrollSprite;
    std::shared_ptr<engine::TextSprite> _unlockedLabel;
    std::shared_ptr<engine::TextSprite> _mainLocationLabel;
    std::shared_ptr<engine::TextSprite> _locationDetailsLabel;
    std::shared_ptr<engine::ShapeSprite> _locationDetailsBG;
    std::shared_ptr<FadedBackground> _fadedBackground;
    double _mainLabelY = 0;
    engine::Connection _clickSC;
    bool _closed = false;
};

} // namespace brazemire
