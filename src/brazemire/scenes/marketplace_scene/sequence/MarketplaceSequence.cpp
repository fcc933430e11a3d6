/*
 * Plays a market visit as a chain of steps: offer the chefs, open the sack, deal the cards, end.
 * Picking a chef takes the price and moves to the sack, a timer moves on to the cards, and the end
 * buttons appear once all dealt cards are turned. Leaving by those buttons puts the cards into the
 * inventory and saves. `_selectedCharacterIndex` points into both `_rolledCharacters` and
 * `_chances`, so the two lists must keep the same order. Uncleared tutorial sections change the
 * cards dealt and hold back some of the buttons.
 */
#include "brazemire/scenes/marketplace_scene/sequence/MarketplaceSequence.h"

#include "animated_sprite/AnimatedSprite.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/IngredientPoolRecord.h"
#include "brazemire/data/records/IngredientRecords.h"
#include "brazemire/enums/EnumUtil.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnimatedChefSelectionButton.h"
#include "brazemire/scenes/kitchen_arena/creator_objects/characters/ChefFigureRoster.h"
#include "brazemire/scenes/marketplace_scene/MarketplaceScene.h"
#include "brazemire/scenes/marketplace_scene/ui/CardSelectionButton.h"
#include "brazemire/scenes/marketplace_scene/ui/SackSelectionButton.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/scenes/tutorial_scene/TutorialArrow.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/WorldMapScene.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/tools/StageUtils.h"
#include "brazemire/ui/ingredient/IngredientIcon.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutDocument.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ShapeSprite.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "gantrel/utils/Random.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <array>
#include <cstdio>

namespace brazemire {

namespace {

constexpr const char* kChooseSound = "audio/sfx/button_choose";
constexpr const char* kCloseSound = "audio/sfx/button_close";

// The order matters: `setupChefSlot` falls back to index 1, the idle animation, when it has no
// random source.
constexpr std::array<const char*, 4> kChefAnimations{"intro", "idle", "taunt", "happy"};
constexpr double kChefFadeDelaySeconds = 0.5;
constexpr double kChefFadeSeconds = 0.25;
constexpr double kSpottedFadeDelaySeconds = 0.25;
constexpr double kSpottedFadeSeconds = 0.25;
constexpr double kSpottedIconScale = 0.5;

// The start values are added to the sprite's place in the layout, the end X is counted from half
// the layout's width, and the rise is relative to the start height.
constexpr double kSackStartX = 185;
constexpr double kSackStartY = 600;
constexpr double kSackEndXFromMiddle = 230;
constexpr double kSackRise = 240;
constexpr double kSackScale = 1.25;
constexpr double kSackSeconds = 1;
constexpr double kSackOpenDelaySeconds = 1;
constexpr double kCardsDelaySeconds = 2;
// The first value applies while the dimming is still hidden; the fade-in starts from 0 and ends at
// the second.
constexpr double kFadeAlpha = 0.7;
constexpr double kFadeTargetAlpha = 0.75;

constexpr double kTitleScale = 1.5;
constexpr double kTitleDrop = 25;
constexpr double kTitleSeconds = 1;
constexpr std::uint32_t kGold = 0xF6C445;

constexpr double kCardStartY = 500;
constexpr double kCardSeconds = 1;
constexpr double kCloseButtonGap = 15;

// Where the tutorial's arrow points, in layout units: the offered chef, the shop-again button and the close button.
constexpr double kChefArrowX = 498;
constexpr double kChefArrowY = 377;
constexpr double kShopAgainArrowX = 420;
constexpr double kCloseArrowX = 643;
constexpr double kEndButtonsArrowY = 672;

// Slots count from 1, as in the layout: "name_label_" and 2 give "name_label_2".
std::string slotName(const char* stem, int slot) {
    return stem + std::to_string(slot);
}

// Unlike the texts under the chefs, this keeps trailing zeros: 0.125 becomes "12.50".
std::string percentWithTwoDecimals(double fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", fraction * 100);
    return text;
}

} // namespace

// The step functions are handed to the base before the members below are initialised. They capture
// only `this` and read the members when they run, so no step may run before construction is
// complete.
MarketplaceSequence::MarketplaceSequence(std::shared_ptr<Player> player, std::shared_ptr<MapLocation> location,
                                         int marketCost, std::shared_ptr<DuzozoStatsManager> duzozoStatsManager,
                                         const std::shared_ptr<WorldMapScene>& worldMapScene, bool showAgainButton)
    : pallimo::SequenceHandler({[this] {
                                    if (setUp()) {
                                        showCharacterSelection();
                                    } else {
                                        // A failed set-up skips the remaining steps, which rely on
                                        // the layout, the player and the location being there.
                                        endSequence();
                                    }
                                },
                                [this] { showBagSelection(); }, [this] { showCardSelection(); },
                                [this] { endSequence(); }}),
      _player(std::move(player)), _currentLocation(std::move(location)), _marketCost(marketCost),
      _duzozoStatsManager(std::move(duzozoStatsManager)), _worldMapScene(worldMapScene),
      _showAgainButton(showAgainButton) {}

// --- Set-up --------------------------------------------------------------------------------------------------

std::shared_ptr<engine::SceneLayout> MarketplaceSequence::sceneLayout() const {
    // The layout belongs to the `MarketplaceScene` among the parents, so the result is null until
    // the sequence is attached below one.
    engine::Entity* owner = entityPointer();
    auto scene = owner != nullptr ? owner->getComponentFromParents<MarketplaceScene>() : nullptr;
    return scene ? scene->visitLayout() : nullptr;
}

// Checks what the later steps use without a test of their own: the layout, the sack, the player
// and the location. It returns false before anything is wired or changed. The chefs must be drawn
// before their percentages are calculated, because the chances are built from that list.
bool MarketplaceSequence::setUp() {
    engine::Entity* owner = entityPointer();
    const auto layout = sceneLayout();
    if (owner == nullptr || !layout || !layout->find<SackSelectionButton>("sack_sprite") || !_player ||
        !_currentLocation) {
        return false;
    }
    auto records = engine::getRootComponent<RecordsManager>(*owner);
    _pools = std::make_shared<IngredientPoolRecord>(records ? records->getIngredientRecords() : nullptr);
    if (auto config = engine::getRootComponent<GlobalConfig>(*owner)) {
        // An absent value becomes an empty optional, which leaves the default in place. Capturing
        // the local `config` by reference is fine because `fromConfig` uses the lookup only during
        // the call.
        _tuning = MarketTuning::fromConfig([&config](std::string_view key) -> std::optional<double> {
            const auto value = config->getConfigFor(key);
            return value.isAbsent() ? std::nullopt : std::optional<double>(value.number());
        });
    }
    setupSpottedSection();
    setupRolledCharacters();
    calculatePercentages();
    setupCancelButton();
    setupCards();
    setupFadeBackground();
    setupBackButton();
    std::weak_ptr<MarketplaceSequence> weak = std::static_pointer_cast<MarketplaceSequence>(shared_from_this());
    // Until this delay has passed, `onChefSelectionButtonClicked` ignores picks.
    gantrel::MiscUtils::callWithDelay(
        owner,
        [weak] {
            if (auto self = weak.lock()) {
                self->_isFullySetUp = true;
            }
        },
        kFullySetUpSeconds);
    return true;
}

// Picks up to `count` different entries by shuffling the whole list and cutting it afterwards;
// cutting first would favour the front of the list. From five ids and a count of 3 come three
// random ones, while a list of two is returned whole. Without runtime services the order stays as
// fetched.
std::vector<std::string> MarketplaceSequence::getRandomIngredients(RarityType rarity, int count) {
    engine::Entity* owner = entityPointer();
    auto services = owner != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*owner) : nullptr;
    const auto ids =
        _pools ? _pools->fetchIngredientsAtLocation(_currentLocation->getMarketPools(rarity)) : std::nullopt;
    std::vector<std::string> picked;
    if (!ids) {
        return picked;
    }
    for (const auto& id : *ids) {
        picked.push_back(id.get_ingredientIDString());
    }
    if (services) {
        gantrel::Random::shuffle(&picked, services->random());
    }
    if (static_cast<int>(picked.size()) > count) {
        picked.resize(static_cast<std::size_t>(count));
    }
    return picked;
}

