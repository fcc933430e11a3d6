/*
 * Schedules a versus splash as three delayed steps counted from the scene's start. Setup places
 * both pose sprites outside the view and shrinks the emblem to nothing, the slam brings them
 * together at 1 s, the drift begins at 1.25 s and the close comes at 3.25 s. The later steps work
 * on the sprites that setup stored, so setup has to finish before the first delay fires. The
 * battle is held weakly and read only while the poses are made; without it the splash still runs,
 * with poses that have no texture. The end callback is handed over once, after the scene has been
 * asked to close.
 */
#include "brazemire/scenes/versus_intro_scene/VersusIntroScene.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

namespace {

// Yields null when the group, its current battler or the chef is missing; addPose turns that into
// a sprite without a texture.
std::shared_ptr<Chef> currentChef(const std::shared_ptr<BattlerGroup>& group) {
    const auto battler = group ? group->get_currentBattler() : nullptr;
    return battler ? battler->get_chef() : nullptr;
}

} // namespace

VersusIntroScene::VersusIntroScene(std::weak_ptr<BattleManager> battleManager, std::function<void()> onEnded)
    : _battleManager(std::move(battleManager)), _toCallOnEnded(std::move(onEnded)) {}

// Any entity of the tree will do, because the tables and the skin manager are looked up from the
// topmost one. Without a skin manager the skin stays empty and the path is built from the chef's
// id and pose alone.
std::string VersusIntroScene::tauntPosePath(engine::Entity& anyEntity, const Chef& chef) {
    engine::Entity& root = anyEntity.topmost();
    const CharacterUtils characters(root.getComponent<GameTables>());
    auto skins = root.getComponent<SkinManager>();
    const std::string& id = chef.get_chefID().chefIDString;
    const auto skin = skins ? skins->getSkinNameForCharacter(id, true, true) : std::nullopt;
    return characters.getCharacterPosePath(id, characters.getPoseFileName(id, "taunt"), skin).getFullPath();
}

double VersusIntroScene::sceneWidth() const {
    auto shown = layout();
    return shown ? shown->naturalWidth() : 0;
}

double VersusIntroScene::sceneHeight() const {
    auto shown = layout();
    return shown ? shown->naturalHeight() : 0;
}

// Without an entity or a layout nothing is scheduled, so the end callback is not called from here
// either.
void VersusIntroScene::onStart() {
    gantrel::SceneComponent::onStart();
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    setupVersusIcon();
    setupPlayerSprite();
    setupOpponentSprite();
    // The delays dovetail with the animation lengths: the slam starts at 1 s and lasts 0.25 s, so
    // the drift at 1.25 s takes over resting sprites, and its 2 s end at 3.25 s, just as the close
    // begins.
    callWithDelay(kSlamAtSeconds, [this] { playShowcaseAnimation(); });
    callWithDelay(kLingerAtSeconds, [this] { playLingerAnimation(); });
    callWithDelay(kDoneAtSeconds, [this] { onVersusIntroIsDone(); });
}

void VersusIntroScene::setupVersusIcon() {
    auto icon = layout()->findEntity("versus_icon");
    if (!icon || icon->sprite() == nullptr) {
        return;
    }
    // The layout hands out a plain pointer, so shared ownership is recovered from the sprite
    // itself and cast back to its type.
    _versusIconSprite = std::static_pointer_cast<engine::Sprite>(icon->sprite()->shared_from_this());
    // Zero scale hides the emblem until the slam grows it to full size. A layout without the
    // emblem leaves the field null, and the animations then skip it.
    _versusIconSprite->setScale(0);
}

// Always returns a sprite, even with no chef or no asset loader, so the callers can measure and
// animate it unchecked. The sprite sits on its own child entity of the scene.
std::shared_ptr<engine::ImageSprite> VersusIntroScene::addPose(const std::shared_ptr<Chef>& chef,
                                                               const char* entityName) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto pose = std::make_shared<engine::ImageSprite>(
        assets && chef ? assets->getTexture(tauntPosePath(*entityPointer(), *chef)) : nullptr);
    auto holder = engine::Entity::create(entityName);
    holder->addComponent(pose);
    entityPointer()->addChild(holder);
    return pose;
}

