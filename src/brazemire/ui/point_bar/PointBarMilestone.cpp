/*
 * Shows one medal post as layered pictures plus an animated sparkle, all created when it is added
 * to an entity. Afterwards only visibility and the sparkle's motion change: earning live shows the
 * sparkle, earning silently shows the still medal, and a reset hides both. The earned flag is kept
 * apart from the pictures, and the point bar reads it to avoid earning a medal twice.
 */
#include "brazemire/ui/point_bar/PointBarMilestone.h"

#include "animated_sprite/AnimatedSprite.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"

namespace brazemire {

namespace {

// Negative y is upward, so the post is centred 40 above the milestone's origin and the slot 60
// above it.
constexpr double kPostY = -40;
constexpr double kSlotY = -60;
/// The sparkle's picture sits up and to the left of its origin, so its resting place is off the slot's centre.
constexpr double kSparkleX = -35;
// Tied to the slot and the pop distance: (-35, -95) plus 35 on both axes is (0, -60), the slot's
// centre. Change one of these values and the pop no longer starts there.
constexpr double kSparkleY = -95;
/// How far, down and to the right, the sparkle starts its pop from its resting place: the slot's centre.
constexpr double kPopDistance = 35;

} // namespace

// Needs an entity, which onAdded checks before its first call. Without assets the picture is still
// made, with no texture.
std::shared_ptr<engine::ImageSprite> PointBarMilestone::addPicture(const char* item, double y) {
    engine::Entity* owner = entityPointer();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*owner);
    auto sheet = assets ? assets->getSheet(kSheet) : nullptr;
    auto picture = std::make_shared<engine::ImageSprite>(sheet ? sheet->texture(item) : nullptr);
    picture->centerAnchor();
    picture->y = y;
    auto holder = engine::Entity::create(item);
    owner->addChild(holder);
    holder->addComponent(picture);
    return picture;
}

void PointBarMilestone::onAdded() {
    engine::Sprite::onAdded();
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    addPicture("base_trainingbar_milestone", kPostY);
    addPicture("base_trainingmedal_slot", kSlotY);
    _medalSprite = addPicture("base_trainingmedal_filled", kSlotY);
    // Still medal and sparkle are both created hidden, so a new post shows an empty slot. The
    // other methods then keep at most one of the two visible.
    _medalSprite->setVisible(false);

    _medalAnimation = std::make_shared<animated_sprite::AnimatedSprite>();
    if (auto assets = engine::getRootComponent<engine::AssetLoader>(*owner)) {
        _medalAnimation->setupFromFile(*assets, kSparkleFolder);
    }
    auto holder = engine::Entity::create("medal sparkle");
    owner->addChild(holder);
    holder->addComponent(_medalAnimation);
    _medalAnimation->loopAnimation("idle");
    _medalAnimation->centerAnchor();
    _medalAnimation->setXY(kSparkleX, kSparkleY);
    _medalAnimation->setScale(kSparkleScale);
    _medalAnimation->setVisible(false);
}

// Does not look at the earned flag, so a second call would play the sound and the pop again; the
// point bar skips posts that are already earned.
void PointBarMilestone::triggerMedal() {
    if (engine::Entity* owner = entityPointer()) {
        if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*owner)) {
            audio->playAudio(kMedalSound);
        }
    }
    // Set before the check for pictures, so a post without them still counts as earned and the bar
    // does not trigger it again on every update.
    _isTriggered = true;
    if (!_medalAnimation) {
        return;
    }
    // Needs no null check: onAdded creates the medal before the sparkle, so where there is a
    // sparkle there is a medal. showMedal and reset rely on the two existing together as well.
    _medalSprite->setVisible(false);
    // The sparkle pops out of the slot's centre back up to where it rests.
    auto& sparkle = *_medalAnimation;
    sparkle.setVisible(true);
    // The starting scale and place are set before their animations begin. In 0.5 s the scale goes
    // from 0 to 0.7 and the position from (0, -60) by -35 on each axis to (-35, -95).
    sparkle.setScale(0);
    sparkle.scaleX.animateTo(kSparkleScale, kPopSeconds, engine::ease::expoOut);
    sparkle.scaleY.animateTo(kSparkleScale, kPopSeconds, engine::ease::expoOut);
    sparkle.setXY(kSparkleX + kPopDistance, kSparkleY + kPopDistance);
    sparkle.x.animateBy(-kPopDistance, kPopSeconds, engine::ease::expoOut);
    sparkle.y.animateBy(-kPopDistance, kPopSeconds, engine::ease::expoOut);
}

void PointBarMilestone::showMedal() {
    _isTriggered = true;
    if (_medalSprite) {
        _medalSprite->setVisible(true);
        _medalAnimation->setVisible(false);
    }
}

void PointBarMilestone::reset() {
    _isTriggered = false;
    if (_medalSprite) {
        _medalSprite->setVisible(false);
        _medalAnimation->setVisible(false);
    }
}

} // namespace brazemire
