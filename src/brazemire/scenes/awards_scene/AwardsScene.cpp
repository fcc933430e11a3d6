/*
 * Fills a pop-up of two pages from the school's awards and the score manager's counts, and turns
 * the pages by showing one layer and hiding the other. onStart works in a fixed order: the layers
 * get sprites, the trophies page is hidden, then the strip, the buttons and the figures are
 * filled. While the strip is built, the centres of its first and last trophy are noted, and
 * settleTrophyStrip later measures against them on a pointer release. Which page is open is not
 * stored anywhere but read from the statistics layer's visibility. Once _closed is set, neither
 * switching nor closing does anything more.
 */
#include "brazemire/scenes/awards_scene/AwardsScene.h"

#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/LocationRecords.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/enums/CompetitionType.h"
#include "brazemire/managers/GameScoreManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionOpponent.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/school/AwardsManager.h"
#include "brazemire/scenes/awards_scene/objects/AwardObject.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/utils/DraggableArea.h"

#include <algorithm>
#include <set>
#include <string>

namespace brazemire {

// Either pointer may be null: without a school the strip stays empty, and without a score manager
// the labels keep the texts of the layout.
AwardsScene::AwardsScene(std::shared_ptr<School> school, std::shared_ptr<GameScoreManager> gameScoreManager)
    : _school(std::move(school)), _gameScoreManager(std::move(gameScoreManager)) {}

// The four kinds are pooled before dividing, so a kind with many entries weighs more than one with
// few. With 3 of 10 chefs, 20 of 50 recipes, 2 of 5 cities and 5 of 15 towns, done is 30 and whole
// is 80, and 3000 / 80 gives 37.
int AwardsScene::completionPercent(const Progress& progress) {
    // Widening the first operand makes the whole sum, and the multiplication by 100 below, run in
    // long long, where int counts cannot overflow it.
    const long long done = static_cast<long long>(progress.chefsRecruited) + progress.recipesDiscovered +
                           progress.citiesUnlocked + progress.townsVisited;
    const long long whole = static_cast<long long>(progress.chefsRecruitedMax) + progress.recipesDiscoveredMax +
                            progress.citiesUnlockedMax + progress.townsVisitedMax;
    // A world without any of the four has nothing left to do.
    if (whole <= 0) {
        return 0;
    }
    return static_cast<int>(done * 100 / whole);
}

// Five recruiting competitions whose first rounds name the opponents A, B, A, C and nobody leave
// three IDs in the set, so the result is 4. Without competition records it is 1.
int AwardsScene::recruitableChefCount(const RecordsManager& records) {
    std::set<std::string> opponents;
    if (auto competitions = records.getCompetitionRecords()) {
        for (const auto& competition : competitions->getCompetitionsByType(CompetitionType::RECRUIT)) {
            auto round = competition ? competition->getCompetitionRound(1) : nullptr;
            auto opponent = round ? round->getCompetitionOpponent() : nullptr;
            // A competition that lacks its first round, its opponent or the opponent's ID is
            // passed over rather than counted as an unknown chef.
            if (opponent && opponent->get_opponentID()) {
                opponents.insert(*opponent->get_opponentID());
            }
        }
    }
    return static_cast<int>(opponents.size()) + 1;
}

void AwardsScene::onStart() {
    engine::Entity* own = entityPointer();
    if (own == nullptr || !layout()) {
        return;
    }
    // Hiding and showing a layer goes through its sprite, so this has to come before the first
    // setLayerVisible. A layer that already has a sprite keeps it.
    for (const char* name : {kStatsLayer, kTrophiesLayer}) {
        auto layer = layout()->layer(name);
        if (layer && !layer->sprite()) {
            layer->addComponent(std::make_shared<engine::Sprite>());
        }
    }
    setLayerVisible(kTrophiesLayer, false);
    setupAwardsButtons();
    setupButtons();
    setupLabels();
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*own)) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
        // The release is heard from the scene-wide dispatcher, so a drag that ends away from the
        // strip settles it too.
        input->onPointerUp(*this, [this](const engine::PointerEvent&) { settleTrophyStrip(); });
    }
}

