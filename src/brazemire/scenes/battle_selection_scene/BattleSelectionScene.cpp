/*
 * Fills the list window with one BattleSelectionButton per competition and fades the rows in one
 * after another. onStart first settles which competitions are offered, then sets up the window,
 * and last creates and reveals the rows; the base class reaches them through rowCount and rowAt.
 * The scene holds the screen beneath it weakly and tells it when the list closes.
 */
#include "brazemire/scenes/battle_selection_scene/BattleSelectionScene.h"

#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/scenes/battle_selection_scene/BattleSelectionHost.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"

namespace brazemire {

BattleSelectionScene::BattleSelectionScene(std::string locationName, std::shared_ptr<Player> player,
                                           std::vector<std::shared_ptr<Competition>> competitions,
                                           std::weak_ptr<BattleSelectionHost> worldMapScene,
                                           BattleSelectionButton::ConfirmationMaker makeConfirmation)
    : ListWindowScene("battle list", kBandBottomMargin), _currentLocation(std::move(locationName)),
      _player(std::move(player)), _competitionArray(std::move(competitions)), _worldMapScene(std::move(worldMapScene)),
      _makeConfirmation(std::move(makeConfirmation)) {}

void BattleSelectionScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    // May replace the competition list, so it has to run before the rows are made from it.
    applyTutorialRule();
    setupWindow();
    setupDimmer(kDimDelaySeconds);
    setupLocationName();
    setupCompetitionListButtons();
    fadeInButtons();
}

void BattleSelectionScene::applyTutorialRule() {
    auto tutorial = engine::getRootComponent<TutorialManager>(*entityPointer());
    // Without a tutorial manager the list stays as the constructor received it.
    if (!tutorial || tutorial->hasClearedTutorial(kTutorialSection)) {
        return;
    }
    auto records = engine::getRootComponent<RecordsManager>(*entityPointer());
    auto competitions = records ? records->getCompetitionRecords() : nullptr;
    // Without the lesson's row the player is better served by what the location offers than by an empty list.
    if (auto lesson = competitions ? competitions->getCompetitionByID(kTutorialCompetition) : nullptr) {
        // The whole list is replaced, even if the location did not offer this competition.
        _competitionArray = {lesson};
    }
}

void BattleSelectionScene::setupLocationName() {
    if (auto label = layout()->find<engine::TextSprite>("location_name_label")) {
        label->setText(engine::utf8::upper(_currentLocation));
        label->centerAnchor();
    }
}

void BattleSelectionScene::setupCompetitionListButtons() {
    // Without a column no rows are made, and fadeInButtons then has nothing to do.
    if (!setupColumn()) {
        return;
    }
    // The numbers given to addRow start at 1, while rowAt counts from 0.
    int index = 1;
    for (const auto& competition : _competitionArray) {
        const auto& rounds = competition->getCompetitionRoundsArray();
        // Entries must not be null, but a competition may have no rounds; its row then stays
        // blank.
        auto button = std::make_shared<BattleSelectionButton>(competition, rounds.empty() ? nullptr : rounds.front(),
                                                              _makeConfirmation);
        button->setVisible(false);
        _battleSelectionButtons.push_back(button);
        addRow(index++, button);
    }
}

void BattleSelectionScene::fadeInButtons() {
    double delay = 0;
    for (const auto& button : _battleSelectionButtons) {
        button->setVisible(true);
        button->alpha = 0;
        // The delay grows before it is used, so rows start at 0.25, 0.5 and 0.75 seconds, each as
        // the one before it finishes.
        delay += kRowFadeSeconds;
        // A row may be gone before its turn comes, so the delayed call must not own it.
        std::weak_ptr<BattleSelectionButton> weak = button;
        callWithDelay(delay, [weak] {
            if (auto shown = weak.lock()) {
                shown->alpha.animateTo(1, kRowFadeSeconds);
            }
        });
    }
}

void BattleSelectionScene::onListClosing() {
    if (auto host = _worldMapScene.lock()) {
        host->showElementsOnOccluded();
    }
}

void BattleSelectionScene::onDispose() {
    // Cleared before the base class disposes itself, so rowCount is already 0 by then.
    _battleSelectionButtons.clear();
    _makeConfirmation = nullptr;
    ListWindowScene::onDispose();
}

} // namespace brazemire
