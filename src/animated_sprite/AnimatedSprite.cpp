/*
 * Turns a flipbook folder into a table of animations and a list of pictures, builds a Flipbook
 * from each table entry, and shows them through a player on a child entity. The player's library
 * is made from the flipbooks when the sprite joins an entity, so the folder has to be read before
 * that. Requests to loop or play both pass through startAnimation, which checks the name and moves
 * the offset sprite before the player is told anything.
 */
#include "animated_sprite/AnimatedSprite.h"

#include "animated_sprite/AnimatedSpritePlayer.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/Flipbook.h"
#include "engine/Json.h"
#include "engine/MovieLibrary.h"
#include "engine/RuntimeServices.h"
#include "engine/Texture.h"
#include "gantrel/debug/Debug.h"

namespace brazemire::animated_sprite {

namespace {

// Gives "name" for "a/b/name" and the whole text when there is no slash. A trailing slash would
// leave nothing, so directories are passed without one.
std::string lastSegment(const std::string& directory) {
    const std::size_t slash = directory.rfind('/');
    return slash == std::string::npos ? directory : directory.substr(slash + 1);
}

} // namespace

AnimatedSprite::AnimatedSprite(bool cacheAnimationOnSetup) : _cacheAnimationOnSetup(cacheAnimationOnSetup) {}

// Both failures return before the picture list or the table is touched. Animations put in earlier
// with addAnimation stay, unless the file has one of the same name, and their indexes then refer
// to the pictures of this file.
bool AnimatedSprite::setupFromFile(engine::AssetLoader& assets, const std::string& directory, bool required) {
    const std::string fileName = directory + "/" + lastSegment(directory) + ".json";
    auto text = assets.getFile(fileName, required);
    if (!text) {
        gantrel::Debug::logWarning("Flipbook file " + fileName + " cannot be found!");
        return false;
    }
    auto document = engine::Json::parse(*text, fileName);
    if (!document || !document->isObject()) {
        gantrel::Debug::logWarning("Flipbook file " + fileName + " is not a flipbook");
        return false;
    }
    const engine::Json& flipbook = *document;
    _pictures.clear();
    for (const engine::Json& entry : flipbook["textureArray"].elements()) {
        _pictures.push_back(directory + "/" + entry.text());
    }
    for (const auto& [name, animation] : flipbook["animations"].members()) {
        std::vector<int> frames;
        for (const engine::Json& index : animation["frameArray"].elements()) {
            // An index that cannot be read becomes -1, which buildFlipbooks warns about and shows
            // as a blank.
            frames.push_back(static_cast<int>(index.integer(-1)));
        }
        // An offset the file leaves out draws the pictures at the sprite's origin.
        addAnimation(name, std::move(frames), 1 / animation["fps"].number(1), animation["xOffset"].number(0),
                     animation["yOffset"].number(0));
    }
    // Comes after both loops, because it looks up the table's indexes in the finished picture
    // list.
    buildFlipbooks(assets, required);
    _isSetUp = true;
    return true;
}

void AnimatedSprite::buildFlipbooks(engine::AssetLoader& assets, bool required) {
    _flipbooks.clear();
    for (const auto& [name, animation] : _animations) {
        std::vector<std::shared_ptr<engine::Texture>> frames;
        frames.reserve(animation.frameSequence.size());
        for (const int index : animation.frameSequence) {
            // The test for a negative index comes first, since the cast would turn -1 into a huge
            // number.
            const bool known = index >= 0 && static_cast<std::size_t>(index) < _pictures.size();
            if (!known) {
                gantrel::Debug::logWarning("Animation " + name + " shows picture " + std::to_string(index) +
                                           ", which its flipbook does not have");
            }
            // A missing picture leaves a blank in its place, so the animation keeps its timing.
            frames.push_back(known ? assets.getTexture(_pictures[static_cast<std::size_t>(index)], required) : nullptr);
        }
        auto flipbook = std::make_shared<engine::Flipbook>(name, std::move(frames));
        // The whole sequence's length in seconds. Eight pictures at an "fps" of 2 have an
        // animationSpeed of 0.5, so they last 8 × 0.5 / 10 = 0.4 seconds.
        flipbook->setDuration(static_cast<double>(animation.frameSequence.size()) * animation.animationSpeed /
                              ANIMATION_SPEED_DIVIDER);
        _flipbooks.push_back(std::move(flipbook));
    }
}

void AnimatedSprite::addAnimation(const std::string& name, std::vector<int> frames, double secondsPerPicture,
                                  double xOffset, double yOffset) {
    // AnimationSet has no default constructor, so the map's [] operator could not be used here.
    _animations.insert_or_assign(name, AnimationSet(name, std::move(frames), secondsPerPicture, xOffset, yOffset));
}

// The offset is set again even when the running loop is left alone, because startAnimation is
// called before the names are compared.
void AnimatedSprite::loopAnimation(const std::string& name, bool restart) {
    // The player's cache is off, so it would start even a running loop afresh; without a restart it goes on.
    if (startAnimation(name) && (restart || _player->loopingName() != name)) {
        _player->loop(name);
    }
}

// Works as loopAnimation does, but compares with the one-shot's name, so a loop of the same name
// does not hold it back.
void AnimatedSprite::playAnimation(const std::string& name, bool restart) {
    if (startAnimation(name) && (restart || _player->oneShotName() != name)) {
        _player->play(name);
    }
}

// Returns true only when the name is in the table and there is a player to show it; the callers
// touch _player only after that.
bool AnimatedSprite::startAnimation(const std::string& name) {
    if (!isAnimationExisting(name)) {
        // Asked to play, a missing animation is a fault of the content that a developer must hear of.
        engine::Entity* owner = entityPointer();
        if (auto services = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr) {
            services->reportProblem("The flipbook has no animation \"" + name + "\"");
        }
        return false;
    }
    // Until onAdded has made the player, a request is dropped, not kept for later.
    if (!_player) {
        return false;
    }
    const AnimationSet& animation = _animations.at(name);
    // The offset goes on the child's sprite, so the position that this sprite was given by its
    // owner is left as it is.
    _offsetSprite->setXY(animation.xOffset, animation.yOffset);
    return true;
}

bool AnimatedSprite::isAnimationExisting(const std::string& name) const {
    if (_animations.contains(name)) {
        return true;
    }
    gantrel::Debug::logWarning(name + " animation does not exist");
    return false;
}

void AnimatedSprite::cacheAnimationList() {
    if (!_player) {
        return;
    }
    for (const auto& [name, animation] : _animations) {
        _player->cacheAnimation(name);
    }
}

void AnimatedSprite::onAdded() {
    Sprite::onAdded();
    engine::Entity* owner = entityPointer();
    // A sprite that already has its player keeps it, so being added again does not hang a second
    // child entity on the owner.
    if (owner == nullptr || _player) {
        return;
    }
    _player = std::make_shared<AnimatedSpritePlayer>(std::make_shared<engine::MovieLibrary>(_flipbooks));
    _offsetSprite = std::make_shared<engine::Sprite>();
    _playerEntity = engine::Entity::create("animated sprite player");
    _playerEntity->addComponent(_offsetSprite);
    _playerEntity->addComponent(_player);
    owner->addChild(_playerEntity);
    _player->setCacheEnabled(false);
    if (_cacheAnimationOnSetup) {
        cacheAnimationList();
    }
}

void AnimatedSprite::onDispose() {
    // A sprite that was never added has no child entity to dispose of. The entity goes before the
    // references to its components are let go, and the base class is told last.
    if (_playerEntity) {
        _playerEntity->dispose();
    }
    _animations.clear();
    _pictures.clear();
    _flipbooks.clear();
    _player.reset();
    _offsetSprite.reset();
    _playerEntity.reset();
    Sprite::onDispose();
}

} // namespace brazemire::animated_sprite
