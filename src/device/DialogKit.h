#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Entity;
class Font;
class ShapeSprite;
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::device {

/// The game's look as the device's own dialogs wear it: the colours, the font and the kit pictures, and the
/// few shapes every dialog is made of. Sizes are design units.
class DialogKit {
public:
    static constexpr std::uint32_t kInk = 0x3b2a35;
    static constexpr std::uint32_t kCream = 0xfff6e3;
    static constexpr std::uint32_t kPaleGold = 0xffe9b0;
    static constexpr std::uint32_t kOrange = 0xf28c28;
    static constexpr std::uint32_t kRed = 0xd9483b;
    static constexpr std::uint32_t kWhite = 0xffffff;
    static constexpr std::uint32_t kGrey = 0xa89ca3;
    /// The shade of an empty field's prompt: ink faded towards the field's white.
    static constexpr std::uint32_t kPromptInk = 0x9d8f96;

    static constexpr const char* kFontPath = "fonts/roboto";
    static constexpr const char* kConfirmPicture = "ui/buttons/button_bg_orange";
    static constexpr const char* kCancelPicture = "ui/buttons/button_bg_gray";
    static constexpr const char* kRibbonPicture = "ui/buttons/ribbon";

    static constexpr double kDimAlpha = 0.55;
    static constexpr double kPanelRadius = 26;
    static constexpr double kOutlineWidth = 4;
    static constexpr double kShadowDrop = 7;
    static constexpr double kShadowAlpha = 0.25;
    static constexpr double kButtonWidth = 210;
    static constexpr double kButtonHeight = 74;
    static constexpr double kButtonFontSize = 30;
    static constexpr double kTitleFontSize = 32;
    static constexpr double kRibbonWidth = 440;
    static constexpr double kRibbonHeight = 88;
    static constexpr double kRibbonRadius = 6;
    /// A held button shrinks a little, as the game's own buttons do.
    static constexpr double kPressedScale = 0.94;

    /// Traces a rounded rectangle into a shape: a soft shadow below it when asked, the fill, and an ink
    /// outline.
    static void roundedPanel(engine::ShapeSprite& shape, const engine::Rect& box, double radius, engine::Rgba fill,
                             double outlineWidth, bool shadow);
    /// A new child of `parent`, named, whose sprite is `sprite`.
    static std::shared_ptr<engine::Entity> childWith(engine::Entity& parent, const std::string& name,
                                                     const std::shared_ptr<engine::Sprite>& sprite);
    /// A button centred on `centre` of `parent`: the kit's picture, or a drawn pill when no loaded pack holds
    /// it, with its label in bold cream.
    static std::shared_ptr<engine::Entity> button(engine::Entity& parent, const std::string& name,
                                                  const std::string& picture, std::uint32_t fallbackColor,
                                                  const std::string& label, engine::Point centre);
    /// The red ribbon with the title upper-cased on it, centred on `centre`.
    static std::shared_ptr<engine::Entity> ribbon(engine::Entity& parent, const std::string& title,
                                                  engine::Point centre);
    /// A text sprite in the game's font on a new child of `parent`, its pointer input off.
    static std::shared_ptr<engine::TextSprite> text(engine::Entity& parent, const std::string& name,
                                                    const std::string& content, double fontSize, std::uint32_t color);
    /// The game's font from the loaded packs, or null before they are in.
    static std::shared_ptr<engine::Font> font(engine::Entity& anyEntity);
};

} // namespace brazemire::device
