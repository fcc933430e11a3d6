/*
 * Fills a placed layout with the details of one competition and turns a tap on its confirm button
 * into a paid entry. The setup steps run once from onStart and read mostly the first round; the
 * kind of battle and the number of rounds come from the whole list. A tap goes from
 * onConfirmButtonClicked through BattleEntryRules::check to answer, which shows a notice, asks a
 * question or goes straight to continueToBattle, where the fees are taken and the rounds handed
 * on. The flags _hasEntered and _closed make entering and closing exclude each other once one of
 * them has happened.
 */
#include "brazemire/scenes/battle_selection_scene/BattleConfirmationScene.h"

#include "brazemire/data/records/ChefRecords.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/IconTypeManager.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/battle_selection_scene/BattleEntryRules.h"
#include "brazemire/scenes/notification_scene/NotificationScene.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/tools/UIUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <algorithm>
#include <array>

namespace brazemire {

namespace {

// True as soon as one round has the type, so a single boss round marks the whole competition. Null
// rounds are skipped, and an empty list gives false.
bool anyRoundOf(const Competition& competition, CompetitionType type) {
    const auto& rounds = competition.getCompetitionRoundsArray();
    return std::any_of(rounds.begin(), rounds.end(),
                       [type](const auto& round) { return round && round->get_competitionType() == type; });
}

// Gives null when the loader, the sheet or the lookup yields nothing, so callers can test the one
// result and keep the picture they already have or choose another.
std::shared_ptr<engine::Texture> sheetItem(engine::Entity& anyEntity, const std::string& sheet,
                                           const std::string& item) {
    auto assets = engine::getRootComponent<engine::AssetLoader>(anyEntity);
    auto atlas = assets ? assets->getSheet(sheet, false) : nullptr;
    return atlas ? atlas->texture(item) : nullptr;
}

} // namespace

BattleConfirmationScene::BattleConfirmationScene(std::shared_ptr<Competition> competition,
                                                 std::shared_ptr<Player> player, EnterBattle enterBattle)
    : _competition(std::move(competition)), _player(std::move(player)), _enterBattle(std::move(enterBattle)) {
    // The members are read here because the parameters were moved from in the initialiser list.
    // With no competition or no rounds, _firstCompetition stays null, which onStart and
    // onConfirmButtonClicked both test.
    if (_competition && !_competition->getCompetitionRoundsArray().empty()) {
        _firstCompetition = _competition->getCompetitionRoundsArray().front();
    }
}

BattleSelectionButton::ConfirmationMaker BattleConfirmationScene::maker(std::shared_ptr<Player> player,
                                                                        EnterBattle enterBattle) {
    // The returned function keeps its own copies of the player and the callback and copies them
    // again on every call, so it can open any number of confirmations one after another.
    return [player = std::move(player), enterBattle = std::move(enterBattle)](
               const std::shared_ptr<Competition>& competition) -> std::shared_ptr<gantrel::SceneComponent> {
        return std::make_shared<BattleConfirmationScene>(competition, player, enterBattle);
    };
}

void BattleConfirmationScene::onStart() {
    // The setup steps below dereference the entity, the layout and the first round without testing
    // them again, so this check has to stay ahead of them.
    if (entityPointer() == nullptr || !layout() || !_firstCompetition) {
        return;
    }
    setupBackgroundSprite();
    setupCompetitionIcon();
    setupCloseButton();
    setupCompetitionIconType();
    setupConfirmButton();
    setupLabels();
    setupFameLevelIcon();
    setupRestrictedChefs();
    // Both position steps must follow setupLabels. It writes plain numbers such as "0" into the
    // fee labels, and positionFeeSection may replace the cash one with "FREE"; in the other order
    // the "0" would win.
    positionFeeSection();
    positionRewardsSection();
    setupBackButton();
}

/// The picture of a placed object that holds its picture as a child.
static engine::ImageSprite* childImage(engine::SceneLayout& layout, const char* name) {
    auto entity = layout.findEntity(name);
    if (!entity) {
        return nullptr;
    }
    // The named object may itself be the picture, so its own sprite is tried before its children.
    if (auto* own = dynamic_cast<engine::ImageSprite*>(entity->sprite())) {
        return own;
    }
    return entity->getComponentFromChildren<engine::ImageSprite>().get();
}

void BattleConfirmationScene::setShown(const char* name, bool shown) const {
    if (engine::Sprite* sprite = placedSprite(name)) {
        sprite->setVisible(shown);
    }
}

void BattleConfirmationScene::setText(const char* name, const std::string& text) const {
    // A name or a description is longer than the layout's sample text: it stays centred where the layout put it.
    if (auto label = layout()->find<engine::TextSprite>(name)) {
        UIUtils::setTextKeepingAnchor(*label, text);
    }
}

void BattleConfirmationScene::setupBackgroundSprite() {
    FadedBackground::dimBehind(*entityPointer(), "confirmation dimmer", kDimSeconds, kDimAlpha);
}

void BattleConfirmationScene::setupCompetitionIcon() {
    const auto& iconName = _firstCompetition->getCompetitionIcon();
    const auto iconType = _firstCompetition->getCompetitionIconType();
    engine::ImageSprite* image = childImage(*layout(), "competition_icon");
    // The icon's name and type are both optional. If either is missing, the layout's own picture
    // stays.
    if (!iconName || !iconType || image == nullptr) {
        return;
    }
    engine::Entity& entity = *entityPointer();
    std::shared_ptr<engine::Texture> picture;
    if (*iconType == IconType::RECIPE) {
        if (auto assets = engine::getRootComponent<engine::AssetLoader>(entity)) {
            // The picture may arrive after the scene is gone. The callback therefore holds the
            // sprite weakly and does nothing once it no longer exists.
            std::weak_ptr<engine::ImageSprite> weak =
                std::static_pointer_cast<engine::ImageSprite>(image->shared_from_this());
            picture = RecipeAssetsManager::getRecipeTexture(
                *iconName, *assets, *this, [weak](const std::shared_ptr<engine::Texture>& loaded) {
                    if (auto shown = weak.lock(); shown && loaded) {
                        shown->setTexture(loaded);
                        shown->centerAnchor();
                        // The scale is set even for a small picture, because the one shown before
                        // may have left the sprite shrunk. A height of 260 gives 130 / 260 = 0.5,
                        // a height of 100 gives 1, and the inner max keeps a height of 0 from
                        // dividing by zero.
                        shown->setScale(std::min(1.0, kIconHeight / std::max(1.0, shown->naturalHeight())));
                    }
                });
        }
    } else if (auto icons = engine::getRootComponent<IconTypeManager>(entity)) {
        if (auto path = icons->getIconTypePath(iconType, *iconName)) {
            picture = sheetItem(entity, path->getTexturePath(), path->getItemName());
        }
        // An icon type without a path, or a path whose item is not in its sheet, ends up with the
        // recipe sheet's default picture.
        if (!picture) {
            picture = sheetItem(entity, kRecipeSheet, "default");
        }
    }
    // Reached with no picture when a recipe's lookup returned none or when the default is missing
    // too. The sprite is then left as it is, and a recipe's callback can still fill it later.
    if (!picture) {
        return;
    }
    image->setTexture(picture);
    image->centerAnchor();
    // Tall pictures are shrunk to the icon height and smaller ones are not enlarged: 200 high
    // gives a scale of 0.65, while 100 high keeps the scale the sprite has.
    if (image->naturalHeight() > kIconHeight) {
        image->setScale(kIconHeight / image->naturalHeight());
    }
}

void BattleConfirmationScene::setupCloseButton() {
    if (engine::Sprite* close = placedSprite("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
}

// A competition can mix types, so the order of the tests decides what is shown: mission first,
// then VEDOZLOC, then boss, then recruit. A mission with a boss round reads "MISSION" but carries
// the boss icon. A competition with none of the four hides both the icon and the label.
void BattleConfirmationScene::setupCompetitionIconType() {
    const Competition& competition = *_competition;
    const bool boss = anyRoundOf(competition, CompetitionType::BOSS);
    const bool vedoz = anyRoundOf(competition, CompetitionType::VEDOZLOC);
    const bool mission = anyRoundOf(competition, CompetitionType::MISSION);
    const bool recruit = anyRoundOf(competition, CompetitionType::RECRUIT);
    std::optional<std::pair<const char*, const char*>> kind;
    if (mission) {
        kind.emplace(boss || vedoz ? kBossIcon : kMissionIcon, "MISSION");
    } else if (vedoz) {
        kind.emplace(kBossIcon, "VEDOZ LOCATION");
    } else if (boss) {
        kind.emplace(kBossIcon, "BOSS");
    } else if (recruit) {
        kind.emplace(kMissionIcon, "RECRUIT");
    }
    setShown("competition_type_icon", kind.has_value());
    setShown("competition_type_label", kind.has_value());
    // The icon and label are already hidden here, and kind holds no value to read below.
    if (!kind) {
        return;
    }
    if (engine::ImageSprite* icon = childImage(*layout(), "competition_type_icon")) {
        if (auto picture = sheetItem(*entityPointer(), kMapSheet, kind->first)) {
            icon->setTexture(picture);
            icon->centerAnchor();
        }
    }
    setText("competition_type_label", kind->second);
}

void BattleConfirmationScene::setupConfirmButton() {
    if (auto button = layout()->find<pallimo::creator::ButtonWithText>("confirm_button")) {
        // The button plays its own sound before it calls.
        button->setToCallOnClicked([this](const engine::PointerEvent&) { onConfirmButtonClicked(); });
    }
}

void BattleConfirmationScene::setupLabels() {
    const CompetitionRound& round = *_firstCompetition;
    if (auto header = layout()->find<engine::TextSprite>("header_label")) {
        // A round without a name gives an empty header instead of leaving the layout's sample text
        // on show.
        UIUtils::setTextKeepingAnchor(*header, engine::utf8::upper(round.getCompetitionName().value_or("")));
        auto window = layout()->find<engine::ImageSprite>("window_bg");
        const double windowWidth = window ? window->naturalWidth() : 0;
        // The width is measured before any wrapping. For a window 800 wide, a name of 600 or more
        // counts as wide: it wraps at 1040 and is drawn at 0.7, so a full line takes about 728 and
        // still fits the window. Without a window the width is 0, and the first test keeps that
        // from making every name count as wide.
        if (windowWidth > 0 && header->naturalWidth() >= kWideNameShare * windowWidth) {
            header->setWrapWidth(kWideNameWrap * windowWidth);
            header->setScale(kWideNameScale);
            header->centerAnchor();
        }
    }
    setText("description_label", round.getCompetitionDescription().value_or(""));
    setText("fame_label", "LVL " + std::to_string(round.getCompetitionLevel()));
    const CompetitionCost& cost = round.get_competitionCost();
    setText("cash_fee_label", std::to_string(cost.get_cashCost()));
    setText("gem_fee_label", std::to_string(cost.get_gemCost()));
    const auto& rewards = round.get_competitionRewards();
    // Missing rewards read as 0 here, and positionRewardsSection later hides a reward of 0 along
    // with its icon, so these zeros do not stay on screen.
    setText("cash_reward_label", std::to_string(rewards ? rewards->get_cashReward() : 0));
    setText("gem_reward_label", std::to_string(rewards ? rewards->get_gemReward() : 0));
    setText("fame_reward_label", std::to_string(rewards ? rewards->get_fameReward() : 0));
    setText("ingredient_reward_label", rewards && rewards->get_ingredientReward() ? "1" : "0");
}

void BattleConfirmationScene::setupFameLevelIcon() {
    auto icon = layout()->find<engine::ImageSprite>("fame_level_icon");
    if (!icon) {
        return;
    }
    const auto path = IconTypeManager::getFameIconTexturePath(_firstCompetition->getCompetitionLevel());
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto picture = path && assets ? assets->getTexture(*path, false) : nullptr;
    // Levels past the tiers have no picture of their own; the layout's stays.
    if (picture) {
        icon->setTexture(picture);
        icon->centerAnchor();
    }
}

void BattleConfirmationScene::setupRestrictedChefs() {
    auto header = layout()->find<engine::TextSprite>("allowed_header");
    const auto& list = _firstCompetition->get_chefRestrictions();
    // A round without a restriction list is open to everyone, so the header is hidden and no
    // portraits are added.
    if (!header || !list) {
        if (header) {
            header->setVisible(false);
        }
        return;
    }
    engine::Entity& entity = *entityPointer();
    auto characters = engine::getRootComponent<CharacterUtils>(entity);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string& entry = (*list)[i];
        // The "any" entry opens the round to every chef, the same reading BattleEntryRules uses,
        // so the header goes.
        if (entry == "any") {
            header->setVisible(false);
            return;
        }
        // These two words stand for a whole group, not for a chef's id, so they take a general
        // portrait from the portrait sheet instead of a character's path.
        const bool gender = entry == "female" || entry == "male";
        std::shared_ptr<engine::Texture> picture;
        if (gender) {
            picture =
                sheetItem(entity, kPortraitSheet, entry == "female" ? "chef_female_portrait" : "chef_male_portrait");
        } else {
            // Portrait paths can be had without the shared component: a temporary CharacterUtils
            // answers when the root has none.
            const auto path = characters ? characters->getCharacterPortraitPath(entry)
                                         : CharacterUtils().getCharacterPortraitPath(entry);
            picture = sheetItem(entity, path.getTexturePath(), path.getItemName());
        }
        if (picture) {
            auto portrait = std::make_shared<engine::ImageSprite>(picture);
            portrait->centerAnchor();
            portrait->setScale(kPortraitScale);
            // The spacing is scaled together with the portrait. A picture 100 wide gives a step of
            // (100 + 10) * 0.6 = 66, so the third entry, with i = 2, sits 132 to the right of the
            // first.
            const double step = (portrait->naturalWidth() + kPortraitSpacing) * kPortraitScale;
            portrait->setXY(header->x + header->naturalWidth() / 2 + kPortraitGap + static_cast<double>(i) * step,
                            header->y);
            // The portraits are for show and take no pointer input.
            portrait->setPointerEnabled(false);
            auto holder = engine::Entity::create("allowed chef " + entry);
            // The holder goes beside the header under the same parent, because the portrait's
            // position was worked out from the header's own x and y.
            header->entity()->parent()->addChild(holder);
            holder->addComponent(portrait);
        }
        // A gender word ends the row: entries after it get no portrait.
        if (gender) {
            return;
        }
    }
}

void BattleConfirmationScene::positionFeeSection() {
    const CompetitionCost& cost = _firstCompetition->get_competitionCost();
    engine::Sprite* header = placedSprite("fee_header");
    const std::array<std::pair<std::array<const char*, 2>, bool>, 2> rows = {
        {{{"cash_fee_icon", "cash_fee_label"}, cost.get_cashCost() > 0},
         {{"gem_fee_icon", "gem_fee_label"}, cost.get_gemCost() > 0}}};
    // Counts the rows placed so far, so present fees close up without a gap. With both fees, cash
    // sits 50 below the header and gems 110; with gems alone, the gem row moves up to 50.
    int shown = 0;
    for (const auto& [names, present] : rows) {
        for (const char* name : names) {
            engine::Sprite* sprite = placedSprite(name);
            if (sprite == nullptr) {
                continue;
            }
            // A fee of 0 hides both its icon and its label.
            sprite->setVisible(present);
            if (present && header != nullptr) {
                sprite->y = header->y + kFeeRowTop + kFeeRowSpacing * shown;
            }
        }
        shown += present ? 1 : 0;
    }
    // With no fee at all, the cash label that was just hidden is brought back to carry the word
    // "FREE". It moves 45 to the left because no icon stands before it.
    if (shown == 0) {
        if (auto label = layout()->find<engine::TextSprite>("cash_fee_label")) {
            label->setVisible(true);
            label->setText("FREE");
            label->x = label->x - kFreeShift;
        }
    }
}

void BattleConfirmationScene::positionRewardsSection() {
    const auto& rewards = _firstCompetition->get_competitionRewards();
    const std::array<const char*, 4> icons = {"cash_reward_icon", "gem_reward_icon", "fame_reward_icon",
                                              "ingredient_reward_icon"};
    // The icons' places are all read before any icon moves; otherwise a moved icon's new place
    // would be taken for a slot.
    std::vector<engine::Point> slots;
    for (const char* name : icons) {
        const engine::Sprite* icon = placedSprite(name);
        slots.push_back(icon ? engine::Point{icon->x, icon->y} : engine::Point{});
    }
    struct Reward {
        const char* icon;
        const char* label;
        bool present;
    };
    // This order differs from that of the slots: fame comes before gems here, while the gem icon's
    // place is the second slot. With all four rewards, fame therefore takes the gem icon's place
    // and gems take the fame icon's.
    const std::array<Reward, 4> order = {{
        {"cash_reward_icon", "cash_reward_label", rewards && rewards->get_cashReward() > 0},
        {"fame_reward_icon", "fame_reward_label", rewards && rewards->get_fameReward() > 0},
        {"gem_reward_icon", "gem_reward_label", rewards && rewards->get_gemReward() > 0},
        {"ingredient_reward_icon", "ingredient_reward_label", rewards && rewards->get_ingredientReward().has_value()},
    }};
    std::size_t slot = 0;
    for (const Reward& reward : order) {
        engine::Sprite* icon = placedSprite(reward.icon);
        engine::Sprite* label = placedSprite(reward.label);
        if (icon != nullptr) {
            icon->setVisible(reward.present);
        }
        if (label != nullptr) {
            label->setVisible(reward.present);
        }
        // An absent reward uses up no slot, so later ones move forward. With fame and an
        // ingredient alone, fame takes the cash icon's place and the ingredient the gem icon's.
        if (!reward.present) {
            continue;
        }
        const engine::Point place = slots[slot++];
        if (icon != nullptr) {
            icon->setXY(place.x, place.y);
        }
        if (label != nullptr) {
            label->setXY(place.x + kRewardLabelGap, place.y);
        }
    }
}

void BattleConfirmationScene::setupBackButton() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The connection is kept so that entering, closing and disposal can each cut it.
        _backButtonSC = input->onBack(*this, [this] {
            // A notice over the confirmation answers the back button itself.
            auto scenes = sceneManager();
            if (scenes && scenes->isTopScene(*this)) {
                onCloseButtonClicked();
            }
        });
    }
}

