/*
 * Places the arrow at a point of the screen's layout and moves it up and down between that point
 * and `kBobHeight` above it. The picture is fetched when the arrow is added and, if it was not
 * there yet, again at each show.
 */
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/TextureSheet.h"

namespace brazemire {

namespace {
/// The picture points up; turned over, its tip is its anchor.
constexpr double kPointingDown = 180;
} // namespace

void TutorialArrow::onAdded() {
    ImageSprite::onAdded();
    rotation = kPointingDown;
    setPointerEnabled(false);
    takePicture();
}

// Does nothing once a picture is set, so it can be called as often as needed.
void TutorialArrow::takePicture() {
    engine::Entity* host = entityPointer();
    if (texture() || host == nullptr) {
        return;
    }
    // The icons arrive with the first screen's packs, which may come after the arrow was made.
    auto assets = engine::getRootComponent<engine::AssetLoader>(*host);
    auto sheet = assets ? assets->getSheet(kSheet, false) : nullptr;
    if (sheet) {
        setTexture(sheet->texture(kItem));
        // The top centre of the unturned picture is the tip; after the half turn the body lies
        // above that point.
        anchorX = naturalWidth() / 2;
        anchorY = 0;
    }
}

void TutorialArrow::show(double layoutX, double layoutY) {
    takePicture();
    engine::Entity* host = entityPointer();
    auto layout = host != nullptr ? host->topmost().getComponentFromChildren<engine::SceneLayout>() : nullptr;
    if (layout) {
        // Layout units become the arrow's own: with the layout at x 100 and scale 0.5, layoutX 400
        // gives 300.
        x = layout->x + layoutX * layout->scaleX;
        y = layout->y + layoutY * layout->scaleY;
    } else {
        setXY(layoutX, layoutY);
    }
    _startingY = y;
    _endingY = _startingY - kBobHeight;
    _isGoingUp = true;
    setVisible(true);
}

void TutorialArrow::onUpdate(double elapsedSeconds) {
    ImageSprite::onUpdate(elapsedSeconds);
    if (!isVisible()) {
        return;
    }
    // A full rise of 10 at speed 30 takes a third of a second. Both ends are clamped, so a
    // half-second frame, a step of 15, still stops at 10.
    const double step = kBobSpeed * elapsedSeconds;
    if (_isGoingUp) {
        y = y - step;
        if (y <= _endingY) {
            y = _endingY;
            _isGoingUp = false;
        }
    } else {
        y = y + step;
        if (y >= _startingY) {
            y = _startingY;
            _isGoingUp = true;
        }
    }
}

} // namespace brazemire