// Does nothing while the statistics page is open, because dragging is then disabled, nor when no
// trophies were placed.
void AwardsScene::settleTrophyStrip() {
    auto area = layout() ? layout()->find<pallimo::DraggableArea>("draggable_area") : nullptr;
    if (!area || !area->isDraggingEnabled() || _trophyCount == 0) {
        return;
    }
    // A strip let go too far comes back until a trophy stands at the middle, so none is lost off screen with
    // the rectangle that drags it.
    const double firstAtMiddle = layout()->naturalWidth() / 2 - _firstTrophyCentre;
    // In a layout 1000 wide, three trophies 300 wide have their centres at 250, 600 and 950, so
    // the strip may rest anywhere from -450 (the last at the middle) to 250 (the first at the
    // middle).
    const double lastAtMiddle = layout()->naturalWidth() / 2 - _lastTrophyCentre;
    // The comparison with zero keeps the strip's starting place within the limits. A single trophy
    // centred at 250 would otherwise have the one resting place 250; with it the range is 0 to
    // 250.
    area->settleWithin(std::min(0.0, lastAtMiddle), std::max(0.0, firstAtMiddle), kStripSettleSeconds);
}

void AwardsScene::setupAwardsButtons() {
    auto areaEntity = layout()->findEntity("draggable_area");
    auto area = layout()->find<pallimo::DraggableArea>("draggable_area");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (!areaEntity || !area || !assets || !_school) {
        return;
    }
    const auto& awards = _school->getAwardsManager().getAwardsArray();
    // Runs along the left edges, 100, 450, 800 and so on, whatever the width of each picture.
    double x = kFirstTrophyX;
    for (const auto& award : awards) {
        auto trophy = std::make_shared<AwardObject>(award, *assets);
        // Each place on the strip is a trophy's left edge, so the first card starts inside a narrow screen.
        const double centre = x + trophy->naturalWidth() / 2;
        if (award == awards.front()) {
            _firstTrophyCentre = centre;
        }
        // Overwritten on each pass, so that the last trophy's centre is what remains after the
        // loop.
        _lastTrophyCentre = centre;
        trophy->setXY(centre, kTrophyFootY);
        // A null award still takes its place on the strip, with an empty picture and a holder
        // without an ID in its name.
        auto holder = engine::Entity::create("award " + (award ? award->getAwardID() : std::string()));
        areaEntity->addChild(holder);
        holder->addComponent(trophy);
        x += kTrophySpacing;
    }
    // Stays zero when the set-up returned early above, which is what stops settleTrophyStrip from
    // using centres that were never measured.
    _trophyCount = awards.size();
    area->setDraggableWidth(kTrophySpacing * static_cast<double>(awards.size()));
    // The strip waits, undraggable, behind the statistics page.
    area->disableDragging();
}

