/*
 * Turns the player's results in a round into pop-up boxes, one for each special bubble that still
 * has something to tell. The lists are filled once, at construction, from the battle or as given.
 * After that onBubbleSpawned picks a show method by the bubble's type, which takes a random entry
 * out of the matching list, spawns a box under the manager's own entity and plays a sound. Since
 * drawn entries leave their list, the lists shrink as the show goes on, and a spent one ends the
 * boxes of its kind.
 */
#include "brazemire/scenes/kitchen_arena/managers/BattleAchievementManager.h"

#include "brazemire/managers/TraitsManager.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/managers/JudgeManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "brazemire/scenes/kitchen_arena/ui/BattleAchievementBox.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/SpecialBubble.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "gantrel/audio/AudioPlayer.h"

namespace brazemire {

namespace {

/// Takes the entry at `index` out of the list and hands it back.
template <typename T>
T takeAt(std::vector<T>& list, int index) {
    // The entry is moved out before the erase, which shifts the later ones down: index 1 of A, B,
    // C returns B and leaves A, C. The index must lie inside the list, so callers rule out an
    // empty one first.
    T taken = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    return taken;
}

} // namespace

BattleAchievementLists BattleAchievementLists::fromBattle(const BattleManager& battleManager) {
    BattleAchievementLists lists;
    // Judges and discovered tags need no recipe, so they are filled before the early return and
    // are kept even when the player has no dish selected.
    lists.judges = battleManager.get_judgesArray();
    lists.discoveredTags = battleManager.get_recentlyUnlockedTags();
    const auto& group = battleManager.get_playerBattlerGroup();
    const auto& battler = group ? group->get_currentBattler() : nullptr;
    const auto& recipe = battler ? battler->get_selectedRecipe() : nullptr;
    // The group, the battler and the recipe may each be absent, and a gap anywhere in that chain
    // ends up here as a null recipe.
    if (!recipe) {
        return lists;
    }
    lists.themeHitArray = recipe->getCompetitionThemeHitArray(battleManager.get_competitionThemesArray());
    lists.judgePrefHitArray = Judge::getPreferenceHitArrayForAllJudges(lists.judges, *recipe);
    // Traits depend on the judging results, so before those exist the themes and preferences can
    // be filled while the traits stay empty.
    if (const auto results = battleManager.get_playerDishJudgingResults()) {
        lists.traitActivatedArray =
            TraitsManager::getUniqueTraitActivatedArray(lists.judges, *results, battleManager.get_currentRoundNumber());
    }
    return lists;
}

BattleAchievementManager::BattleAchievementManager(std::weak_ptr<BattleManager> battleManager)
    : _battleManager(std::move(battleManager)) {
    // The lists are read from the battle only here, so construct the manager after the round is
    // scored; entries added to the battle's lists later are not picked up.
    setupArrays();
}

BattleAchievementManager::BattleAchievementManager(BattleAchievementLists lists) : _lists(std::move(lists)) {}

void BattleAchievementManager::setupArrays() {
    // If the battle has already gone, the lists stay empty and bubbles bring up no boxes.
    if (auto battle = _battleManager.lock()) {
        _lists = BattleAchievementLists::fromBattle(*battle);
    }
}

// Gives an index from 0 to size - 1, so size must be at least 1. Without an entity or the services
// it gives 0, and entries then come out in list order.
int BattleAchievementManager::drawIndex(std::size_t size) {
    engine::Entity* own = entityPointer();
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    return services ? services->random().below(static_cast<int>(size)) : 0;
}

std::shared_ptr<ThemeTag> BattleAchievementManager::getRemainingDicoveredTags() {
    auto& list = _lists.discoveredTags;
    return list.empty() ? nullptr : takeAt(list, drawIndex(list.size()));
}

std::shared_ptr<CompetitionTheme> BattleAchievementManager::getRemainingThemeHit() {
    auto& list = _lists.themeHitArray;
    return list.empty() ? nullptr : takeAt(list, drawIndex(list.size()));
}

std::optional<JudgePreference> BattleAchievementManager::getRemainingJudgePrefHit() {
    auto& list = _lists.judgePrefHitArray;
    if (list.empty()) {
        // Preferences are held by value, so an empty optional marks a spent list where the other
        // getters return a null pointer.
        return std::nullopt;
    }
    return takeAt(list, drawIndex(list.size()));
}

std::shared_ptr<ChefTrait> BattleAchievementManager::getRemaniningActivatedTraits() {
    auto& list = _lists.traitActivatedArray;
    return list.empty() ? nullptr : takeAt(list, drawIndex(list.size()));
}

void BattleAchievementManager::onBubbleSpawned(const std::shared_ptr<ComponentBubble>& bubble) {
    // The cast also gives null for a null bubble, so that case is ignored together with bubbles of
    // other classes.
    const auto* special = dynamic_cast<const SpecialBubble*>(bubble.get());
    if (special == nullptr) {
        return;
    }
    switch (special->bubbleType()) {
    case SpecialBubbleType::DISCOVERY_BUBBLE:
        showDiscoveredTag();
        break;
    case SpecialBubbleType::THEME_HIT_BUBBLE:
        showThemeHit();
        break;
    case SpecialBubbleType::JUDGE_PREF_HIT_BUBBLE:
        showJudgePrefHit();
        break;
    case SpecialBubbleType::TRAIT_ACTIVATED_BUBBLE:
        showActivatedTrait();
        break;
    }
}

void BattleAchievementManager::showDiscoveredTag() {
    auto tag = getRemainingDicoveredTags();
    if (!tag) {
        return;
    }
    spawnBattleAchievementBox(ColoredString(kDiscoveryTitle, StringColor::RED),
                              ColoredString(tag->get_themeName(), StringColor::BLACK),
                              TexturePackPath(kIconSheet, kDiscoveryIcon));
    playSound(kTraitSound);
}

void BattleAchievementManager::showThemeHit() {
    auto theme = getRemainingThemeHit();
    if (!theme) {
        return;
    }
    spawnBattleAchievementBox(ColoredString(kThemeHitTitle, StringColor::GREEN),
                              ColoredString(theme->get_themeName(), StringColor::BLACK),
                              TexturePackPath(kIconSheet, kThemeHitIcon));
    playSound(kCheerSound);
}

void BattleAchievementManager::showJudgePrefHit() {
    auto preference = getRemainingJudgePrefHit();
    if (!preference) {
        return;
    }
    // The judge is looked up only for the full name; the portrait and the voice are built from the
    // id, so they do not need the judge to be found.
    const auto judge = JudgeManager::getJudgeWithID(_lists.judges, preference->get_judgeID());
    const std::string& judgeID = preference->get_judgeID().judgeIDString;
    // A judge who has left the table is still named, by the id the preference carries.
    const std::string name = judge ? judge->get_judgeData()->get_fullName() : IDUtils::convertFromIDToName(judgeID);
    spawnBattleAchievementBox(
        ColoredString(name + "\n" + kJudgePrefHitTitle, StringColor::BLUE),
        ColoredString(IDUtils::convertFromIDToName(preference->get_judgePreferenceValue()), StringColor::BLACK),
        TexturePackPath(kPortraitSheet, "judge_" + judgeID + "_portrait"));
    // Marked optional because the path may be the fallback, which judgeVoicePath returns without
    // checking that it exists.
    playSound(judgeVoicePath(judgeID), true);
}

void BattleAchievementManager::showActivatedTrait() {
    auto trait = getRemaniningActivatedTraits();
    if (!trait) {
        return;
    }
    spawnBattleAchievementBox(ColoredString(kTraitTitle, StringColor::PURPLE),
                              ColoredString(trait->getTraitName(), StringColor::BLACK),
                              TexturePackPath(kIconSheet, kThemeHitIcon));
    playSound(kTraitSound);
}

std::string BattleAchievementManager::judgeVoicePath(const std::string& judgeID) {
    engine::Entity* own = entityPointer();
    auto audio = own != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*own) : nullptr;
    const std::string prefix = "sfx/" + judgeID + "_orgasmic_";
    // The draw gives 0 to 2, so the clip number is 1 to 3. If clip 3 is drawn and does not exist,
    // clip 1 is tried next, and then the fallback; without an audio player the fallback is
    // returned straight away.
    std::string drawn = prefix + std::to_string(1 + drawIndex(kJudgeVoiceCount));
    if (audio && audio->doesAudioExist(drawn)) {
        return drawn;
    }
    std::string first = prefix + "1";
    if (audio && audio->doesAudioExist(first)) {
        return first;
    }
    return kFallbackJudgeVoice;
}

