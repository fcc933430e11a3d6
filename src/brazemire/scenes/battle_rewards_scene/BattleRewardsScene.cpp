/*
 * Shows what a finished battle paid out and hands control back through a callback when the player
 * leaves. onStart first boils the rewards, the result and a possible arena round down to _amounts,
 * and the setup steps after it read those figures to dress the layout. A won ingredient appears as
 * a card, and the continue button stays hidden until that card has been revealed. The button and
 * the back action both end in playExitAnimation, which runs once, but the button has more
 * conditions to pass.
 */
#include "brazemire/scenes/battle_rewards_scene/BattleRewardsScene.h"

#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/computations/Pvp.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/ui/ingredient/IngredientCardUI.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/utils/particle_emitter/Particle.h"
#include "pallimo/utils/particle_emitter/ParticleEmitter.h"

namespace brazemire {

namespace {

constexpr const char* kVolumeKey = "overallBGMVolume";

// The returned entity has no parent, so the caller has to add it to the tree for the component to
// take part in the scene.
std::shared_ptr<engine::Entity> holderFor(const std::shared_ptr<engine::Component>& component, const char* name) {
    auto holder = engine::Entity::create(name);
    holder->addComponent(component);
    return holder;
}

} // namespace

// Gathers the figures in one place without changing the rewards. A non-null arenaRound marks an
// arena battle: its fame is computed from both sides' standing, with a missing opponent fame
// counted as 0, while cash and gems still come from the rewards.
BattleRewardsAmounts BattleRewardsAmounts::of(const CompetitionRewards& rewards, bool playerWon, bool isPerfect,
                                              const PvpCompetition* arenaRound, const PvpFameNumbers& fameNumbers) {
    BattleRewardsAmounts amounts;
    amounts.cash = rewards.get_cashReward();
    amounts.gems = rewards.get_gemReward();
    amounts.isPvp = arenaRound != nullptr;
    amounts.fame = amounts.isPvp ? Pvp::computeFameReward(fameNumbers, playerWon, arenaRound->getPlayerFame(),
                                                          arenaRound->getOpponentFame().value_or(0))
                                 : rewards.get_fameReward();
    amounts.isPerfect = isPerfect;
    // A badge needs an amount to stand beside and a multiplier that changes something. Fame 30
    // with a multiplier of 2 shows one, while fame 30 with 1, or fame 0 with 2, does not. The
    // multiplier is only tested here and is not applied to the amount.
    amounts.showsFameBadge = !amounts.isPvp && amounts.fame > 0 && rewards.getFameRewardMultiplier() > 1;
    amounts.showsCashBadge = !amounts.isPvp && amounts.cash > 0 && rewards.getCashRewardMultiplier() > 1;
    return amounts;
}

BattleRewardsScene::BattleRewardsScene(std::weak_ptr<BattleManager> battleManager, bool playerWon,
                                       std::shared_ptr<CompetitionRewards> rewards, std::function<void()> onClosed)
    : _battleManager(std::move(battleManager)), _playerWon(playerWon), _rewards(std::move(rewards)),
      _toCallOnClosed(std::move(onClosed)) {}

void BattleRewardsScene::onStart() {
    gantrel::SceneComponent::onStart();
    auto battle = _battleManager.lock();
    if (entityPointer() == nullptr || !layout() || !_rewards || !battle) {
        return;
    }
    const auto current = battle->getCurrentCompetition();
    // The type is tested before the cast, and a competition of another type gives null, which
    // later means "not an arena battle". The bare pointer is valid while current holds the
    // competition, so it must not be kept beyond this method.
    const auto* arenaRound = current && current->get_competitionType() == CompetitionType::PVP
                                 ? dynamic_cast<const PvpCompetition*>(current.get())
                                 : nullptr;
    auto config = engine::getRootComponent<GlobalConfig>(*entityPointer());
    const PvpFameNumbers numbers = config ? Pvp::getPvpFameNumbersFromConfig(*config) : PvpFameNumbers{};
    // Has to come before the setup steps, because the labels, the badges and the win or lose
    // picture all read _amounts.
    _amounts = BattleRewardsAmounts::of(*_rewards, _playerWon, determineIfPerfectScore(), arenaRound, numbers);
    FadedBackground::dimBehind(*entityPointer(), "rewards dimmer", kDimSeconds, kDimAlpha);
    setupPlayerSprite();
    setupLabels();
    setupMultiplierSprites();
    setupWinLoseSprite();
    // Must run before setupIngredientContainer, which hides the button sprite that this step
    // stores. In the other order there would be nothing to hide, and the button would be usable
    // before the card is revealed.
    setupContinueButton();
    setupIngredientContainer();
    setupStarburstSprite();
    if (_playerWon) {
        callWithDelay(kConfettiDelaySeconds, [this] { burstConfetti(); });
        playVictoryMusic();
    } else {
        playLoseMusic();
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // Back leaves at once, also while the card still lies face down: the world map credits it all the same.
        _backButtonSC = input->onBack(*this, [this] { playExitAnimation(); });
    }
}

bool BattleRewardsScene::determineIfPerfectScore() const {
    auto battle = _battleManager.lock();
    const auto results = battle ? battle->get_playerDishJudgingResults() : nullptr;
    // Measured against the battle's full number of rounds, not the rounds played so far. Missing
    // results count as not perfect.
    return results && results->reachesPerfectScore(battle->get_maxNumOfRounds());
}

std::string BattleRewardsScene::posePath() const {
    auto battle = _battleManager.lock();
    const auto group = battle ? battle->get_playerBattlerGroup() : nullptr;
    const auto battler = group ? group->get_currentBattler() : nullptr;
    const auto chef = battler ? battler->get_chef() : nullptr;
    engine::Entity& root = entityPointer()->topmost();
    const CharacterUtils characters(root.getComponent<GameTables>());
    auto skins = root.getComponent<SkinManager>();
    // Builds the path for a character and pose, using the character's skin if there is one. An id
    // of "x" with "success" asks for the picture "chef_x_success".
    const auto poseOf = [&](const std::string& id, const char* pose) {
        const auto skin = skins ? skins->getSkinNameForCharacter(id, true, true) : std::nullopt;
        return characters.getCharacterPosePath(id, "chef_" + id + "_" + pose, skin).getFullPath();
    };
    auto assets = root.getComponent<engine::AssetLoader>();
    if (chef && assets) {
        std::string path = poseOf(chef->get_chefID().chefIDString, _playerWon ? "success" : "failure");
        // The chef's picture is tried out before its path is returned. If there is no chef or no
        // such picture, the fallback chef's "success" pose is used, even after a loss. That second
        // path is not tried here; setupPlayerSprite copes if it has no picture either.
        if (assets->getTexture(path, false)) {
            return path;
        }
    }
    return poseOf(kFallbackChef, "success");
}

void BattleRewardsScene::setupPlayerSprite() {
    auto pose = layout()->find<engine::ImageSprite>("battle_pose");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto picture = assets ? assets->getTexture(posePath(), false) : nullptr;
    if (!assets || !pose) {
        return;
    }
    // Last step of the fallback chain: the chef's own pose, then the fallback chef's, then this
    // fixed picture. If that is missing too, the layout's picture stays.
    if (!picture) {
        picture = assets->getTexture(kFallbackPose, false);
    }
    if (!picture) {
        return;
    }
    // The anchor is remembered as a share of the old picture's size, so it must be read before the
    // texture changes. An anchor of 100 on a width of 200 gives 0.5, which becomes 150 on a new
    // picture 300 wide. A picture without size falls back to half the width and the full height.
    const double anchorFractionX = pose->naturalWidth() > 0 ? pose->anchorX / pose->naturalWidth() : 0.5;
    const double anchorFractionY = pose->naturalHeight() > 0 ? pose->anchorY / pose->naturalHeight() : 1;
    pose->setTexture(picture);
    pose->setAnchor(pose->naturalWidth() * anchorFractionX, pose->naturalHeight() * anchorFractionY);
    // Shrinks and never enlarges: a picture twice the maximum width gets a scale of 0.5, and a
    // narrower one keeps the scale set in the layout.
    if (pose->naturalWidth() > kPoseMaxWidth) {
        pose->setScale(kPoseMaxWidth / pose->naturalWidth());
    }
}

void BattleRewardsScene::setupLabels() {
    setupLabel("cash_label", _amounts.cash, kCashDelaySeconds, true);
    // Fame can be negative after an arena battle. It then takes the loss colour and does not count
    // up, while a fame of 0 is treated as a gain.
    setupLabel("fame_label", _amounts.fame, kFameDelaySeconds, _amounts.fame >= 0);
    setupLabel("gem_label", _amounts.gems, kGemsDelaySeconds, true);
}

void BattleRewardsScene::setupLabel(const char* name, int amount, double delaySeconds, bool countsUp) {
    auto label = layout()->find<engine::TextSprite>(name);
    if (!label) {
        return;
    }
    label->setWrapWidth(0);
    // The final amount is written straight away, although the count restarts from 0 later, because
    // setupBadge measures this text to find its right edge. An amount of 250 thus reads "250"
    // until the delay is over and then runs from 0 up to 250.
    label->setText(std::to_string(amount));
    if (!countsUp) {
        label->setColor(engine::colorFromRgb(kFameLossColor));
    }
    AnimationUtils::playPopInAnimation(*entityPointer(), *label, 1, delaySeconds);
    if (!countsUp) {
        return;
    }
    // The count starts after a delay, so the label is held weakly and skipped if it has gone by
    // then.
    std::weak_ptr<engine::TextSprite> weak = label;
    callWithDelay(delaySeconds, [this, weak, amount] {
        if (auto shown = weak.lock()) {
            AnimationUtils::playCountUpAnimation(*entityPointer(), *shown, 0, amount, kCountUpSeconds);
        }
    });
}

// Swaps in the arena's fame icon where the sheet has it, then places the badges. It relies on
// setupLabels having already written the amounts.
void BattleRewardsScene::setupMultiplierSprites() {
    if (_amounts.isPvp) {
        auto icon = layout()->find<engine::ImageSprite>("fame_icon");
        auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
        auto sheet = assets ? assets->getSheet(kIconSheet, false) : nullptr;
        if (auto picture = sheet ? sheet->texture(kPvpFameIcon) : nullptr; icon && picture) {
            icon->setTexture(picture);
            icon->centerAnchor();
            icon->setScale(kPvpFameIconScale);
        }
    }
    setupBadge("multiplier_fame", "fame_label", _amounts.showsFameBadge);
    setupBadge("multiplier_cash", "cash_label", _amounts.showsCashBadge);
}

void BattleRewardsScene::setupBadge(const char* badgeName, const char* labelName, bool shown) {
    auto badge = layout()->find<engine::ImageSprite>(badgeName);
    if (!badge) {
        return;
    }
    // Visibility is set before the other checks, so a badge that is not wanted is hidden even when
    // its label or the asset loader is missing.
    badge->setVisible(shown);
    auto label = layout()->find<engine::TextSprite>(labelName);
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (!shown || !label || !assets) {
        return;
    }
    if (auto picture = assets->getTexture(kBadgePicture, false)) {
        badge->setTexture(picture);
    }
    badge->centerAnchor();
    // Measured on the final amount, which the label holds before it counts up.
    const double right = label->x + (label->naturalWidth() - label->anchorX);
    // The badge is centred on its anchor, so half its scaled width is added to keep the gap clear.
    // A label ending at 380 and a badge 60 wide at scale 0.5 would put the centre at 380 + gap +
    // 15. Vertically it lines up with the label's middle.
    badge->setXY(right + kBadgeGap + badge->naturalWidth() * kBadgeScale / 2,
                 label->y + label->naturalHeight() / 2 - label->anchorY);
    AnimationUtils::playPopInAnimation(*entityPointer(), *badge, kBadgeScale, kBadgeDelaySeconds);
}

void BattleRewardsScene::setupWinLoseSprite() {
    auto label = layout()->find<engine::ImageSprite>("win_lose_sprite");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (!label || !assets) {
        return;
    }
    // A loss is tested first, so a perfect score does not alter the lose picture. An ordinary win
    // has no replacement and keeps the layout's own picture, which still pops in below.
    const char* replacement = !_playerWon ? kLoseLabel : _amounts.isPerfect ? kPerfectLabel : nullptr;
    if (auto picture = replacement ? assets->getTexture(replacement, false) : nullptr) {
        label->setTexture(picture);
        label->centerAnchor();
    }
    AnimationUtils::playPopInAnimation(*entityPointer(), *label, kLabelScale, kLabelDelaySeconds);
}

void BattleRewardsScene::setupContinueButton() {
    auto button = layout()->find<pallimo::creator::ButtonWithText>("continue_button");
    auto entity = button ? button->entity() : nullptr;
    if (!entity || entity->sprite() == nullptr) {
        return;
    }
    // Kept as a shared pointer because the ingredient steps hide and show this sprite later. If
    // the button or its sprite is missing the member stays null, and the methods that use it test
    // for that.
    _continueButtonSprite = std::static_pointer_cast<engine::Sprite>(entity->sprite()->shared_from_this());
    // The button plays the click itself.
    button->setToCallOnClicked([this](const engine::PointerEvent&) { onContinueButtonClicked(); });
    AnimationUtils::playPopInAnimation(*entityPointer(), *_continueButtonSprite, 1, kContinueDelaySeconds);
}

void BattleRewardsScene::setupIngredientContainer() {
    const auto& ingredientID = _rewards->get_ingredientReward();
    if (!_playerWon || !ingredientID) {
        return;
    }
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    auto table = records ? records->getIngredientRecords() : nullptr;
    auto ingredient = table ? table->fetchIngredient(*ingredientID) : nullptr;
    auto placeholder = layout()->find<engine::ImageSprite>("card_sprite");
    if (!ingredient || !placeholder) {
        // A reward the table does not hold is left to the world map, which tells the player when it credits it.
        return;
    }
    _ingredientCard = std::make_shared<IngredientCardUI>();
    auto holder = engine::Entity::create("ingredient card");
    // The card joins the placeholder's own parent so that the coordinates copied below mean the
    // same thing for both. The scene's entity stands in if there is no parent.
    if (auto parent = placeholder->entity() ? placeholder->entity()->parent() : nullptr) {
        parent->addChild(holder);
    } else {
        entityPointer()->addChild(holder);
    }
    holder->addComponent(_ingredientCard);
    _ingredientCard->setup(ingredient);
    // Turns the placeholder's anchored position into its corner. At x 400 with an anchor of 50 and
    // a scale of 2, the card goes to x 300.
    _ingredientCard->setXY(placeholder->x - placeholder->anchorX * placeholder->scaleX,
                           placeholder->y - placeholder->anchorY * placeholder->scaleY + kCardBelowPlaceholder);
    placeholder->setVisible(false);
    // The button disappears until the reveal signal arrives, so the player turns the card before
    // continuing. onContinueButtonClicked tests the same visibility.
    if (_continueButtonSprite) {
        _continueButtonSprite->setVisible(false);
    }
    _ingredientCard->signalOnFinishedRevealing.connect(*this, [this] { onIngredientRevealed(); });
}

void BattleRewardsScene::onIngredientRevealed() {
    if (_continueButtonSprite) {
        _continueButtonSprite->setVisible(true);
    }
}

void BattleRewardsScene::setupStarburstSprite() {
    auto rays = layout()->find<engine::ImageSprite>("starburst_sprite");
    if (!rays) {
        return;
    }
    // The rays are hidden after a loss, and the rotation is started only when they can be seen.
    rays->setVisible(_playerWon);
    if (_playerWon) {
        AnimationUtils::rotateContinuously(*entityPointer(), *rays, kStarburstSecondsPerTurn);
    }
}

void BattleRewardsScene::playVictoryMusic() {
    auto music = engine::getRootComponent<BGMPlayer>(*entityPointer());
    if (music) {
        music->loopBGM(kVictoryMusic, GlobalConfig::getConfigFor(kVolumeKey, entityPointer()).number(kDefaultVolume));
    }
}

void BattleRewardsScene::playLoseMusic() {
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*entityPointer())) {
        audio->playAudio(kLoseSound);
    }
}

