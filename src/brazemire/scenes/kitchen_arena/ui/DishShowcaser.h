#pragma once

#include "brazemire/data/ids/RecipeID.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <optional>

namespace brazemire::engine {
class ImageSprite;
}

namespace brazemire {

/// Which chef's side of the arena a plate rises on.
enum class DishShowcaseOrientation { LEFT, RIGHT };

/// What a plate needs before its entity starts.
struct DishShowcaseSetup {
    RecipeID recipeID{""};
    /// Called once, when the plate has been up for a second.
    std::function<void()> toCallOnFinished;
    DishShowcaseOrientation dishShowcaseOrientation = DishShowcaseOrientation::LEFT;
};

/// The plate the judges taste from: it rises from below the screen with the dish standing on it, on the
/// player's side or the opponent's, and sinks back when the judges are done with it. It must lie inside the
/// arena's layout.
class DishShowcaser final : public engine::Sprite {
public:
    static constexpr const char* kPlatePicture = "images/ui/judging_plate_bg";
    static constexpr double kLeftXFraction = 0.3;
    static constexpr double kRightXFraction = 0.87;
    static constexpr double kShownYFraction = 0.42;
    static constexpr double kMoveSeconds = 0.5;
    static constexpr double kFinishedAfterSeconds = 1;
    /// The dish's foot stands this far down the plate.
    static constexpr double kDishFootFraction = 0.7;
    /// The least room a plate leaves between itself and the side of the layout.
    static constexpr double kEdgeMargin = 12;

    void setup(DishShowcaseSetup values);
    /// Sinks the plate back below the screen and calls `onFinished` when it is there.
    void playExitAnimation(std::function<void()> onFinished);

    const std::shared_ptr<engine::ImageSprite>& backgroundSprite() const { return _backgroundSprite; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupPlate();
    void setupDish();
    void placeBelowScreen();

    std::optional<RecipeID> _recipeID;
    std::function<void()> _toCallOnFinished;
    DishShowcaseOrientation _dishShowcaseOrientation = DishShowcaseOrientation::LEFT;
    std::shared_ptr<engine::ImageSprite> _backgroundSprite;
    std::shared_ptr<engine::ImageSprite> _dishSprite;
    double _startingYPosition = 0;
};

} // namespace brazemire
