/*
 * Plays animations on a skeleton and shows the result as one sprite for each region attachment
 * drawn so far. Calls to loop and play only set up the tracks; onUpdate then advances them, poses
 * the skeleton and places the pictures through poseAndPlace. The skeleton is the one held by the
 * SpineData, shared and not copied. Problems pass through a queue, which is emptied once the run's
 * services can be reached.
 */
#include "spine_adapter/SpineMovie.h"

#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/EntityTools.h"
#include "skeleton/Skeleton.h"
#include "spine_adapter/RegionSprite.h"
#include "spine_adapter/SpineData.h"
#include "spine_adapter/SpineTexture.h"
#include "spine_adapter/SpineTextureAtlas.h"

namespace brazemire::spine_adapter {

// The skeleton and the state are taken from _data because the parameter has been moved from by
// then, so _data must stay declared before both.
SpineMovie::SpineMovie(std::shared_ptr<SpineData> data, const std::optional<std::string>& skinName)
    : _data(std::move(data)), _skeleton(_data->skeleton()), _state(_data->skeletonData()),
      _holder(engine::Entity::create("spine_holder")), _holderSprite(std::make_shared<engine::Sprite>()) {
    // A skin refused here is queued, since the movie is on no entity yet; onAdded tells it later.
    applySkin(skinName);
    // Flipped in y, the skeleton's world runs downwards like the screen's.
    _skeleton->setFlipY(true);
    _skeleton->setToSetupPose();
    _skeleton->updateWorldTransform();
    _holder->addComponent(_holderSprite);
}

void SpineMovie::applySkin(const std::optional<std::string>& name) {
    const auto& skins = _skeleton->data().skins;
    // A skeleton with its default skin alone wears that whatever it is asked.
    if (skins.size() <= 1) {
        return;
    }
    // More than one skin is certain here, so index 1 exists: of "default", "red" and "blue", no
    // name picks "red".
    const std::string wanted = name ? *name : skins[1].name();
    if (auto status = _skeleton->setSkin(wanted); !status) {
        refuse(status.error());
    }
}

SpineMovie& SpineMovie::setSkin(const std::string& name) {
    applySkin(name);
    _skin = name;
    return *this;
}

SpineMovie& SpineMovie::loop(int track, const std::string& name) {
    _loopAnimation = name;
    if (auto status = _state.setAnimation(track, name, true); !status) {
        refuse(status.error());
    }
    return *this;
}

SpineMovie& SpineMovie::play(int track, const std::string& name, double delay) {
    if (auto status = _state.setAnimation(track, name, false); !status) {
        refuse(status.error());
        // A refused one-shot leaves before the loop is queued, so nothing is added behind what the
        // track already plays.
        return *this;
    }
    if (_loopAnimation) {
        if (auto status = _state.addAnimation(track, *_loopAnimation, true, delay); !status) {
            refuse(status.error());
        }
    }
    return *this;
}

void SpineMovie::refuse(const std::string& problem) {
    gantrel::Debug::logError(problem);
    // Every problem goes through the queue, even when it can be told at once, so older ones are
    // told first.
    _untoldProblems.push_back(problem);
    tellProblems();
}

void SpineMovie::tellProblems() {
    engine::Entity* owner = entityPointer();
    auto services = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr;
    if (!services) {
        // The queue is kept when the services are out of reach, for a later call to tell.
        return;
    }
    // The list is taken out before reporting, so a refusal raised during a report joins a fresh
    // queue and does not disturb the loop. The clear is needed because a moved-from vector has no
    // promised content.
    auto problems = std::move(_untoldProblems);
    _untoldProblems.clear();
    for (const auto& problem : problems) {
        services->reportProblem(problem);
    }
}

void SpineMovie::onAdded() {
    if (engine::Entity* owner = entityPointer()) {
        owner->addChild(_holder);
    }
    tellProblems();
}

void SpineMovie::onUpdate(double elapsedSeconds) {
    poseAndPlace(elapsedSeconds);
}

// Pictures are made at first use and keyed by the attachment's address, so attachments of equal
// name keep separate pictures. One that is no longer drawn stays here hidden, ready for reuse.
SpineMovie::Picture& SpineMovie::pictureOf(const skeleton::RegionAttachment& attachment) {
    auto found = _pictures.find(&attachment);
    if (found != _pictures.end()) {
        return found->second;
    }
    Picture picture;
    const auto page = _data->atlas()->page(attachment.region.page);
    picture.sprite = std::make_shared<RegionSprite>(attachment, *page->texture());
    picture.entity = engine::Entity::create(attachment.name);
    picture.entity->addComponent(picture.sprite);
    // Index 0 is provisional: poseAndPlace moves the new picture to its place in the draw order
    // right after this call.
    _holder->addChildAt(picture.entity, 0);
    return _pictures.emplace(&attachment, std::move(picture)).first->second;
}

void SpineMovie::poseAndPlace(double elapsedSeconds) {
    auto& skeleton = *_skeleton;
    // The order matters: the tracks advance, then their pose is applied, and only then are the
    // world transforms worked out that the placing below reads.
    _state.update(elapsedSeconds);
    _state.apply(skeleton);
    skeleton.updateWorldTransform();
    skeleton.update(elapsedSeconds);

    // All pictures are hidden first and only those in the draw order are shown again, so an
    // attachment its slot has dropped disappears.
    for (auto& [attachment, picture] : _pictures) {
        picture.sprite->setVisible(false);
    }
    // With y flipped, as the constructor sets it, signY is 1. Flipping x as well makes signX and
    // turnSign -1, which mirrors the picture and reverses its turn.
    const double signX = skeleton.flipX() ? -1 : 1;
    const double signY = skeleton.flipY() ? 1 : -1;
    const double turnSign = signX * signY;

    const auto& order = skeleton.drawOrder();
    for (std::size_t place = 0; place < order.size(); ++place) {
        const auto& slot = skeleton.slots()[static_cast<std::size_t>(order[place])];
        if (slot.attachment == nullptr) {
            continue;
        }
        const auto& attachment = *slot.attachment;
        const auto& region = attachment.region;
        const auto& bone = skeleton.bones()[static_cast<std::size_t>(slot.bone)];
        auto& picture = pictureOf(attachment);
        // Only a picture out of place is moved, so a steady pose costs no reshuffling of the holder.
        if (picture.entity->indexInParent() != place) {
            gantrel::EntityTools::moveChildToIndex(*picture.entity, static_cast<int>(place));
        }
        auto& sprite = *picture.sprite;
        // The offset is in the bone's space and the bone's matrix turns it into the world's. With
        // an unturned, unscaled bone at x 100, an attachment x of 10 and an offsetX of 2, the
        // sprite lands at 108 plus the skeleton's x.
        const double localX = attachment.x - region.offsetX;
        const double localY = attachment.y - region.offsetY;
        sprite.x = bone.worldX + localX * bone.m00 + localY * bone.m01 + skeleton.x();
        sprite.y = bone.worldY + localX * bone.m10 + localY * bone.m11 + skeleton.y();
        sprite.alpha = slot.color.a;
        // For a region stored on its side, a bone at 30 and an attachment at 10 give 90 - 40 = 50
        // when turnSign is 1.
        sprite.rotation = sprite.baseRotation() - (bone.worldRotation + attachment.rotation) * turnSign;
        // The attachment's stretch is added to the bone's, not multiplied by it.
        sprite.scaleX = (bone.worldScaleX + attachment.scaleX - 1) * signX;
        // A bone scale of 1.5 with an attachment scale of 1.2 gives 1.7, where a product would
        // give 1.8.
        sprite.scaleY = (bone.worldScaleY + attachment.scaleY - 1) * signY;
        sprite.setVisible(true);
    }
}

void SpineMovie::onDispose() {
    _holder->dispose();
    engine::Component::onDispose();
}

} // namespace brazemire::spine_adapter
