/*
 * Puts a skeleton where a layout placed an object. At start it looks for an asset loader among the
 * parents, swaps the placeholder for an empty sprite and builds a SpineMovie on a child entity.
 * The build can be repeated, and each one first removes the movie before it. Failures are logged,
 * and reported when the services can be reached.
 */
#include "spine_adapter/SpineMovieObject.h"

#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/RuntimeServices.h"
#include "engine/Sprite.h"
#include "gantrel/debug/Debug.h"
#include "skeleton/Skeleton.h"
#include "spine_adapter/SkeletonFolder.h"
#include "spine_adapter/SpineData.h"
#include "spine_adapter/SpineMovie.h"

namespace brazemire::spine_adapter {

SpineMovieObject::SpineMovieObject() {
    declareProperty("directory", directory);
    declareProperty("startingAnimation", startingAnimation);
    declareProperty("scaleX", scaleX);
    declareProperty("scaleY", scaleY);
    declareProperty("xOffset", xOffset);
    declareProperty("yOffset", yOffset);
    declareProperty("playOnStartUp", playOnStartUp);
    declareProperty("isLooping", isLooping);
    declareProperty("setupOnStartup", setupOnStartup);
}

void SpineMovieObject::onStart() {
    EditorObject::onStart();
    engine::Entity* owner = entityPointer();
    if (!setupOnStartup || owner == nullptr) {
        return;
    }
    if (auto assets = owner->getComponentFromParents<engine::AssetLoader>()) {
        startupSetup(*assets);
    }
}

void SpineMovieObject::startupSetup(engine::AssetLoader& assets) {
    diposeTempImageAsset();
    setupSpineMoviePlayer(assets);
}

void SpineMovieObject::diposeTempImageAsset() {
    engine::Entity* owner = entityPointer();
    if (_hasDisposedTempImageAsset || owner == nullptr) {
        return;
    }
    // The flag is set only once there is an owner, so a call made too early does not use up the
    // single swap.
    _hasDisposedTempImageAsset = true;
    auto replacement = std::make_shared<engine::Sprite>();
    // The position is read before the swap disposes the placeholder. One at 100, 40 with offsets
    // 5, -10 puts the new sprite at 105, 30; without a placeholder the offsets alone count.
    const engine::Sprite* placeholder = owner->sprite();
    const double x = placeholder != nullptr ? placeholder->x.get() : 0;
    const double y = placeholder != nullptr ? placeholder->y.get() : 0;
    replacement->setXY(x + xOffset, y + yOffset);
    // Taking the sprite's place on the entity disposes the placeholder.
    owner->addComponent(replacement);
}

void SpineMovieObject::removeSpineMoviePlayer() {
    if (!_spineMoviePlayer) {
        return;
    }
    if (auto movieEntity = _spineMoviePlayer->entity()) {
        movieEntity->dispose();
    }
    _spineMoviePlayer->dispose();
    _spineMoviePlayer.reset();
}

void SpineMovieObject::setupSpineMoviePlayer(engine::AssetLoader& assets) {
    // The old movie goes before any check, so a build that stops early leaves none instead of the
    // former figure.
    removeSpineMoviePlayer();
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    const std::string folder = directory.value_or("");
    // A figure placed without a skeleton waits for the code that says whose it is.
    if (folder.empty()) {
        return;
    }
    const std::string name = SkeletonFolder::name(folder);
    // The atlas is looked up ahead of the load so that its absence gets this message:
    // "actor/vedori" reports "Cannot get file with actor/vedori - vedori".
    if (!assets.getFile(SkeletonFolder::atlasFile(folder), false)) {
        reportProblem("Cannot get file with " + folder + " - " + name);
        return;
    }
    auto data = SpineData::load(assets, folder);
    if (!data) {
        reportProblem(data.error());
        return;
    }
    // The folder's last segment doubles as the skin's name, so "actor/vedori" asks for the skin
    // "vedori".
    auto movie = std::make_shared<SpineMovie>(std::move(*data), name);
    if (playOnStartUp && startingAnimation) {
        if (isLooping) {
            movie->loop(0, *startingAnimation);
        } else {
            // A new movie remembers no loop, so nothing is queued behind this one-shot.
            movie->play(0, *startingAnimation);
        }
    }
    movie->skeleton().setSlotsToSetupPose();
    movie->skeleton().updateWorldTransform();

    auto movieEntity = engine::Entity::create("spine_movie");
    owner->addChild(movieEntity);
    // The child entity is already under the owner when the movie joins it, so the movie can reach
    // the root's services and tell the refusals it queued while it was being set up.
    movieEntity->addComponent(movie);
    _spineMoviePlayer = movie;
    // The scale goes on the owner's sprite, apart from the scales the movie sets on its own
    // pictures each frame.
    if (engine::Sprite* sprite = owner->sprite()) {
        sprite->scaleX = scaleX;
        sprite->scaleY = scaleY;
    }
}

// Nothing is queued here, unlike in SpineMovie: without an owner or services the problem is only
// logged.
void SpineMovieObject::reportProblem(const std::string& problem) {
    gantrel::Debug::logError(problem);
    engine::Entity* owner = entityPointer();
    if (auto services = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr) {
        services->reportProblem(problem);
    }
}

} // namespace brazemire::spine_adapter
