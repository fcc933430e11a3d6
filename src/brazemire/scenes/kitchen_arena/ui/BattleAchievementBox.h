#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "brazemire/tools/ColoredString.h"
#include "gantrel/display/Scale9GridSprite.h"

#include <memory>
#include <optional>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

/// A white box that slides up from the bottom of the arena for two seconds to tell the player what the dish
/// achieved: one or two coloured lines, and an icon at the left when it has one.
class BattleAchievementBox final : public gantrel::Scale9GridSprite {
public:
    static constexpr std::uint32_t kCenterColor = 0xFFFFFF;
    static constexpr double kCenterWidth = 636;
    static constexpr double kCenterHeight = 110;
    static constexpr double kBorderPieceSize = 20;
    static constexpr double kBorderOffset = 2;
    static constexpr const char* kFontPath = "fonts/roboto";
    static constexpr double kFontSize = 32;
    /// The lines wrap at this part of the centre's width.
    static constexpr double kWrapPart = 0.8;
    static constexpr double kFirstLineScaleWithSecond = 0.9;
    static constexpr double kFirstLineYWithSecond = -20;
    static constexpr double kLineGap = 15;
    /// With an icon, the icon and the lines stand at these parts of the centre's width.
    static constexpr double kIconXPart = -0.4;
    static constexpr double kTextXPart = 0.1;
    static constexpr double kEnterSeconds = 0.5;
    static constexpr double kHideAfterSeconds = 1.5;
    static constexpr double kExitSeconds = 0.5;

    BattleAchievementBox(ColoredString achievementString1, std::optional<ColoredString> achievementString2 = {},
                         std::optional<TexturePackPath> iconPath = {});

    /// Heights of the box's centre as parts of the arena's natural height: where it waits, below the bottom
    /// edge, and where it shows.
    static constexpr double kHiddenHeight = 1.25;
    static constexpr double kShownHeight = 0.9;

    /// Slides the box up from below the edge.
    void show();
    /// Fades the box out; it stays where it is, unseen, until its owner goes.
    void playExitAnimation();

    const std::shared_ptr<engine::TextSprite>& textSprite1() const { return _textSprite1; }
    const std::shared_ptr<engine::TextSprite>& textSprite2() const { return _textSprite2; }
    /// Null when the box has no icon, or its sheet lacks the picture.
    const std::shared_ptr<engine::ImageSprite>& iconSprite() const { return _iconSprite; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupHideTimer();
    void setupVectorTextSprites();
    void setupIconSprite();
    void playEnterAnimation();
    std::shared_ptr<engine::TextSprite> addLine(const ColoredString& line);

    ColoredString _achievementString1;
    std::optional<ColoredString> _achievementString2;
    std::optional<TexturePackPath> _iconPath;
    std::shared_ptr<engine::TextSprite> _textSprite1;
    std::shared_ptr<engine::TextSprite> _textSprite2;
    std::shared_ptr<engine::ImageSprite> _iconSprite;
};

} // namespace brazemire