// Shows a sample of what the location sells: up to three staples, two commons and one uncommon,
// six in all. The list is filled without gaps, so with only one staple on sale the second icon
// already shows a common. Rare ingredients are not part of the sample.
void MarketplaceSequence::setupSpottedSection() {
    const auto layout = sceneLayout();
    std::vector<std::pair<std::string, RarityType>> spotted;
    const std::array<std::pair<RarityType, int>, 3> shown{
        {{RarityType::STAPLE, 3}, {RarityType::COMMON, 2}, {RarityType::UNCOMMON, 1}}};
    for (const auto& [rarity, count] : shown) {
        for (auto& id : getRandomIngredients(rarity, count)) {
            spotted.emplace_back(std::move(id), rarity);
        }
    }
    for (int n = 1; n <= kSpottedIcons; ++n) {
        auto icon = layout->find<IngredientIcon>(slotName("ingredient_icon_", n));
        auto entity = layout->findEntity(slotName("ingredient_icon_", n));
        engine::Sprite* sprite = entity ? entity->sprite() : nullptr;
        if (!icon || sprite == nullptr) {
            continue;
        }
        const auto index = static_cast<std::size_t>(n - 1);
        // Icons beyond the sample are hidden, as they have no ingredient to show.
        if (index >= spotted.size()) {
            sprite->setVisible(false);
            continue;
        }
        const auto& [id, rarity] = spotted[index];
        icon->setup(IngredientID(id), nullptr, "\n(" + EnumUtil::toString(rarity) + ")");
        sprite->setVisible(true);
        sprite->setScale(kSpottedIconScale);
        // The icon is made visible but fully transparent, and the delayed call fades it in. The
        // entity is held weakly because it may be gone by then.
        sprite->alpha.set(0);
        std::weak_ptr<engine::Entity> weakEntity = entity;
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [weakEntity] {
                if (auto alive = weakEntity.lock(); alive && alive->sprite() != nullptr) {
                    alive->sprite()->alpha.animateTo(1, kSpottedFadeSeconds);
                }
            },
            kSpottedFadeDelaySeconds);
    }
}

