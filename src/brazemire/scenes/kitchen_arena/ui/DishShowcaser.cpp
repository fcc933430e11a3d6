/*
 * Shows a dish picture on a plate that slides up from below the layout and can later slide back
 * down. setup() must come before the entity starts, because onStart() uses up the recipe and reads
 * the side when it builds the plate, hangs the dish on it and places both. Two timers report
 * progress: one after the rise, through the callback given to setup(), and one after
 * playExitAnimation(). The dish's texture may arrive late, so its placement is a function that can
 * run more than once.
 */
#include "brazemire/scenes/kitchen_arena/ui/DishShowcaser.h"

#include "brazemire/managers/RecipeAssetsManager.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>

namespace brazemire {

void DishShowcaser::setup(DishShowcaseSetup values) {
    _recipeID = std::move(values.recipeID);
    _toCallOnFinished = std::move(values.toCallOnFinished);
    _dishShowcaseOrientation = values.dishShowcaseOrientation;
}

void DishShowcaser::onStart() {
    engine::Sprite::onStart();
    if (entityPointer() == nullptr) {
        return;
    }
    // The order matters: the dish is attached to the plate's entity, and placeBelowScreen() reads
    // the plate's width and anchor.
    setupPlate();
    setupDish();
    placeBelowScreen();
    auto layout = entityPointer()->getComponentFromParents<engine::SceneLayout>();
    const double height = layout ? layout->naturalHeight() : 0;
    y.animateTo(kShownYFraction * height, kMoveSeconds, engine::ease::expoOut);
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [this] {
            // The callback is taken out of the member before it is called, so it can run once at
            // most. The delay counts from the start: half a second of rising, then half a second
            // at rest.
            if (auto onFinished = std::exchange(_toCallOnFinished, nullptr)) {
                onFinished();
            }
        },
        kFinishedAfterSeconds);
}

void DishShowcaser::setupPlate() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    _backgroundSprite = std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kPlatePicture) : nullptr);
    _backgroundSprite->centerAnchor();
    auto holder = engine::Entity::create("judging plate");
    entityPointer()->addChild(holder);
    holder->addComponent(_backgroundSprite);
}

void DishShowcaser::setupDish() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    // The recipe is moved out here, so a second call would find none and add no dish. With no
    // recipe or no asset loader the plate rises empty.
    const std::optional<RecipeID> recipe = std::exchange(_recipeID, std::nullopt);
    if (!assets || !recipe || _backgroundSprite->entityPointer() == nullptr) {
        return;
    }
    _dishSprite = std::make_shared<engine::ImageSprite>();
    auto holder = engine::Entity::create("judged dish");
    _backgroundSprite->entityPointer()->addChild(holder);
    holder->addComponent(_dishSprite);
    // The placing function may be held until a picture arrives, so it keeps a weak reference and
    // does nothing if the dish has gone by then.
    std::weak_ptr<engine::ImageSprite> weakDish = _dishSprite;
    const double plateWidth = _backgroundSprite->naturalWidth();
    const double plateHeight = _backgroundSprite->naturalHeight();
    // The dish's foot stands on the plate, so a tall dish rises above it; a picture arriving later is placed
    // the same way.
    auto place = [weakDish, plateWidth, plateHeight](const std::shared_ptr<engine::Texture>& texture) {
        auto dish = weakDish.lock();
        if (!dish || !texture) {
            return;
        }
        dish->setTexture(texture);
        dish->setAnchor(dish->naturalWidth() / 2, plateHeight);
        dish->setXY(plateWidth / 2, kDishFootFraction * plateHeight);
    };
    // The same function serves as the callback for a late texture and handles the one returned
    // now; a null result is ignored.
    place(RecipeAssetsManager::getRecipeTexture(recipe->get_recipeIDString(), *assets, *this, place));
}

void DishShowcaser::placeBelowScreen() {
    auto layout = entityPointer()->getComponentFromParents<engine::SceneLayout>();
    const double width = layout ? layout->naturalWidth() : 0;
    const double height = layout ? layout->naturalHeight() : 0;
    const double fraction =
        _dishShowcaseOrientation == DishShowcaseOrientation::LEFT ? kLeftXFraction : kRightXFraction;
    // The plate is anchored at its centre, so adding the anchor puts its top edge on the layout's
    // bottom edge. A plate 200 high in a layout 1000 high starts at 1100. playExitAnimation()
    // returns to this stored value.
    _startingYPosition = height + _backgroundSprite->anchorY.get();
    // The opponent's side would push a wide plate past the edge of a narrow screen; it stops at the edge.
    const double halfPlate = _backgroundSprite->naturalWidth() / 2;
    // With a layout 1000 wide and a plate 400 wide, the right side asks for 870 but is held to
    // 1000 - 200 - 12 = 788, while the left side keeps its 300.
    const double x = std::clamp(fraction * width, halfPlate + kEdgeMargin, width - halfPlate - kEdgeMargin);
    setXY(width > 2 * (halfPlate + kEdgeMargin) ? x : fraction * width, _startingYPosition);
}

// Call it after the start, since the target height is set there. The callback runs from a timer of
// the same length as the slide, not from the slide itself.
void DishShowcaser::playExitAnimation(std::function<void()> onFinished) {
    y.animateTo(_startingYPosition, kMoveSeconds, engine::ease::expoIn);
    gantrel::MiscUtils::callWithDelay(entityPointer(), std::move(onFinished), kMoveSeconds);
}

void DishShowcaser::onDispose() {
    engine::Sprite::onDispose();
    // Dropping the callback means that a plate disposed early does not report that it has
    // finished.
    _toCallOnFinished = nullptr;
    _backgroundSprite = nullptr;
    _dishSprite = nullptr;
}

} // namespace brazemire
