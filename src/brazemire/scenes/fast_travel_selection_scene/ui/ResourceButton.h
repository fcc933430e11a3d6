#pragma once

#include "brazemire/enums/ResourceType.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"

#include <memory>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

/// A price on an orange button: the resource's icon and the amount beside it, the pair centred. A release on
/// the button says which resource it asks for.
class ResourceButton final : public engine::Sprite {
public:
    static constexpr const char* kBackgroundPicture = "ui/buttons/button_bg_orange";
    static constexpr double kBackgroundScale = 1.25;
    static constexpr double kIconScale = 0.75;
    static constexpr double kIconRaise = 5;
    static constexpr double kAmountFontSize = 42;
    static constexpr double kAmountRaise = 3;
    static constexpr double kGap = 10;
    static constexpr const char* kFont = "fonts/roboto";

    ResourceButton(ResourceType resourceType, int amount);

    engine::Signal<ResourceType> signalOnClicked;

    const std::shared_ptr<engine::ImageSprite>& getBackgroundSprite() const { return _backgroundSprite; }
    /// Null when the resource has no icon.
    const std::shared_ptr<engine::ImageSprite>& iconSprite() const { return _iconSprite; }
    const std::shared_ptr<engine::TextSprite>& amountLabel() const { return _amountLabel; }
    ResourceType resourceType() const { return _resourceType; }
    int amount() const { return _amount; }

protected:
    void onStart() override;

private:
    void setupBackground();
    void setupIcon();
    void setupAmount();
    void layOut();

    ResourceType _resourceType;
    int _amount;
    std::shared_ptr<engine::ImageSprite> _backgroundSprite;
    std::shared_ptr<engine::ImageSprite> _iconSprite;
    std::shared_ptr<engine::TextSprite> _amountLabel;
};

} // namespace brazemire