void MarketplaceSequence::setupRolledCharacters() {
    engine::Entity* owner = entityPointer();
    auto services = engine::getRootComponent<engine::RuntimeServices>(*owner);
    // `chefs` is a copy, so shuffling and cutting it leaves the school's own list alone. Without a
    // school the list is empty and `setupChefSlot` later hides the slots.
    auto chefs =
        _player->getSchool() ? _player->getSchool()->getRecruitedChefsArray() : std::vector<std::shared_ptr<Chef>>{};
    if (services) {
        gantrel::Random::shuffle(&chefs, services->random());
    }
    if (chefs.size() > static_cast<std::size_t>(kMaxOfferedChefs)) {
        chefs.resize(static_cast<std::size_t>(kMaxOfferedChefs));
    }
    _rolledCharacters = std::move(chefs);
    for (const auto& chef : _rolledCharacters) {
        const auto trait = chef->getTraitByID(MarketplaceRules::kHustlerTrait);
        if (trait && trait->getIsUnlocked()) {
            log("Applied " + trait->getDescription() + " due to " + trait->getTraitID());
        }
    }
}

// Fills `_chances` in the order of `_rolledCharacters`, so that one index serves both. Clearing
// first keeps a repeated call from appending a second set.
void MarketplaceSequence::calculatePercentages() {
    _chances.clear();
    for (const auto& chef : _rolledCharacters) {
        _chances.push_back(MarketplaceRules::calculatePercentages(*chef, _tuning));
    }
}

void MarketplaceSequence::setupCancelButton() {
    const auto cancel = sceneLayout()->findEntity("cancel_button");
    engine::Sprite* sprite = cancel ? cancel->sprite() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    // A visit that cannot be repeated offers no cancel button either: it is hidden and gets no
    // listener.
    if (!_showAgainButton) {
        sprite->setVisible(false);
        return;
    }
    sprite->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCancelButtonClicked(); });
}

// All card holders are made in advance and stay hidden. `dealCard` later uses the card's number as
// the index into this array, so they must be stored in order.
void MarketplaceSequence::setupCards() {
    engine::Entity* owner = entityPointer();
    for (int k = 0; k < kMaxCards; ++k) {
        auto holder = engine::Entity::create("market card " + std::to_string(k + 1));
        owner->addChild(holder);
        auto card = std::make_shared<CardSelectionButton>();
        holder->addComponent(card);
        card->setVisible(false);
        _cardSelectionButtonArray.push_back(card);
    }
}

void MarketplaceSequence::setupFadeBackground() {
    const auto layout = sceneLayout();
    const auto layer = layout->layer("object_layer");
    if (!layer) {
        return;
    }
    // `left` is the viewport's left edge in scene coordinates and is negative when the view is
    // wider than the layout. The rectangle then reaches past both sides: a layout of 1000 with
    // `left` at -100 gives a width of 1200.
    const double left = StageUtils::convertViewportToSceneCoordinates(0, *layout);
    const double width = layout->document().width() - 2 * left;
    _fadeBackground = std::make_shared<engine::ShapeSprite>();
    _fadeBackground->fillRect(engine::Rect{left, 0, width, layout->document().height()},
                              engine::colorFromRgb(0x000000));
    _fadeBackground->alpha.set(kFadeAlpha);
    _fadeBackground->setVisible(false);
    // The dimming only darkens what lies beneath it and must not take pointer events.
    _fadeBackground->setPointerEnabled(false);
    auto holder = engine::Entity::create("market dimming");
    // Just above the window, beneath the sack, the chefs and the buttons.
    layer->addChildAt(holder, layer->children().empty() ? 0 : 1);
    holder->addComponent(_fadeBackground);
}

void MarketplaceSequence::setupBackButton() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onBackPressed(); });
    }
}

// --- Step 1: the chefs ---------------------------------------------------------------------------------------

void MarketplaceSequence::showCharacterSelection() {
    // The sack stays out of sight until `showBagSelection` brings it in.
    if (auto sack = sceneLayout()->find<SackSelectionButton>("sack_sprite")) {
        if (const auto& sprite = sack->get_animatedSprite()) {
            sprite->setVisible(false);
        }
    }
    for (int slot = 1; slot <= kMaxOfferedChefs; ++slot) {
        setupChefSlot(slot);
    }
    // The tutorial starts after a delay, and its arrow appears only when the tutorial ends. By
    // then the sequence may be disposed or a chef picked, so both are checked again before the
    // arrow is shown.
    if (!hasCleared(kSelectChefSection)) {
        std::weak_ptr<MarketplaceSequence> weak = std::static_pointer_cast<MarketplaceSequence>(shared_from_this());
        gantrel::MiscUtils::callWithDelay(
            entityPointer(),
            [weak] {
                auto self = weak.lock();
                engine::Entity* owner = self ? self->entityPointer() : nullptr;
                auto tutorials = owner != nullptr ? engine::getRootComponent<TutorialManager>(*owner) : nullptr;
                if (!tutorials) {
                    return;
                }
                tutorials->startTutorial(kSelectChefSection, [weak] {
                    if (auto alive = weak.lock(); alive && !alive->isDisposed() && !alive->_hasPicked) {
                        alive->showArrow(kChefArrowX, kChefArrowY);
                    }
                });
            },
            kTutorialStartSeconds);
    }
}

