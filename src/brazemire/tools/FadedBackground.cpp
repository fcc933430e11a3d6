/*
 * Fades a stage-sized fill by animating the alpha of this sprite, while the fill itself is a
 * separate sprite on a child entity. Being added sets alpha to 0, and starting builds the fill
 * from the layout's scale and the stage's size. A fade may be asked for in between, since it
 * touches alpha alone.
 */
#include "brazemire/tools/FadedBackground.h"

#include "brazemire/tools/StageUtils.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/SceneLayout.h"
#include "engine/Stage.h"

namespace brazemire {

std::shared_ptr<FadedBackground> FadedBackground::dimBehind(engine::Entity& owner, const std::string& name,
                                                            double seconds, double targetAlpha) {
    auto dimmer = std::make_shared<FadedBackground>();
    auto holder = engine::Entity::create(name);
    owner.addChildAt(holder, 0);
    // The component is attached before the fade starts, because onAdded sets alpha to 0 and would
    // overwrite a fade begun earlier.
    holder->addComponent(dimmer);
    dimmer->fadeIn(seconds, targetAlpha);
    return dimmer;
}

void FadedBackground::fadeIn(double seconds, double targetAlpha) {
    alpha.animateTo(targetAlpha, seconds);
}

void FadedBackground::fadeOut(double seconds) {
    alpha.animateTo(0, seconds);
}

void FadedBackground::onAdded() {
    Sprite::onAdded();
    alpha = 0;
}

void FadedBackground::onStart() {
    Sprite::onStart();
    engine::Entity* host = entityPointer();
    auto layout = host != nullptr ? host->getComponentFromParents<engine::SceneLayout>() : nullptr;
    auto stage = host != nullptr ? engine::getRootComponent<engine::Stage>(*host) : nullptr;
    // Without a layout or a stage there is nothing to measure, so backgroundSprite stays null.
    if (!layout || !stage) {
        return;
    }
    const double scaleX = layout->scaleX;
    const double scaleY = layout->scaleY;
    const platform::PixelSize output = stage->outputSize();
    _backgroundSprite = std::make_shared<engine::FillSprite>(engine::colorFromRgb(_color),
                                                             static_cast<int>(output.width) / scaleX + kExtraUnits,
                                                             static_cast<int>(output.height) / scaleY + kExtraUnits);
    // At scale 1, a stage 1200 wide over a layout 1000 wide gives x = -2 - 100 = -102 and a width
    // of 1205, so the fill ends at 1103, past the stage's edge at 1100.
    _backgroundSprite->x = StageUtils::convertViewportToSceneCoordinates(-kOverhangPixels, *layout);
    // A stage narrower than the design area shows bands above and below the layout; reach into them too.
    const double letterboxY = output.height / scaleY - layout->naturalHeight();
    _backgroundSprite->y = -kOverhangPixels / scaleY - letterboxY / 2;
    auto fillHolder = engine::Entity::create("faded background fill");
    fillHolder->addComponent(_backgroundSprite);
    host->addChild(fillHolder);
    host->moveToBack();
}

void FadedBackground::onDispose() {
    Sprite::onDispose();
    _backgroundSprite.reset();
}

} // namespace brazemire
