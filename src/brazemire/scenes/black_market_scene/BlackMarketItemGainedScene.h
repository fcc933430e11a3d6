#pragma once

#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class Texture;
}

namespace brazemire {

class Ingredient;

/// Shows what the player just bought at the black market: the ingredient's picture, its name and quantity.
/// OK (or back) closes it once, and only then does its opener hand the goods over.
class BlackMarketItemGainedScene final : public gantrel::SceneComponent {
public:
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kNameWrapWidth = 300;
    /// A wrapped name takes a second line; the name and the header above it move up to make room below.
    static constexpr double kWrappedRaise = 18;
    /// The picture's longer side, in the pop-up's units.
    static constexpr double kIconSide = 140;

    BlackMarketItemGainedScene(std::shared_ptr<Ingredient> ingredient, int quantity,
                               std::shared_ptr<engine::Texture> iconTexture, std::function<void()> toCallOnClosed = {});

    std::string className() const override { return "BlackMarketItemGainedScene"; }

    void onOkButtonClicked(const engine::PointerEvent* event = nullptr);

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupLabels();
    void setupIcon();

    std::shared_ptr<Ingredient> _ingredient;
    int _quantity;
    std::shared_ptr<engine::Texture> _iconTexture;
    std::function<void()> _toCallOnClosed;
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