// Fills one slot, counted from 1, or hides its objects when fewer chefs are offered. The positions
// in `names` are used as fixed indices below: 0 the button, 1 the name, 2 the trait, 3 the chance
// and 4 the bonus.
void MarketplaceSequence::setupChefSlot(int slot) {
    const auto layout = sceneLayout();
    const std::array<std::string, 5> names{slotName("chef_selection_button_", slot), slotName("name_label_", slot),
                                           slotName("trait_indicator_label_", slot), slotName("rare_percentage_", slot),
                                           slotName("rare_bonus_", slot)};
    const auto offered = static_cast<int>(_rolledCharacters.size());
    if (slot > offered) {
        for (const auto& name : names) {
            if (auto entity = layout->findEntity(name); entity && entity->sprite() != nullptr) {
                entity->sprite()->setVisible(false);
            }
        }
        return;
    }
    // The shift is added to the current position, so this may run only once per slot: a second
    // call would move the objects again. With two chefs each object moves 150 to the right, with
    // one chef 300.
    const double shift = MarketplaceRules::slotShift(offered);
    for (const auto& name : names) {
        if (auto entity = layout->findEntity(name); entity && entity->sprite() != nullptr) {
            entity->sprite()->x.set(entity->sprite()->x.get() + shift);
        }
    }
    const auto index = static_cast<std::size_t>(slot - 1);
    const auto& chef = _rolledCharacters[index];
    auto button = layout->find<AnimatedChefSelectionButton>(names[0]);
    if (auto name = layout->find<engine::TextSprite>(names[1])) {
        name->setText(chef->get_fullName());
        name->centerAnchor();
    }
    engine::Entity* owner = entityPointer();
    auto assets = engine::getRootComponent<engine::AssetLoader>(*owner);
    if (button && assets) {
        button->signalOnClicked.connect(*this, [this](const ChefID& id) { onChefSelectionButtonClicked(id); });
        auto skins = engine::getRootComponent<SkinManager>(*owner);
        const auto& id = chef->get_chefID();
        const auto skin = skins ? skins->getSkinNameForCharacter(id.chefIDString, true, true) : std::nullopt;
        button->setup(id, *assets, skin, ChefFigureRoster::of(*owner));
        auto services = engine::getRootComponent<engine::RuntimeServices>(*owner);
        // `below` is given the array's size so that the pose can serve as an index into it.
        const int pose = services ? services->random().below(static_cast<int>(kChefAnimations.size())) : 1;
        button->loopAnimation(kChefAnimations[static_cast<std::size_t>(pose)]);
        // Hidden at first and faded in by the delayed call, which holds the button weakly because
        // `showBagSelection` disposes it.
        button->hide();
        std::weak_ptr<AnimatedChefSelectionButton> weakButton = button;
        gantrel::MiscUtils::callWithDelay(
            owner,
            [weakButton] {
                if (auto alive = weakButton.lock()) {
                    alive->show(kChefFadeSeconds);
                }
            },
            kChefFadeDelaySeconds);
    }
    if (auto chance = layout->find<engine::TextSprite>(names[3])) {
        // This is the chef's base chance. The location bonus and the trait have labels of their
        // own and are added only when the cards are dealt.
        chance->setText(MarketplaceRules::shownChanceText(_chances[index], pools()));
        chance->centerAnchor();
    }
    if (auto trait = layout->find<engine::TextSprite>(names[2])) {
        const auto hustler = chef->getTraitByID(MarketplaceRules::kHustlerTrait);
        const bool shown = hustler && hustler->getIsUnlocked();
        trait->setVisible(shown);
        if (shown) {
            trait->setText(hustler->getTooltipDescription());
            trait->centerAnchor();
        }
    }
    if (auto bonus = layout->find<engine::TextSprite>(names[4])) {
        const auto text = MarketplaceRules::bonusText(_currentLocation->getRarityBonus());
        bonus->setVisible(text.has_value());
        if (text) {
            bonus->setText(*text);
            bonus->centerAnchor();
        }
    }
}

// Accepts one pick, and only after the set-up delay and once the chef tutorial is cleared. It then
// takes the price and moves to the sack.
void MarketplaceSequence::onChefSelectionButtonClicked(const ChefID& chefID) {
    if (!_isFullySetUp || _hasPicked || _isLeaving || !hasCleared(kSelectChefSection)) {
        return;
    }
    // The button reports an id, so the index is found by comparing id strings. An id that is not
    // among the offered chefs leaves -1 and is ignored before anything is paid.
    int picked = -1;
    for (std::size_t i = 0; i < _rolledCharacters.size(); ++i) {
        if (_rolledCharacters[i]->get_chefID().chefIDString == chefID.chefIDString) {
            picked = static_cast<int>(i);
            break;
        }
    }
    if (picked < 0) {
        return;
    }
    // Set before the payment, so a second tap cannot charge again. It also disables cancelling and
    // the back button.
    _hasPicked = true;
    _selectedCharacterIndex = picked;
    const auto layout = sceneLayout();
    if (auto cancel = layout->findEntity("cancel_button"); cancel && cancel->sprite() != nullptr) {
        cancel->sprite()->setVisible(false);
    }
    setLayerVisible("spotted_layer", false);
    // The price is taken here and kept by the save at the close, with the cards.
    _player->getCashResource().decreaseAmount(_marketCost);
    playSound(kChooseSound);
    if (auto panel = engine::getRootComponent<NotificationPanel>(*entityPointer())) {
        // The amount is negative because the notification tells of a loss.
        panel->pushCashNotification(-_marketCost);
    }
    playNextSequence();
}