void VersusIntroScene::setupPlayerSprite() {
    auto battle = _battleManager.lock();
    _playerSprite = addPose(currentChef(battle ? battle->get_playerBattlerGroup() : nullptr), "player taunt");
    const double width = _playerSprite->naturalWidth();
    // The anchor on the right edge makes x the position of the pose's inner side. A pose 400 wide
    // starts with that edge at -200, wholly out of view on the left.
    _playerSprite->setAnchor(width, _playerSprite->naturalHeight() / 2);
    _playerSprite->setXY(-width / 2, sceneHeight() / 2);
}

void VersusIntroScene::setupOpponentSprite() {
    auto battle = _battleManager.lock();
    _opponentSprite = addPose(currentChef(battle ? battle->get_opponentBattlerGroup() : nullptr), "opponent taunt");
    const double width = _opponentSprite->naturalWidth();
    // The mirrored pose extends to the left of its anchor, so x marks its outer, right-hand side.
    // With a scene 1000 wide and a pose 400 wide it starts at 1400 and covers 1000 to 1400, just
    // past the right border.
    _opponentSprite->scaleX = -1;
    _opponentSprite->setAnchor(0, _opponentSprite->naturalHeight() / 2);
    _opponentSprite->setXY(sceneWidth() + width, sceneHeight() / 2);
}

void VersusIntroScene::playShowcaseAnimation() {
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entityPointer())) {
        audio->playAudio(kBoomSound);
    }
    const double centre = sceneWidth() / 2;
    _playerSprite->x.animateTo(centre - kCentreGap, kSlamSeconds, engine::ease::bounceOut);
    // The pose's width is added because x is its outer side. In a scene 1000 wide with a pose 400
    // wide, x goes to 1000 and the inner side to 600, matching the player's inner side at 400:
    // each is 100 from the centre.
    _opponentSprite->x.animateTo(centre + _opponentSprite->naturalWidth() + kCentreGap, kSlamSeconds,
                                 engine::ease::bounceOut);
    if (_versusIconSprite) {
        _versusIconSprite->scaleX.animateTo(1, kSlamSeconds, engine::ease::bounceOut);
        _versusIconSprite->scaleY.animateTo(1, kSlamSeconds, engine::ease::bounceOut);
    }
}

void VersusIntroScene::playLingerAnimation() {
    // The drift is relative to where the slam ended, and the opponent gets the negated amounts, so
    // the two slide in opposite directions.
    _playerSprite->x.animateBy(kLingerDriftX, kLingerSeconds, engine::ease::sineOut);
    _playerSprite->y.animateBy(kLingerDriftY, kLingerSeconds, engine::ease::sineOut);
    _opponentSprite->x.animateBy(-kLingerDriftX, kLingerSeconds, engine::ease::sineOut);
    _opponentSprite->y.animateBy(-kLingerDriftY, kLingerSeconds, engine::ease::sineOut);
    if (_versusIconSprite) {
        _versusIconSprite->scaleX.animateTo(kLingerIconScale, kLingerSeconds, engine::ease::sineOut);
        _versusIconSprite->scaleY.animateTo(kLingerIconScale, kLingerSeconds, engine::ease::sineOut);
        // The turn takes 3 s, longer than the 2 s drift, so the emblem is still moving while the
        // 0.7 s fade plays.
        _versusIconSprite->rotation.animateBy(kIconTurnDegrees, kIconTurnSeconds, engine::ease::sineInOut);
    }
}

void VersusIntroScene::onVersusIntroIsDone() {
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this, std::make_shared<engine::FadeTransition>(kFadeSeconds, engine::ease::expoIn));
    }
    // The callback is moved to a local and the field cleared before the call, so a second pass
    // finds nothing to run and the function stays alive even if calling it tears the scene down.
    // The explicit null is needed because a moved-from function has no guaranteed state.
    std::function<void()> onEnded = std::move(_toCallOnEnded);
    _toCallOnEnded = nullptr;
    if (onEnded) {
        onEnded();
    }
}

void VersusIntroScene::onDispose() {
    gantrel::SceneComponent::onDispose();
    _toCallOnEnded = nullptr;
    _versusIconSprite = nullptr;
    _playerSprite = nullptr;
    _opponentSprite = nullptr;
}

} // namespace brazemire