void BattleAchievementManager::playSound(const std::string& path, bool optional) {
    engine::Entity* own = entityPointer();
    if (auto audio = own != nullptr ? engine::getRootComponent<gantrel::AudioPlayer>(*own) : nullptr) {
        // The last argument is the reverse of `optional`: required sounds pass true, optional ones
        // false.
        audio->playAudio(path, gantrel::AudioPlayer::kFullVolume, !optional);
    }
}

std::shared_ptr<BattleAchievementBox>
BattleAchievementManager::spawnBattleAchievementBox(ColoredString firstLine, std::optional<ColoredString> secondLine,
                                                    std::optional<TexturePackPath> iconPath) {
    engine::Entity* own = entityPointer();
    // The box hangs below this manager's entity, so without one there is nowhere to put it and the
    // caller gets null.
    if (own == nullptr) {
        return nullptr;
    }
    auto box = std::make_shared<BattleAchievementBox>(std::move(firstLine), std::move(secondLine), std::move(iconPath));
    // Each box gets a holder entity of its own, so a new box does not replace one that is still
    // showing.
    auto holder = engine::Entity::create("achievement box");
    holder->addComponent(box);
    own->addChild(holder);
    if (auto layout = own->getComponentFromParents<engine::SceneLayout>()) {
        // The box is centred across the layout, at x 960 for a width of 1920, and kHiddenHeight is
        // a share of the layout's height, not a distance. Without a layout above, the box keeps
        // its default position.
        box->setXY(layout->naturalWidth() / 2, BattleAchievementBox::kHiddenHeight * layout->naturalHeight());
    }
    box->show();
    return box;
}

void BattleAchievementManager::onDispose() {
    engine::Component::onDispose();
    // Lets go of the shared judges, tags, themes and traits; a bubble arriving after this finds
    // its list empty and shows nothing.
    _lists = {};
}

} // namespace brazemire