// --- Step 2: the sack ----------------------------------------------------------------------------------------

void MarketplaceSequence::showBagSelection() {
    if (hasCleared(kSelectChefSection)) {
        hideArrow();
    }
    // Clears the chefs away, flies the sack in over the dimmed scene and sets two timers: after
    // one second, when the flight ends, the sack opens, and after two the sequence goes on to the
    // cards.
    const auto layout = sceneLayout();
    for (int slot = 1; slot <= kMaxOfferedChefs; ++slot) {
        if (auto button = layout->findEntity(slotName("chef_selection_button_", slot))) {
            // The chef buttons are no longer needed and are disposed, whereas the labels are just
            // hidden.
            button->dispose();
        }
        for (const char* stem : {"name_label_", "trait_indicator_label_", "rare_percentage_", "rare_bonus_"}) {
            if (auto entity = layout->findEntity(slotName(stem, slot)); entity && entity->sprite() != nullptr) {
                entity->sprite()->setVisible(false);
            }
        }
    }
    auto sack = layout->find<SackSelectionButton>("sack_sprite");
    const auto sprite = sack ? sack->get_animatedSprite() : nullptr;
    if (sprite) {
        sack->loopIdleAnimation();
        sprite->setVisible(true);
        sprite->alpha.set(0);
        sprite->alpha.animateTo(1, kSackSeconds);
        // The start offset must be set before the tweens, since the vertical one moves by a
        // distance from the current place. The horizontal one heads for a fixed point: 500 + 230 =
        // 730 in a layout 1000 wide.
        sprite->setXY(sprite->x.get() + kSackStartX, sprite->y.get() + kSackStartY);
        sprite->x.animateTo(layout->document().width() / 2 + kSackEndXFromMiddle, kSackSeconds);
        sprite->y.animateBy(-kSackRise, kSackSeconds, engine::ease::backOut);
        sprite->scaleX.animateTo(kSackScale, kSackSeconds);
        sprite->scaleY.animateTo(kSackScale, kSackSeconds);
    }
    if (_fadeBackground) {
        _fadeBackground->setVisible(true);
        _fadeBackground->alpha.set(0);
        _fadeBackground->alpha.animateTo(kFadeTargetAlpha, kSackSeconds);
    }
    std::weak_ptr<SackSelectionButton> weakSack = sack;
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weakSack] {
            if (auto alive = weakSack.lock()) {
                alive->playShowcaseAnimation();
            }
        },
        kSackOpenDelaySeconds);
    // The timer holds the sequence weakly, so a sequence that is gone by then is not advanced.
    std::weak_ptr<MarketplaceSequence> weak = std::static_pointer_cast<MarketplaceSequence>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [weak] {
            if (auto self = weak.lock()) {
                self->playNextSequence();
            }
        },
        kCardsDelaySeconds);
}

// --- Step 3: the cards ---------------------------------------------------------------------------------------

void MarketplaceSequence::showCardSelection() {
    // Works out the final rarity chances, decides how many cards there are and deals them. The
    // index is valid here because this step follows a successful pick.
    const auto& chef = _rolledCharacters[static_cast<std::size_t>(_selectedCharacterIndex)];
    const ChefChances& base = _chances[static_cast<std::size_t>(_selectedCharacterIndex)];
    const double bonus = _currentLocation->getRarityBonus();
    const double trait = MarketplaceRules::traitIncreaseOf(*chef);
    // Starting from a copy keeps the second and third card chances; the loop replaces only the
    // three rarity chances. With the default cap, a rare base of 0.02 and a bonus of 0.01 sum to
    // 0.03 and end at 0.025.
    ChefChances finalChances = base;
    for (RarityType rarity : {RarityType::COMMON, RarityType::UNCOMMON, RarityType::RARE}) {
        const double maximum = _tuning.maximumFor(rarity);
        // The uncapped sum is worked out again only to tell the log whether the cap applied, since
        // `computePercentage` returns just the result.
        const double sum = base.baseFor(rarity) + bonus + trait;
        const double chance = MarketplaceRules::computePercentage(base.baseFor(rarity), bonus, trait, maximum);
        log("Computing percentages: " + engine::formatReal(base.baseFor(rarity)) + " + " + engine::formatReal(bonus) +
            " + " + engine::formatReal(trait) + "\n");
        if (sum > maximum) {
            const std::string key = engine::utf8::lower(EnumUtil::toString(rarity)) + "IngredientMax";
            log(key + " applied: capped from " + engine::formatReal(sum) + " to " + engine::formatReal(maximum));
        }
        log("Chance for " + EnumUtil::toString(rarity) + ": " + engine::formatReal(chance * 100) + "%");
        (rarity == RarityType::COMMON     ? finalChances.common
         : rarity == RarityType::UNCOMMON ? finalChances.uncommon
                                          : finalChances.rare) = chance;
    }
    engine::Entity* owner = entityPointer();
    auto services = engine::getRootComponent<engine::RuntimeServices>(*owner);
    // The number of cards depends on the base chances alone, so neither the location bonus nor the
    // trait affects it.
    _numOfGeneratedCards = services ? MarketplaceRules::rollNumberOfCards(base, services->random()) : 1;
    // Until the second reveal tutorial is cleared the roll is overruled and the full set is dealt.
    if (!hasCleared(kIngredientReveal2Section)) {
        _numOfGeneratedCards = kMaxCards;
    }
    const auto layout = sceneLayout();
    if (auto title = layout->find<engine::TextSprite>("window_label")) {
        title->setText("CONGRATULATIONS!");
        title->centerAnchor();
        title->scaleX.animateTo(kTitleScale, kTitleSeconds, engine::ease::expoOut);
        title->scaleY.animateTo(kTitleScale, kTitleSeconds, engine::ease::expoOut);
        title->y.animateBy(kTitleDrop, kTitleSeconds, engine::ease::expoOut);
        title->setColor(engine::colorFromRgb(kGold));
    }
    // The loop covers the full set of holders, so that `dealCard` can hide those beyond the rolled
    // number.
    for (int k = 0; k < kMaxCards; ++k) {
        dealCard(k, finalChances);
    }
    // Cards that came out empty have nothing to turn, so they count as turned.
    if (_revealedNumberOfCards >= _numOfGeneratedCards) {
        onAllCardsRevealed();
    }
}

