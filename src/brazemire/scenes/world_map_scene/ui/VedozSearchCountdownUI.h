#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class VedozSearchManager;

/// The days left to find the villain, on a background of the enclosing layout; shown only while a search is
/// under way.
class VedozSearchCountdownUI final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 36;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kBackground = "vedoz_countdown_bg";
    static constexpr const char* kLabel = "vedoz_countdown_label";
    static constexpr const char* kDaysLeftSuffix = " DAYS LEFT!";

    explicit VedozSearchCountdownUI(std::shared_ptr<VedozSearchManager> vedozSearchManager = nullptr)
        : _vedozSearchManager(std::move(vedozSearchManager)) {}

    void show();
    void hide();
    /// Shown while the search is under way, hidden otherwise.
    void handleVisibility();
    void onCountdownStarted();
    void onCountedDown(int daysLeft);
    void onCountdownEnded() { hide(); }

    static std::string daysLeftText(int daysLeft) { return std::to_string(daysLeft) + kDaysLeftSuffix; }

protected:
    void onStart() override;

private:
    void setVisible(bool visible);
    void showDaysLeft(int daysLeft);

    std::shared_ptr<VedozSearchManager> _vedozSearchManager;
    std::shared_ptr<engine::Sprite> _vedozCountdownBG;
    std::shared_ptr<engine::TextSprite> _vedozCountdownLabel;
};

} // namespace brazemire
