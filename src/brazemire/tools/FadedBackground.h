#pragma once

#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
class FillSprite;
} // namespace brazemire::engine

namespace brazemire {

/// A colour fill over the whole stage, beneath a pop-up's own content, that dims the scene below. It comes
/// in transparent, puts itself behind its siblings when it starts, and is faded in and out by its user. It
/// must lie inside a scene layout.
class FadedBackground final : public engine::Sprite {
public:
    static constexpr std::uint32_t kDefaultColor = 0x000000;

    explicit FadedBackground(std::uint32_t color = kDefaultColor) : _color(color) {}

    /// A black dimmer on a new child entity of a pop-up's `owner`, behind the pop-up's own content, fading in to
    /// `targetAlpha` over `seconds`.
    static std::shared_ptr<FadedBackground> dimBehind(engine::Entity& owner, const std::string& name, double seconds,
                                                      double targetAlpha);

    void fadeIn(double seconds, double targetAlpha = 1);
    void fadeOut(double seconds);

    /// The fill, once started.
    const std::shared_ptr<engine::FillSprite>& backgroundSprite() const { return _backgroundSprite; }

protected:
    void onAdded() override;
    void onStart() override;
    void onDispose() override;

private:
    /// Reaches past every edge of the stage by a little, whichever way the stage is wider than the layout.
    static constexpr double kOverhangPixels = 2;
    static constexpr double kExtraUnits = 5;

    std::uint32_t _color;
    std::shared_ptr<engine::FillSprite> _backgroundSprite;
};

} // namespace brazemire