// Rolls a rarity and an ingredient for one card, then sends the card from the middle to its place.
// An index at or above the rolled number only hides its card.
void MarketplaceSequence::dealCard(int index, const ChefChances& finalChances) {
    const auto& card = _cardSelectionButtonArray[static_cast<std::size_t>(index)];
    if (index >= _numOfGeneratedCards) {
        card->setVisible(false);
        return;
    }
    engine::Entity* owner = entityPointer();
    auto services = engine::getRootComponent<engine::RuntimeServices>(*owner);
    // Without runtime services there is no draw and the rarity is staple. While a reveal tutorial
    // is uncleared the rarity is still rolled, but `rollIngredient` does not use it.
    const RarityType rarity =
        services ? MarketplaceRules::rollForRarityType(finalChances.rare, finalChances.uncommon, finalChances.common,
                                                       pools(), services->random())
                 : RarityType::STAPLE;
    const auto& chef = _rolledCharacters[static_cast<std::size_t>(_selectedCharacterIndex)];
    const ChefChances& base = _chances[static_cast<std::size_t>(_selectedCharacterIndex)];
    log("Chance to get third card: " + percentWithTwoDecimals(base.thirdCard) + "%\n");
    log("Chance to get second card: " + percentWithTwoDecimals(base.secondCard) + "%");
    log("Chef's name is " + chef->get_fullName());
    auto ingredient = rollIngredient(index, rarity);
    // An empty card is counted as turned, otherwise the count could never reach the number dealt.
    // With three cards and one empty, the count starts at 1 and two turns complete it.
    if (!ingredient) {
        card->setVisible(false);
        ++_revealedNumberOfCards;
        return;
    }
    // The ingredient is only remembered here; it enters the inventory in `addRolledIngredients`.
    _rolledIngredients.push_back(ingredient);
    card->setup(ingredient);
    card->setVisible(true);
    const double width = sceneLayout()->document().width();
    // The card starts at the centre with no size, then grows to full scale while it moves to its
    // place in the row.
    card->setXY(width / 2, kCardStartY);
    card->setScale(0);
    card->x.animateTo(MarketplaceRules::cardX(width, index, _numOfGeneratedCards), kCardSeconds);
    card->y.animateTo(MarketplaceRules::cardY(index, _numOfGeneratedCards), kCardSeconds, engine::ease::expoOut);
    card->scaleX.animateTo(1, kCardSeconds);
    card->scaleY.animateTo(1, kCardSeconds);
    // Listening once makes each card count once towards the number turned.
    card->signalOnFinishedRevealing.connectOnce(*this, [this] { onCardButtonClicked(); });
}

// Before the first reveal tutorial is cleared the cards come from one fixed list, then from a
// second one until the next section is cleared, with the card's index choosing the entry. After
// that the ingredient is drawn from the location's pool for the rolled rarity. A null result means
// an empty card.
std::shared_ptr<Ingredient> MarketplaceSequence::rollIngredient(int index, RarityType rarity) {
    engine::Entity* owner = entityPointer();
    auto records = engine::getRootComponent<RecordsManager>(*owner);
    const auto ingredients = records ? records->getIngredientRecords() : nullptr;
    const auto slot = static_cast<std::size_t>(index);
    if (!hasCleared(kIngredientReveal1Section)) {
        return ingredients ? ingredients->fetchIngredient(TutorialManager::TUTORIAL_INGREDIENT_OVERRIDE_1[slot])
                           : nullptr;
    }
    if (!hasCleared(kIngredientReveal2Section)) {
        return ingredients ? ingredients->fetchIngredient(TutorialManager::TUTORIAL_INGREDIENT_OVERRIDE_2[slot])
                           : nullptr;
    }
    auto services = engine::getRootComponent<engine::RuntimeServices>(*owner);
    if (!_pools || !services) {
        return nullptr;
    }
    return _pools->rollForRandomIngredientAtLocation(_currentLocation->getMarketPools(rarity), services->random());
}

// Comparing for equality lets the end follow exactly once, on the last turned card. The case where
// all cards are empty has no such turn and is handled by `showCardSelection`.
void MarketplaceSequence::onCardButtonClicked() {
    ++_revealedNumberOfCards;
    if (_revealedNumberOfCards == _numOfGeneratedCards) {
        onAllCardsRevealed();
    }
}

