#pragma once

#include "gantrel/ui/Button.h"

#include <memory>

namespace brazemire::engine {
class Entity;
class TextSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

/// A round action button of the location pop-up that may carry a price badge under it: a white box with a
/// cash coin on its left edge and the amount.
class RadialButtonWithCost final : public gantrel::Button {
public:
    static constexpr double kBadgeWidth = 80;
    static constexpr double kBadgeHeight = 30;
    static constexpr double kBadgeGap = 10;
    static constexpr int kBadgeOutline = 2;
    static constexpr double kCoinScale = 0.5;
    static constexpr double kCostFontSize = 24;
    static constexpr double kCostOffsetX = 5;
    static constexpr double kCostOffsetY = -3;
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kCoinItem = "reward_cash_01";

    explicit RadialButtonWithCost(std::shared_ptr<engine::Texture> texture = nullptr)
        : gantrel::Button(std::move(texture)) {}

    /// Shows the cost on the badge, making the badge the first time.
    void updateCostLabel(int cost);

private:
    void buildBadge();

    std::shared_ptr<engine::Entity> _backgroundSprite;
    std::shared_ptr<engine::TextSprite> _marketCostLabel;
};

} // namespace brazemire
