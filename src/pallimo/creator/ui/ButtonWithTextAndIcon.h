#pragma once

#include "pallimo/creator/ui/ButtonWithText.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::pallimo::creator {

/// A labelled button with a small picture from a sprite sheet beside its label, such as the gem before a
/// price. Callers make room for it with blanks in the label and place it with the icon offsets.
class ButtonWithTextAndIcon : public ButtonWithText {
public:
    static constexpr const char* kClassPath = "pallimo.creator.ui.ButtonWithTextAndIcon";

    ButtonWithTextAndIcon();

    /// Adds an icon cut from the sheet at `iconPath`, placed by the icon settings as they stand at this call.
    /// Nothing when either name is absent; earlier icons stay.
    void setupIcon(const std::optional<std::string>& iconPath, const std::optional<std::string>& iconName);
    /// The newest icon, or null.
    const std::shared_ptr<engine::ImageSprite>& getIconSprite() const { return _iconSprite; }

    std::optional<std::string> textureIconPath;
    std::optional<std::string> textureIconName;
    double iconScale = 1;
    double iconXOffset = 0;
    double iconYOffset = 0;

protected:
    void onStart() override;

private:
    std::shared_ptr<engine::ImageSprite> _iconSprite;
};

} // namespace brazemire::pallimo::creator
