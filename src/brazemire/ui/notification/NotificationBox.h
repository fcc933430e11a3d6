#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brazemire::engine {
class FillSprite;
}

namespace brazemire {

/// One toast: a small dark box with an icon and a short coloured text, reaching left from its position at the
/// right edge of the screen.
class NotificationBox final : public engine::Sprite {
public:
    static constexpr int kDefaultFontSize = 32;
    static constexpr double kDefaultExitSeconds = 1;

    NotificationBox(TexturePackPath iconPath, std::string notifString, std::uint32_t stringColor,
                    int fontSize = kDefaultFontSize);

    /// Slides down a little while it fades, then goes with its entity.
    void exit(double seconds = kDefaultExitSeconds);

    const std::string& text() const { return _notifString; }
    std::uint32_t textColor() const { return _stringColor; }
    const TexturePackPath& iconPath() const { return _iconPath; }

protected:
    void onStart() override;

private:
    static constexpr double kWidth = 200;
    /// A little less than the rows are apart, so that stacked boxes never overlap.
    static constexpr double kHeight = 44;
    static constexpr double kBackgroundAlpha = 0.75;
    static constexpr double kIconX = -0.9 * kWidth;
    static constexpr double kIconScale = 0.7;
    /// Icons larger than the box are shrunk to fit it with a little room.
    static constexpr double kIconMaxHeight = 0.9 * kHeight;
    static constexpr double kTextX = -0.65 * kWidth;
    static constexpr double kTextWrapWidth = 0.6 * kWidth;
    static constexpr double kExitDrop = 50;

    void addBackground();
    void addIcon();
    void addText();
    std::shared_ptr<engine::Entity> addPart(const std::shared_ptr<engine::Sprite>& part, const char* name);

    TexturePackPath _iconPath;
    std::string _notifString;
    std::uint32_t _stringColor;
    int _fontSize;
    std::shared_ptr<engine::FillSprite> _backgroundSprite;
};

} // namespace brazemire