// The emitter is created when the delay ends, not during setup, so a lost battle has none. Its new
// entity keeps it alive once the local pointer is gone.
void BattleRewardsScene::burstConfetti() {
    auto emitter = std::make_shared<pallimo::ParticleEmitter>();
    entityPointer()->addChild(holderFor(emitter, "confetti"));
    emitter->explode<pallimo::Particle>(kConfettiCount, *entityPointer(), kConfettiSeconds, kConfettiSpread,
                                        kConfettiSize, kConfettiSize);
}

void BattleRewardsScene::onContinueButtonClicked() {
    auto scenes = sceneManager();
    // Ignores taps once the scene has exited, while another scene lies on top, or while the button
    // is hidden behind an unrevealed card. The back action goes straight to playExitAnimation and
    // does not pass these tests.
    if (_hasExited || !scenes || !scenes->isTopScene(*this) || !_continueButtonSprite ||
        !_continueButtonSprite->isVisible()) {
        return;
    }
    playExitAnimation();
}

void BattleRewardsScene::playExitAnimation() {
    if (_hasExited) {
        return;
    }
    // The flag goes up before outside code is called, so a callback or listener that leads back
    // here cannot run the exit twice.
    _hasExited = true;
    _backButtonSC.disconnect();
    // Moving the callback out first keeps it alive during its own call, even if that call disposes
    // of the scene and clears the member.
    std::function<void()> onClosed = std::move(_toCallOnClosed);
    _toCallOnClosed = nullptr;
    if (onClosed) {
        onClosed();
    }
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

// Drops the callback without calling it, so a scene that is disposed of before a normal exit does
// not report itself as closed by the player.
void BattleRewardsScene::onDispose() {
    _backButtonSC.disconnect();
    _toCallOnClosed = nullptr;
    _continueButtonSprite = nullptr;
    _ingredientCard = nullptr;
    _rewards = nullptr;
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
