/*
 * Picks the skeleton folder for a chef and skin, has the Spine base class build or rebuild the
 * player from it, then drives that player and the owning entity's sprite. A setup runs
 * chooseFolder first, then startupSetup while there is no player yet, or setupSpineMoviePlayer
 * once there is one. Poses play on track 0 and are dropped while no player exists; fades and
 * facing act on the sprite and are dropped without one. The pending hide is shared by show and
 * hide, so that a timer left from an earlier fade can be stopped.
 */
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefActor.h"

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefFigureRoster.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/MiscUtils.h"
#include "spine_adapter/SkeletonFolder.h"
#include "spine_adapter/SpineMovie.h"

#include <cmath>

namespace brazemire {

void ChefActor::setup(const ChefID& chefID, engine::AssetLoader& assets, const std::optional<std::string>& skinName) {
    engine::Entity* owner = entityPointer();
    // The roster is found through the entity's root, so without an entity the call leaves the
    // figure as it was.
    if (owner == nullptr) {
        return;
    }
    setup(chefID, assets, skinName, ChefFigureRoster::of(*owner));
}

void ChefActor::setup(const ChefID& chefID, engine::AssetLoader& assets, const std::optional<std::string>& skinName,
                      const ChefFigureRoster& roster) {
    // Both fields are set before either build call below, since those calls are handed only the
    // assets.
    directory = chooseFolder(chefID, skinName, assets, roster);
    startingAnimation = kIdleAnimation;
    if (!get_spineMoviePlayer()) {
        startupSetup(assets);
    } else {
        setupSpineMoviePlayer(assets);
    }
}

std::string ChefActor::chooseFolder(const ChefID& chefID, const std::optional<std::string>& skinName,
                                    engine::AssetLoader& assets, const ChefFigureRoster& roster) {
    const std::string& id = chefID.chefIDString;
    // The ids are checked against the roster before they are joined into a path.
    if (!roster.holdsChef(chefID)) {
        gantrel::Debug::logWarning("No chef \"" + id + "\" in the tables; showing " + kFallbackFolder);
        return kFallbackFolder;
    }
    // Chef "astrid" gives "actor/astrid" with no skin or with "default", and "actor/astrid_white"
    // with the skin "white".
    std::string folder = kFolderPrefix + id;
    if (skinName && *skinName != kDefaultSkinName) {
        // An unknown skin falls back to the shared fallback figure, not to the chef's own outfit.
        if (!roster.holdsSkin(chefID, *skinName)) {
            gantrel::Debug::logWarning("No skin \"" + *skinName + "\" of " + id + " in the store; showing " +
                                       kFallbackFolder);
            return kFallbackFolder;
        }
        folder += "_" + *skinName;
    }
    const std::string atlas = spine_adapter::SkeletonFolder::atlasFile(folder);
    if (!assets.getFile(atlas, false)) {
        gantrel::Debug::logWarning("Cannot find the skeleton of " + folder + "; showing " + kFallbackFolder);
        // A chef the tables know always has a figure baked in his pack: a pack that is not loaded shows the
        // player another chef, which is as much a missing asset as a blank picture is.
        assets.signalMissing.emit(atlas);
        return kFallbackFolder;
    }
    return folder;
}

void ChefActor::show(double fadeDuration) {
    engine::Entity* owner = entityPointer();
    engine::Sprite* sprite = owner != nullptr ? owner->sprite() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    // A hide still fading out must not take the figure away again once it has been shown.
    if (_pendingHide) {
        _pendingHide->stopAll();
        _pendingHide.reset();
    }
    sprite->setVisible(true);
    if (fadeDuration > 0) {
        // A fade starts from zero even when the figure is already in full view.
        sprite->alpha = 0;
        sprite->alpha.animateTo(1, fadeDuration);
    } else {
        sprite->alpha = 1;
    }
}

void ChefActor::hide(double fadeDuration) {
    engine::Entity* owner = entityPointer();
    engine::Sprite* sprite = owner != nullptr ? owner->sprite() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    if (fadeDuration <= 0) {
        sprite->alpha = 0;
        sprite->setVisible(false);
        return;
    }
    sprite->alpha = 1;
    sprite->alpha.animateTo(0, fadeDuration);
    // An earlier timer would cut this fade short: after hide(2) and, a second later, hide(3), it
    // would make the sprite invisible one second into the new fade.
    if (_pendingHide) {
        _pendingHide->stopAll();
    }
    _pendingHide = gantrel::MiscUtils::callWithDelay(
        owner,
        [this] {
            _pendingHide.reset();
            // The entity and its sprite are looked up again, as either may have gone during the
            // delay.
            if (engine::Entity* entity = entityPointer(); entity != nullptr && entity->sprite() != nullptr) {
                entity->sprite()->setVisible(false);
            }
        },
        fadeDuration);
}

std::string ChefActor::oneOfTwo(const std::string& stem) const {
    engine::Entity* owner = entityPointer();
    auto services = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr;
    // A draw of 0.3 gives floor(0.6) + 1 = 1 and one of 0.7 gives floor(1.4) + 1 = 2. Without the
    // services the draw is 0, which gives the first animation.
    const double draw = services ? services->random().next() : 0;
    return stem + std::to_string(static_cast<int>(std::floor(2 * draw)) + 1);
}

void ChefActor::loopIdleAnimation() {
    loopAnimation(kIdleAnimation);
}

void ChefActor::loopIntroAnimation() {
    loopAnimation("intro");
}

void ChefActor::loopPreparingAnimation() {
    loopAnimation(oneOfTwo("prep"));
}

void ChefActor::loopCookingAnimation(int animationNumber) {
    // A number other than 0 goes into the name unchecked, so 3 asks for "cook3".
    loopAnimation(animationNumber == 0 ? oneOfTwo("cook") : "cook" + std::to_string(animationNumber));
}

void ChefActor::loopPlatingAnimation() {
    loopAnimation("plating");
}

void ChefActor::loopBattleDoneAnimation() {
    loopAnimation("done");
}

void ChefActor::loopHappyAnimation() {
    loopAnimation("happy");
}

void ChefActor::loopSadnessAnimation() {
    loopAnimation("sad");
}

void ChefActor::loopTauntAnimation(LookDirection lookDirection) {
    loopAnimation("taunt");
    // The other poses leave the facing alone, so a mirrored figure stays mirrored after the taunt
    // until it is faced again.
    faceAtDirectoin(lookDirection);
}

void ChefActor::loopPanicAnimation() {
    loopAnimation("panic");
}

void ChefActor::loopAnimation(const std::string& animationName) {
    if (const auto& movie = get_spineMoviePlayer()) {
        movie->loop(0, animationName);
    }
}

void ChefActor::playAnimation(const std::string& animationName) {
    if (const auto& movie = get_spineMoviePlayer()) {
        movie->play(0, animationName);
    }
}

void ChefActor::faceAtDirectoin(LookDirection lookDirection) {
    engine::Entity* owner = entityPointer();
    if (engine::Sprite* sprite = owner != nullptr ? owner->sprite() : nullptr) {
        // The sign is put on this object's own scaleX, not on the sprite's current one, so a
        // second LEFT keeps the figure mirrored instead of flipping it back.
        sprite->scaleX = lookDirection == LookDirection::LEFT ? -scaleX : scaleX;
    }
}

void ChefActor::resetDirection() {
    faceAtDirectoin(LookDirection::RIGHT);
}

} // namespace brazemire