// The first uncleared reveal section decides what follows. The first one ends with the arrow at
// the shop-again button, the second with the arrow at the close button, and with both cleared the
// buttons appear at once.
void MarketplaceSequence::onAllCardsRevealed() {
    if (!hasCleared(kIngredientReveal1Section)) {
        startTutorialThenShowEndButtons(kIngredientReveal1Section, kShopAgainArrowX, kEndButtonsArrowY);
    } else if (!hasCleared(kIngredientReveal2Section)) {
        startTutorialThenShowEndButtons(kIngredientReveal2Section, kCloseArrowX, kEndButtonsArrowY);
    } else {
        showCloseButton();
    }
}

void MarketplaceSequence::startTutorialThenShowEndButtons(const char* section, double arrowX, double arrowY) {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (!tutorials) {
        showCloseButton();
        return;
    }
    // The section is saved as cleared when it ends, and a cleared section deals no more tutorial cards: the
    // cards are kept first, so that leaving the game meanwhile loses nothing.
    addRolledIngredients();
    std::weak_ptr<MarketplaceSequence> weak = std::static_pointer_cast<MarketplaceSequence>(shared_from_this());
    // The end buttons wait for the tutorial to finish. The callback can outlive the sequence, so
    // it checks both that the object still exists and that it is not disposed.
    tutorials->startTutorial(section, [weak, arrowX, arrowY] {
        if (auto self = weak.lock(); self && !self->isDisposed()) {
            self->showArrow(arrowX, arrowY);
            self->showCloseButton();
        }
    });
}

