/*
 * Fills a results layout once at start and then waits for the submit button. The start handler
 * dims what lies behind, swaps the header picture after a loss, connects the button and copies
 * amounts and points from the shared score manager into text labels found by name. No score is
 * kept in the scene, so a change in the manager after the start doesn't reach the labels. The
 * button handler guards itself with a flag, tells its listeners and then asks the scene manager to
 * close the scene.
 */
#include "brazemire/scenes/final_results_scene/FinalResultsScene.h"

#include "brazemire/data/data_holders/GameScoreData.h"
#include "brazemire/managers/GameScoreManager.h"
#include "brazemire/tools/FadedBackground.h"
#include "engine/AssetLoader.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

FinalResultsScene::FinalResultsScene(bool hasWon, std::shared_ptr<GameScoreManager> gameScoreManager)
    : _hasWon(hasWon), _gameScoreManager(std::move(gameScoreManager)) {}

void FinalResultsScene::onStart() {
    engine::Entity* own = entityPointer();
    auto shown = layout();
    // The helpers below use the entity and the layout without testing them again, so both must
    // exist before any of them runs.
    if (own == nullptr || !shown) {
        return;
    }
    _fadedBackground = FadedBackground::dimBehind(*own, "final results dimmer", kDimSeconds, kDimAlpha);

    showHeader();
    shown->get<pallimo::creator::ButtonWithText>("submit_button")
        .setToCallOnClicked([this](const engine::PointerEvent&) { onClickedSubmitButton(); });
    showScores();
}

// A win returns at once and keeps the picture the layout came with; only a loss loads another. If
// the holder, its sprite or the texture is missing, the header stays as it was.
void FinalResultsScene::showHeader() {
    if (_hasWon) {
        return;
    }
    auto holder = layout()->findEntity("header_image");
    auto header = holder ? holder->getComponentFromChildren<engine::ImageSprite>() : nullptr;
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto picture = assets ? assets->getTexture(kLostHeader) : nullptr;
    if (header && picture) {
        header->setTexture(picture);
        // Measured after the swap, so the anchor is the middle of the new picture: one of 300 by
        // 80 gets 150, 40.
        header->setAnchor(header->naturalWidth() / 2, header->naturalHeight() / 2);
    }
}

void FinalResultsScene::setLabel(const char* name, const std::string& text) {
    if (auto label = layout()->find<engine::TextSprite>(name)) {
        label->setText(text);
    }
}

void FinalResultsScene::showScores() {
    if (!_gameScoreManager) {
        return;
    }
    struct Row {
        const char* countLabel;
        const char* pointsLabel;
        GameScoreData data;
    };
    // Ties each measure to its two labels, so a new measure of this kind needs one more row here
    // and its labels in the layout.
    const Row rows[] = {
        {"chefs_recruited_count_label", "chefs_recruited_points_label",
         _gameScoreManager->getChefsRecruitedScoreData()},
        {"recipes_discovered_count_label", "recipes_discovered_points_label",
         _gameScoreManager->getRecipesDiscoveredScoreData()},
        {"trophies_won_count_label", "trophies_won_points_label", _gameScoreManager->getTrophiesWonScoreData()},
        {"ending_fame_count_label", "ending_fame_points_label", _gameScoreManager->getEndingFameScoreData()},
        {"cities_unlocked_count_label", "cities_unlocked_points_label",
         _gameScoreManager->getCitiesUnlockedScoreData()},
        {"towns_visited_count_label", "towns_visited_points_label", _gameScoreManager->getTownsVisitedScoreData()},
    };
    for (const auto& row : rows) {
        setLabel(row.countLabel, std::to_string(row.data.getAmount()));
        setLabel(row.pointsLabel, std::to_string(row.data.getScore()));
    }
    const auto vedoz = _gameScoreManager->getVedozDefeatedScoreData();
    // With an amount of 0 the status label keeps the layout's own text and colour; the points are
    // written either way.
    if (vedoz.getAmount() > 0) {
        if (auto status = layout()->find<engine::TextSprite>("vedoz_defeated_status_label")) {
            status->setText(kDefeatedText);
            status->setColor(engine::colorFromRgb(kDefeatedColor));
        }
    }
    setLabel("vedoz_defeated_points_label", std::to_string(vedoz.getScore()));
    setLabel("final_score_count_label", std::to_string(_gameScoreManager->computeFinalScore()));
}

void FinalResultsScene::onClickedSubmitButton() {
    if (_isClosed || entityPointer() == nullptr) {
        return;
    }
    // Set before the signal goes out, so a listener that calls this handler again is turned away
    // by the check above.
    _isClosed = true;
    playSound(kCloseSound);
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

} // namespace brazemire