void BattleConfirmationScene::onConfirmButtonClicked() {
    // The rules take the school by reference, so a player without one has to be turned away before
    // the check.
    if (_hasEntered || _closed || !_firstCompetition || !_player || !_player->getSchool()) {
        return;
    }
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    auto chefs = records ? records->getChefRecords() : nullptr;
    // An id without a record gives no name, and the rules then leave that entry out of the
    // sentence they build.
    const BattleEntryRules::ChefNameLookup nameOf = [chefs](const std::string& id) -> std::optional<std::string> {
        auto chef = chefs ? chefs->fetchChefData(ChefID(id)) : nullptr;
        return chef ? std::optional<std::string>(chef->get_fullName()) : std::nullopt;
    };
    // The amounts are read at each tap, so a player who was refused for lack of cash can earn some
    // and confirm again.
    const BattleEntryRules::Purse purse{_player->getCashResource().getCurrentAmount(),
                                        _player->getGemResource().getCurrentAmount()};
    const int rounds = static_cast<int>(_competition->getCompetitionRoundsArray().size());
    answer(BattleEntryRules::check(*_firstCompetition, rounds, *_player->getSchool(), purse, nameOf));
}

void BattleConfirmationScene::answer(const EntryVerdict& verdict) {
    engine::Entity& entity = *entityPointer();
    switch (verdict.kind) {
    case EntryVerdict::Kind::REFUSED:
        NotificationScene::showNotificationScene(entity, verdict.header, verdict.text, verdict.leftButton);
        break;
    case EntryVerdict::Kind::ASK: {
        // The question holds the confirmation weakly, so an answer given after the confirmation is
        // gone does nothing.
        std::weak_ptr<BattleConfirmationScene> weak =
            std::static_pointer_cast<BattleConfirmationScene>(shared_from_this());
        // The left button goes on to the battle. The right one has no callback, so declining takes
        // no fee and leaves this scene open for another try.
        NotificationScene::showNotificationChoiceScene(
            entity, verdict.header, verdict.text, verdict.leftButton,
            [weak] {
                if (auto self = weak.lock()) {
                    self->continueToBattle();
                }
            },
            verdict.rightButton, nullptr);
        break;
    }
    case EntryVerdict::Kind::ENTER:
        continueToBattle();
        break;
    }
}

