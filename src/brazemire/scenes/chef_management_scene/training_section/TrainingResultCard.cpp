#include "brazemire/scenes/chef_management_scene/training_section/TrainingResultCard.h"

#include "brazemire/tools/AnimationUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/ScriptHandle.h"
#include "engine/ScriptRunner.h"
#include "engine/TextureSheet.h"
#include "gantrel/utils/MiscUtils.h"

namespace brazemire {

void TrainingResultCard::onStart() {
    engine::Sprite::onStart();
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    auto assets = engine::getRootComponent<engine::AssetLoader>(*owner);
    _starburst = addPicture("training starburst",
                            std::make_shared<engine::ImageSprite>(assets ? assets->getTexture(kStarburst) : nullptr));
    _starburst->setPointerEnabled(false);
    AnimationUtils::rotateContinuously(*_starburst->entity(), *_starburst, kStarburstSecondsPerTurn);
    // The card and its crack shake together, on a holder of their own, so that the starburst stays put.
    _shakeHolder = engine::Entity::create("training card holder");
    owner->addChild(_shakeHolder);
    _shakeHolder->addComponent(std::make_shared<engine::Sprite>());
    _cardPicture = std::make_shared<engine::ImageSprite>();
    _crackOverlay = std::make_shared<engine::ImageSprite>();
    for (const auto& [name, picture] :
         {std::pair{"training card", _cardPicture}, std::pair{"training crack", _crackOverlay}}) {
        auto holder = engine::Entity::create(name);
        _shakeHolder->addChild(holder);
        holder->addComponent(picture);
        picture->setPointerEnabled(false);
    }
    setTrainingID(kFirstCard);
    auto sheet = assets ? assets->getSheet(kCardSheet) : nullptr;
    _crackOverlay->setTexture(sheet ? sheet->texture(kCrack) : nullptr);
    _crackOverlay->centerAnchor();
    _crackOverlay->alpha = kCrackAlpha;
    _crackOverlay->setVisible(false);
}

std::shared_ptr<engine::ImageSprite> TrainingResultCard::addPicture(const std::string& name,
                                                                    std::shared_ptr<engine::ImageSprite> picture) {
    auto holder = engine::Entity::create(name);
    entityPointer()->addChild(holder);
    holder->addComponent(picture);
    picture->centerAnchor();
    return picture;
}

void TrainingResultCard::setTrainingID(const std::string& name) {
    engine::Entity* owner = entityPointer();
    auto assets = owner != nullptr ? engine::getRootComponent<engine::AssetLoader>(*owner) : nullptr;
    auto sheet = assets ? assets->getSheet(kCardSheet) : nullptr;
    if (!_cardPicture || !sheet) {
        return;
    }
    if (auto picture = sheet->texture(name)) {
        _cardPicture->setTexture(std::move(picture));
        _cardPicture->centerAnchor();
    }
}

void TrainingResultCard::playStarburstAnimation() {
    if (!_starburst) {
        return;
    }
    _starburst->setVisible(true);
    _starburst->setScale(0);
    _starburst->scaleX.animateTo(kStarburstScale, kStarburstGrowSeconds);
    _starburst->scaleY.animateTo(kStarburstScale, kStarburstGrowSeconds);
}

void TrainingResultCard::removeStarburstAnimation() {
    if (_starburst) {
        _starburst->setVisible(false);
    }
}

void TrainingResultCard::playCrackAnimation() {
    removeCrackAnimation();
    _pendingCrack = gantrel::MiscUtils::callWithDelay(
        entityPointer(), [this] { startCrack(); }, kCrackDelaySeconds);
}

void TrainingResultCard::startCrack() {
    _pendingCrack.reset();
    if (!_crackOverlay || !_shakeHolder || _shakeHolder->sprite() == nullptr) {
        return;
    }
    _crackOverlay->setVisible(true);
    _shake = AnimationUtils::shakeSprite(*_shakeHolder, *_shakeHolder->sprite(), kShakeStrength, kShakeStrength,
                                         kShakeSeconds);
}

void TrainingResultCard::removeCrackAnimation() {
    if (_shake) {
        _shake->dispose();
        _shake.reset();
    }
    if (_pendingCrack) {
        _pendingCrack->stopAll();
        _pendingCrack.reset();
    }
    if (_crackOverlay) {
        _crackOverlay->setVisible(false);
    }
    // The shake leaves the card where it stopped; it goes back to its place on the card.
    if (_shakeHolder && _shakeHolder->sprite() != nullptr) {
        _shakeHolder->sprite()->setXY(0, 0);
    }
}

} // namespace brazemire