void MarketplaceSequence::showCloseButton() {
    // A second call would connect the listeners again and move the close button a second time.
    if (_endButtonsShown) {
        return;
    }
    _endButtonsShown = true;
    const auto layout = sceneLayout();
    auto close = layout->findEntity("close_button");
    engine::Sprite* closeSprite = close ? close->sprite() : nullptr;
    if (closeSprite != nullptr) {
        closeSprite->setVisible(true);
        closeSprite->signalPointerUp.connectOnce(*this,
                                                 [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
    auto again = layout->find<pallimo::creator::ButtonWithText>("shop_again_button");
    auto againEntity = layout->findEntity("shop_again_button");
    engine::Sprite* againSprite = againEntity ? againEntity->sprite() : nullptr;
    if (_showAgainButton && again && againSprite != nullptr) {
        againSprite->setVisible(true);
        again->setToCallOnClicked([this](const engine::PointerEvent&) { onShopAgainButtonClicked(); });
        // The button stays visible but cannot be clicked when the cash no longer covers another
        // visit.
        if (!_player->getCashResource().canAfford(_marketCost)) {
            again->disableClicking();
        }
    } else {
        if (againSprite != nullptr) {
            againSprite->setVisible(false);
        }
        if (closeSprite != nullptr) {
            // Standing alone, the close button moves towards the place of the shop-again button by
            // half its drawn width plus the gap: at 200 wide and scale 1 that is 115 to the left.
            closeSprite->x.set(closeSprite->x.get() -
                               (closeSprite->naturalWidth() * closeSprite->scaleX.get() / 2 + kCloseButtonGap));
        }
    }
}

// --- The ways out --------------------------------------------------------------------------------------------

void MarketplaceSequence::onCloseButtonClicked() {
    // Leaves the visit for good: it marks the leaving, hands over the cards and advances to the
    // last step, which ends the sequence.
    if (_isLeaving) {
        return;
    }
    // Until the second reveal tutorial is cleared the close button does not lead out, so the
    // player stays on the tutorial's path to the next visit.
    if (!hasCleared(kIngredientReveal2Section)) {
        // The close button listens once; it must hear the next release too.
        if (auto close = sceneLayout()->findEntity("close_button"); close && close->sprite() != nullptr) {
            close->sprite()->signalPointerUp.connectOnce(
                *this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
        }
        return;
    }
    _isLeaving = true;
    // With the base tutorial still ahead, the arrow already points to where the player goes after
    // this scene.
    if (!hasCleared(kBaseMainSection)) {
        showArrow(kBaseArrowX, kBaseArrowY);
    }
    playSound(kCloseSound);
    // Has no effect if a reveal tutorial has already stored the cards.
    addRolledIngredients();
    playNextSequence();
}

// Replaces this visit with a fresh one at the same location and price. It does not go through
// `endSequence`, so the scene's end handling, which would bring the map's controls back, is not
// run.
void MarketplaceSequence::onShopAgainButtonClicked() {
    if (_isLeaving) {
        return;
    }
    if (!_player->getCashResource().canAfford(_marketCost)) {
        NotificationScene::showNotificationScene(*entityPointer(), "Sorry!",
                                                 "You don't have enough cash to visit the market again!", "OK");
        return;
    }
    // Between the second reveal tutorial and the base tutorial the click is ignored, which leaves
    // the close button as the way on.
    if (hasCleared(kIngredientReveal2Section) && !hasCleared(kBaseMainSection)) {
        return;
    }
    // During the first visit of the tutorial the arrow moves to the chef's place in preparation
    // for the next visit.
    if (hasCleared(kIngredientReveal1Section) && !hasCleared(kIngredientReveal2Section)) {
        showArrow(kChefArrowX, kChefArrowY);
    }
    engine::Entity* owner = entityPointer();
    auto scene = owner->getComponentFromParents<MarketplaceScene>();
    auto scenes = engine::getRootComponent<gantrel::SceneManager>(*owner);
    if (!scene || !scenes) {
        return;
    }
    // Set only after the scene and its manager are found, so a click that could not be carried out
    // does not block the other ways out.
    _isLeaving = true;
    addRolledIngredients();
    // Built before the current scene is closed, because it takes its values from that scene. The
    // last argument is left at its default of true, which fits since this handler is connected
    // only when repeating is allowed.
    auto next = std::make_shared<MarketplaceScene>(scene->player(), scene->location(), scene->marketCost(),
                                                   scene->worldMapScene());
    // The map's controls stay hidden: the next visit takes this one's place at once.
    scenes->closeScene(*scene);
    scenes->pushSceneWhenFree(next);
}

void MarketplaceSequence::onCancelButtonClicked() {
    // Cancelling is possible only before a chef is picked, when nothing has been paid, and not
    // while the reveal tutorials are uncleared. It ends the sequence directly, skipping the sack
    // and the cards.
    if (_isLeaving || _hasPicked || !hasCleared(kIngredientReveal2Section)) {
        return;
    }
    _isLeaving = true;
    playSound(kCloseSound);
    endSequence();
}

void MarketplaceSequence::onBackPressed() {
    // From the pick on the price is paid, so only the end buttons lead out.
    if (_hasPicked) {
        return;
    }
    onCancelButtonClicked();
}

// Both ways of leaving and the reveal tutorials come through here, and the flag makes sure the
// cards are added only once.
void MarketplaceSequence::addRolledIngredients() {
    if (_hasAddedIngredients) {
        return;
    }
    _hasAddedIngredients = true;
    // A negative index becomes a huge unsigned value and fails the bound check, which leaves
    // `chef` null and skips the rare-ingredient statistics.
    const auto index = static_cast<std::size_t>(_selectedCharacterIndex);
    const auto chef = index < _rolledCharacters.size() ? _rolledCharacters[index] : nullptr;
    for (const auto& ingredient : _rolledIngredients) {
        _player->getInventory().addIngredient(ingredient, 1);
        if (ingredient->getRarityType() == RarityType::RARE && _duzozoStatsManager && chef) {
            _duzozoStatsManager->onRareIngredientGained(*chef);
        }
    }
    // Saves even when no ingredient was rolled, because the price has been taken and has to be
    // kept as well.
    if (auto saves = engine::getRootComponent<SaveManager>(*entityPointer())) {
        saves->savePlayerData(_player->generateSaveData());
    }
}

// --- Helpers -------------------------------------------------------------------------------------------------

MarketPools MarketplaceSequence::pools() const {
    // Without a pool record the flags stay false, so a rarity roll can only end in a staple.
    MarketPools pools;
    if (_pools) {
        pools.hasCommon = _pools->hasIngredientAtLocation(_currentLocation->getMarketPools(RarityType::COMMON));
        pools.hasUncommon = _pools->hasIngredientAtLocation(_currentLocation->getMarketPools(RarityType::UNCOMMON));
        pools.hasRare = _pools->hasIngredientAtLocation(_currentLocation->getMarketPools(RarityType::RARE));
    }
    return pools;
}

// A missing tutorial manager counts as everything cleared, so the visit runs normally instead of
// waiting for a tutorial that cannot start.
bool MarketplaceSequence::hasCleared(const char* section) const {
    engine::Entity* owner = entityPointer();
    auto tutorials = owner != nullptr ? engine::getRootComponent<TutorialManager>(*owner) : nullptr;
    return !tutorials || tutorials->hasClearedTutorial(section);
}

void MarketplaceSequence::showArrow(double x, double y) const {
    engine::Entity* owner = entityPointer();
    auto tutorials = owner != nullptr ? engine::getRootComponent<TutorialManager>(*owner) : nullptr;
    if (tutorials && tutorials->getTutorialArrow()) {
        tutorials->getTutorialArrow()->show(x, y);
    }
}

void MarketplaceSequence::hideArrow() const {
    engine::Entity* owner = entityPointer();
    auto tutorials = owner != nullptr ? engine::getRootComponent<TutorialManager>(*owner) : nullptr;
    if (tutorials && tutorials->getTutorialArrow()) {
        tutorials->getTutorialArrow()->hide();
    }
}

void MarketplaceSequence::playSound(const char* path) const {
    engine::Entity* owner = entityPointer();
    if (auto audio = owner != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*owner) : nullptr) {
        audio->playAudio(path);
    }
}

void MarketplaceSequence::log(const std::string& line) const {
    engine::Entity* owner = entityPointer();
    if (auto overlay = owner != nullptr ? engine::getRootComponent<gantrel::DebugOverlay>(*owner) : nullptr) {
        overlay->log(line);
    }
}

// When the layer has a sprite of its own, switching that one is enough. Otherwise its direct
// children are switched one by one, without going deeper.
void MarketplaceSequence::setLayerVisible(const char* name, bool visible) const {
    const auto layer = sceneLayout()->layer(name);
    if (!layer) {
        return;
    }
    if (layer->sprite() != nullptr) {
        layer->sprite()->setVisible(visible);
        return;
    }
    for (const auto& child : layer->children()) {
        if (child->sprite() != nullptr) {
            child->sprite()->setVisible(visible);
        }
    }
}

} // namespace brazemire