void BattleConfirmationScene::continueToBattle() {
    // Taps that reach the button while the switch is under way must not pay a second time.
    if (_hasEntered || !_player || !_firstCompetition) {
        return;
    }
    // Set before the fees and the callback, so a second call made while the battle is being
    // started returns at the check above. It also stops onCloseButtonClicked from closing the
    // scene during the switch.
    _hasEntered = true;
    _backButtonSC.disconnect();
    const CompetitionCost& cost = _firstCompetition->get_competitionCost();
    // Nothing is compared with the purse here. The amounts were checked by BattleEntryRules::check
    // before a verdict could lead to this call.
    _player->getCashResource().decreaseAmount(cost.get_cashCost());
    // The entry fee in gems stays on the device: no purchase is made for it.
    _player->getGemResource().decreaseAmount(cost.get_gemCost());
    if (_enterBattle) {
        _enterBattle(_competition->getCompetitionRoundsArray());
    }
}

void BattleConfirmationScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // A second tap on close, or one made after the battle was entered, is ignored.
    if (_closed || _hasEntered || !scenes) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    playSound(kCloseSound);
    scenes->closeScene(*this);
}

void BattleConfirmationScene::onDispose() {
    _backButtonSC.disconnect();
    // Letting go of the callback also frees whatever it captured, even if something still holds
    // this scene.
    _enterBattle = nullptr;
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
