/*
 * Keeps two slots, a loop and a one-shot, and puts the current frame of one of them on a single
 * image sprite. The one-shot goes first while it holds a flipbook; loop() empties it, while play()
 * leaves the loop's elapsed time alone. Showing an empty slot clears the texture.
 */
#include "engine/MoviePlayer.h"

#include "engine/Entity.h"
#include "engine/ImageSprite.h"

namespace brazemire::engine {

namespace {

const std::string kNoName;

} // namespace

MoviePlayer::MoviePlayer(std::shared_ptr<MovieLibrary> library) : _library(std::move(library)) {}

void MoviePlayer::onAdded() {
    // A second call keeps the entity already made, so the owner gets no second movie child.
    if (_movieEntity) {
        return;
    }
    _movieEntity = Entity::create("movie");
    _picture = std::make_shared<ImageSprite>();
    _movieEntity->addComponent(_picture);
    if (Entity* owner = entityPointer()) {
        owner->addChild(_movieEntity);
    }
}

void MoviePlayer::loop(const std::string& name, bool restart) {
    auto flipbook = _library ? _library->find(name) : nullptr;
    if (isDisposed() || !flipbook) {
        return;
    }
    _oneShot = {};
    // With restart false, the elapsed time survives only when this name is already looping and the
    // cache is on.
    if (restart || !_loop.flipbook || _loop.flipbook->name() != name || !_cacheEnabled) {
        _loop = {flipbook, 0};
    }
    show(_loop);
}

void MoviePlayer::play(const std::string& name, bool restart) {
    auto flipbook = _library ? _library->find(name) : nullptr;
    if (isDisposed() || !flipbook) {
        return;
    }
    if (restart || !_oneShot.flipbook || _oneShot.flipbook->name() != name || !_cacheEnabled) {
        _oneShot = {flipbook, 0};
    }
    show(_oneShot);
}

const std::string& MoviePlayer::loopingName() const {
    return _loop.flipbook ? _loop.flipbook->name() : kNoName;
}

const std::string& MoviePlayer::oneShotName() const {
    return _oneShot.flipbook ? _oneShot.flipbook->name() : kNoName;
}

void MoviePlayer::show(const Movie& movie) {
    if (_picture) {
        _picture->setTexture(movie.flipbook ? movie.flipbook->frameAt(movie.elapsed) : nullptr);
    }
}

void MoviePlayer::onUpdate(double elapsedSeconds) {
    if (_oneShot.flipbook) {
        // The loop does not advance while a one-shot hides it.
        if (_oneShot.elapsed + elapsedSeconds > _oneShot.flipbook->duration()) {
            // A one-shot of 1 s at 0.95 s ends here on a step of 0.1 s. The loop's frame shows in
            // the same update, and the step is not added to the loop's time.
            _oneShot = {};
            show(_loop);
            return;
        }
        _oneShot.elapsed += elapsedSeconds;
        show(_oneShot);
        return;
    }
    if (_loop.flipbook) {
        // The time is not wrapped at the flipbook's duration; frameAt receives it as it stands.
        _loop.elapsed += elapsedSeconds;
        show(_loop);
    }
}

void MoviePlayer::onDispose() {
    if (_movieEntity) {
        _movieEntity->dispose();
    }
    Component::onDispose();
}

} // namespace brazemire::engine
