#pragma once

#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ComponentBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/SpecialBubbleType.h"

namespace brazemire {

/// A large bubble over the player's chef that marks one of the round's achievements: it rises higher and
/// lives longer than a power bubble, with a sunburst turning behind its icon. Tapping either pops it.
class SpecialBubble : public ComponentBubble {
public:
    static constexpr const char* kSunburstPicture = "ui/effects/sunburst";
    static constexpr double kSunburstAlpha = 0.9;
    static constexpr double kSunburstScale = 0.75;
    static constexpr double kSunburstTurnSeconds = 10;
    static constexpr double kIconScale = 0.5;
    static constexpr double kRiseHeight = 120;
    static constexpr double kLifeSeconds = 2;

    SpecialBubble(engine::AssetLoader& assets, double timeToSpawn);

    virtual SpecialBubbleType bubbleType() const = 0;
    const std::shared_ptr<engine::ImageSprite>& get_sunburstSprite() const { return _sunburstSprite; }

protected:
    void onStart() override;
    void onDispose() override;
    void setupComponentBubbleIcon(const std::string& sheetPath, const std::string& itemName) override;
    /// The icon of this kind, whatever the spawner offers.
    virtual const char* ownIcon() const = 0;

private:
    void setupSunburstAnimation();

    std::shared_ptr<engine::ImageSprite> _sunburstSprite;
};

} // namespace brazemire
