#pragma once

#include "brazemire/data/ids/IngredientID.h"
#include "engine/EditorObject.h"
#include "engine/Geometry.h"
#include "engine/PointerEvent.h"
#include "engine/Signal.h"

#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class ScriptRunner;
class ShapeSprite;
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

/// An ingredient's picture as layouts place it in lists of ingredients. A tap toggles a small name tooltip above
/// it, which hides itself 2 s after it shows, and tells the scene which ingredient was tapped.
class IngredientIcon : public engine::EditorObject {
public:
    static constexpr const char* kClassPath = "brazemire.ui.ingredient.IngredientIcon";

    static constexpr const char* kFirstText = "Test";
    static constexpr double kFontSize = 32;
    static constexpr double kTextScale = 0.5;
    static constexpr double LABEL_BOX_PADDING_HORIZONTAL = 15;
    static constexpr double LABEL_BOX_PADDING_VERTICAL = 5;
    static constexpr double HIDE_TIMER_DURATION = 2;
    static constexpr double kFadeSeconds = 0.25;

    /// Shows the ingredient's picture and names it in the tooltip, whose last lines `postfixString` may add. With
    /// a layer the tooltip hangs on that layer, above the icon, instead of on the icon. Call it after start.
    virtual void setup(const IngredientID& ingredientID, std::shared_ptr<engine::Sprite> layerToAddTo = nullptr,
                       const std::string& postfixString = "");
    /// Replaces the tooltip's whole text and fits its box to it.
    void setText(const std::string& text);
    const std::shared_ptr<engine::ShapeSprite>& getTooltipBG() const { return _tooltipBG; }
    const std::shared_ptr<engine::TextSprite>& tooltipText() const { return _tooltipText; }
    const std::optional<IngredientID>& ingredientID() const { return _ingredientID; }

    /// Every tap, with the icon's ingredient; none before setup.
    engine::Signal<const std::optional<IngredientID>&> signalOnClicked;

protected:
    void onStart() override;
    virtual void onClicked(const engine::PointerEvent& event);

private:
    std::shared_ptr<engine::ImageSprite> imageSprite() const;
    void showPicture(const std::string& ingredientID);
    void layOutTooltip();
    /// Where the icon stands in the units of the layer that carries the tooltip.
    engine::Point iconOnLayer() const;
    void showTooltip();
    void hideTooltip();

    std::optional<IngredientID> _ingredientID;
    std::shared_ptr<engine::Sprite> _layerToAddTo;
    std::shared_ptr<engine::TextSprite> _tooltipText;
    std::shared_ptr<engine::ShapeSprite> _tooltipBG;
    std::shared_ptr<engine::ScriptRunner> _hideTimerScript;
    std::shared_ptr<engine::ScriptRunner> _pendingInvisibility;
};

} // namespace brazemire
