#pragma once

#include "engine/Sprite.h"

#include <functional>
#include <memory>

namespace brazemire::engine {
class Entity;
class ImageSprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class ClickableArea;
}

namespace brazemire::pallimo {

class Tooltip;

/// A sprite that owns a tooltip and shows it when the player presses inside its clickable area (50 by 50 from
/// its origin until its owner moves or resizes it). Hiding the button switches its help off. Owners that want
/// the round help picture call setupIconSprite.
class HelpIconButton : public engine::Sprite {
public:
    /// Makes the breakdown kind of tooltip, which the game supplies, at a given width.
    using TooltipFactory = std::function<std::shared_ptr<Tooltip>(double width)>;

    static constexpr double kDefaultTooltipWidth = 450;
    static constexpr double kAreaSize = 50;
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kIconName = "help_icon_small";

    /// The tooltip goes under `layerToAddTooltip`, or under the button's own entity when there is none. With
    /// `useBreakdownTooltip`, it is made by `makeBreakdownTooltip`; without that a plain one serves.
    explicit HelpIconButton(std::weak_ptr<engine::Entity> layerToAddTooltip = {},
                            double tooltipWidth = kDefaultTooltipWidth, bool useBreakdownTooltip = false,
                            TooltipFactory makeBreakdownTooltip = {});

    void setupClickableArea();
    void setupToolTip();
    void setupIconSprite();
    void onHaveClicked();

    const std::shared_ptr<Tooltip>& get_tooltip() const { return _tooltip; }
    const std::shared_ptr<gantrel::ClickableArea>& getClickableArea() const { return _clickableArea; }
    const std::shared_ptr<engine::ImageSprite>& getIconSprite() const { return _iconSprite; }

protected:
    void onAdded() override;
    /// A tooltip held by another layer goes with the button, which alone could show it.
    void onDispose() override;

private:
    std::weak_ptr<engine::Entity> _layerToAddTooltip;
    double _tooltipWidth;
    bool _useBreakdownTooltip;
    TooltipFactory _makeBreakdownTooltip;
    std::shared_ptr<Tooltip> _tooltip;
    std::shared_ptr<gantrel::ClickableArea> _clickableArea;
    std::shared_ptr<engine::ImageSprite> _iconSprite;
};

} // namespace brazemire::pallimo