void AwardsScene::setupButtons() {
    if (auto close = layout()->find<engine::Sprite>("close_button")) {
        close->signalPointerUp.connectOnce(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
    if (auto switcher = layout()->find<pallimo::creator::ButtonWithText>("switcher_button")) {
        switcher->setToCallOnClicked([this](const engine::PointerEvent&) { onSwitcherButtonClicked(); });
    }
}

void AwardsScene::setupLabels() {
    if (!_gameScoreManager) {
        return;
    }
    // Without records the four maxima stay 0, and completionPercent then answers 0 instead of
    // dividing by zero.
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    Progress progress;
    progress.chefsRecruited = _gameScoreManager->getChefsRecruitedScoreData().getAmount();
    progress.recipesDiscovered = _gameScoreManager->getRecipesDiscoveredScoreData().getAmount();
    progress.citiesUnlocked = _gameScoreManager->getCitiesUnlockedScoreData().getAmount();
    progress.townsVisited = _gameScoreManager->getTownsVisitedScoreData().getAmount();
    if (records) {
        progress.chefsRecruitedMax = recruitableChefCount(*records);
        if (auto recipes = records->getRecipeRecords()) {
            progress.recipesDiscoveredMax = static_cast<int>(recipes->getRecipeArray().size());
        }
        if (auto locations = records->getLocationRecords()) {
            progress.citiesUnlockedMax = locations->getCityCount();
            progress.townsVisitedMax = locations->getTownCount();
        }
    }
    setLabel("chefs_recruited_count_label", progress.chefsRecruited);
    setLabel("chefs_recruited_max_label", progress.chefsRecruitedMax);
    setLabel("recipes_discovered_count_label", progress.recipesDiscovered);
    setLabel("recipes_discovered_max_label", progress.recipesDiscoveredMax);
    setLabel("cities_unlocked_count_label", progress.citiesUnlocked);
    setLabel("cities_unlocked_max_label", progress.citiesUnlockedMax);
    setLabel("towns_visited_count_label", progress.townsVisited);
    setLabel("towns_visited_max_label", progress.townsVisitedMax);
    setLabel("trophies_won_count_label", _gameScoreManager->getTrophiesWonScoreData().getAmount());
    // Until the count passes zero the label keeps the text and colour the layout gave it.
    if (_gameScoreManager->getVedozDefeatedScoreData().getAmount() > 0) {
        setLabelText("vedoz_defeated_status_label", kVedozDefeatedText);
        if (auto status = layout()->find<engine::TextSprite>("vedoz_defeated_status_label")) {
            status->setColor(engine::colorFromRgb(kVedozDefeatedColour));
        }
    }
    setLabelText("progress_label", std::to_string(completionPercent(progress)) + "%");
}

void AwardsScene::setLabel(const char* name, int value) const {
    setLabelText(name, std::to_string(value));
}

void AwardsScene::setLabelText(const char* name, const std::string& text) const {
    auto label = layout()->find<engine::TextSprite>(name);
    if (!label) {
        return;
    }
    // The layout aligns each figure by a share of its width (the counts to the right, the maxima to the left),
    // which a new text of another width must keep.
    const double width = label->naturalWidth();
    // A label 40 wide anchored at 40 has a share of 1; a new text 60 wide is then anchored at 60,
    // and its right edge stays where it was. A label without width has no share to measure and is
    // anchored at its left edge.
    const double share = width > 0 ? label->anchorX.get() / width : 0;
    label->setText(text);
    label->setAnchor(share * label->naturalWidth(), label->anchorY.get());
}

void AwardsScene::onSwitcherButtonClicked() {
    if (_closed || !layout()) {
        return;
    }
    // Read before either layer changes, since the lines below overwrite the state it is taken
    // from.
    const bool toTrophies = isLayerVisible(kStatsLayer);
    setLayerVisible(kStatsLayer, !toTrophies);
    setLayerVisible(kTrophiesLayer, toTrophies);
    if (auto area = layout()->find<pallimo::DraggableArea>("draggable_area")) {
        toTrophies ? area->enableDragging() : area->disableDragging();
    }
    if (auto switcher = layout()->find<pallimo::creator::ButtonWithText>("switcher_button")) {
        // The button names the page it leads to, not the one on show: it reads STATS while the
        // trophies are visible.
        switcher->setText(toTrophies ? kStatsText : kTrophiesText);
    }
}

// Reached from both the close button and the back button. A scene lying on top of this one keeps
// it open, and _closed stays false so that a later back press can still close it.
void AwardsScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    if (_closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    _closed = true;
    _backButtonSC.disconnect();
    playSound(kCloseSound);
    // Listeners hear of the closing before the scene manager is asked to take the scene away.
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

void AwardsScene::onDispose() {
    // Covers a scene that is disposed of without having been closed by its buttons; after a normal
    // close this is a second disconnect.
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

void AwardsScene::setLayerVisible(const char* name, bool visible) const {
    auto layer = layout() ? layout()->layer(name) : nullptr;
    if (engine::Sprite* sprite = layer ? layer->sprite() : nullptr) {
        sprite->setVisible(visible);
    }
}

// A layer that is missing or has no sprite counts as hidden.
bool AwardsScene::isLayerVisible(const char* name) const {
    auto layer = layout() ? layout()->layer(name) : nullptr;
    engine::Sprite* sprite = layer ? layer->sprite() : nullptr;
    return sprite != nullptr && sprite->isVisible();
}

} // namespace brazemire
