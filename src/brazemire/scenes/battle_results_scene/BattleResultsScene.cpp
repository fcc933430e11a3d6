/*
 * Fills in the card shown after a round from two sets of judging results and the battle manager,
 * and hands control back through a callback when the player leaves. onStart runs the setup steps,
 * which look up their objects in the layout by name and skip those that are missing. The battle
 * manager is held weakly, so each method that needs it locks it again and has an answer for when
 * it is gone. The continue button and the back action both lead through onContinueButtonClicked to
 * playExitAnimation, where _hasExited lets the exit happen once.
 */
#include "brazemire/scenes/battle_results_scene/BattleResultsScene.h"

#include "brazemire/data/records/JudgeData.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/objects/competition/CompetitionTheme.h"
#include "brazemire/objects/recipe/Dish.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/battle_results_scene/BattleResultsBreakdown.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/EnemyBattler.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgeScores.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/ui/tooltip/BreakdownTooltip.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/ClickableArea.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/creator/ui/HelpIconButton.h"
#include "pallimo/utils/particle_emitter/Particle.h"
#include "pallimo/utils/particle_emitter/ParticleEmitter.h"

#include <array>

namespace brazemire {

namespace {

// Builds the layout name of an object in a judge's row, with rows counted from 1: row 2 with
// "_name_label" gives "judge_2_name_label". These names must match the layout, since a lookup that
// finds nothing is passed over silently.
std::string judgeObject(int row, const char* suffix) {
    return "judge_" + std::to_string(row) + suffix;
}

// Gives a component an entity of its own so that it can join the scene tree. The new entity has no
// parent yet, so the caller has to add it to one.
std::shared_ptr<engine::Entity> holderFor(const std::shared_ptr<engine::Component>& component, const char* name) {
    auto holder = engine::Entity::create(name);
    holder->addComponent(component);
    return holder;
}

/// Moves a tooltip's entity to the end of `target`, so that it draws above what the layout placed there.
void moveOnto(const std::shared_ptr<pallimo::Tooltip>& tooltip, engine::Entity& target) {
    auto entity = tooltip ? tooltip->entity() : nullptr;
    if (!entity) {
        return;
    }
    // The tooltip already hangs in the tree under its help icon's control, so it is detached first
    // and then added again as the last child of its new parent.
    entity->removeFromParent();
    target.addChild(entity);
}

// Copies prepared rows into a tooltip in the order given, turning rule rows into a line of
// underscores. It adds to what the tooltip holds and clears nothing, so calling it twice on one
// tooltip would list the rows twice.
void fill(BreakdownTooltip& tooltip, const std::vector<ResultsTooltipRow>& rows,
          const std::shared_ptr<engine::Font>& font) {
    for (const ResultsTooltipRow& row : rows) {
        if (row.isRule) {
            tooltip.addHorizontalRule(BattleResultsBreakdown::kRuleUnderscores);
        } else {
            tooltip.addLine(row.left, row.right, font, row.color);
        }
    }
}

/// Stands a tooltip, which is centred on its origin, to the right of a help icon and level with its middle.
void placeBeside(pallimo::Tooltip& tooltip, const engine::Sprite& icon, double tooltipWidth) {
    // The anchor is subtracted before scaling because it is measured in the picture's own units.
    // An icon at x 100, 40 wide, anchored at 20 and scaled by 0.5 has its right edge at 100 + 20 *
    // 0.5 = 110.
    const double right = icon.x + (icon.naturalWidth() - icon.anchorX) * icon.scaleX;
    const double middle = icon.y + (icon.naturalHeight() / 2 - icon.anchorY) * icon.scaleY;
    // Half the width is added because the tooltip's origin is its centre. With a right edge at
    // 110, the gap of 20 and a width of 300, the origin lands at 280 and the tooltip's left edge
    // at 130.
    tooltip.setXY(right + BattleResultsScene::kTooltipGap + tooltipWidth / 2, middle);
}

} // namespace

BattleResultsScene::BattleResultsScene(std::weak_ptr<BattleManager> battleManager,
                                       std::shared_ptr<DishJudgingResults> playerDishJudgingResults,
                                       std::shared_ptr<DishJudgingResults> opponentDishJudgingResults,
                                       std::function<void()> onClosed)
    : _battleManager(std::move(battleManager)), _playerDishJudgingResults(std::move(playerDishJudgingResults)),
      _opponentDishJudgingResults(std::move(opponentDishJudgingResults)), _toCallOnClosed(std::move(onClosed)) {}

// Tests that the winner is not an EnemyBattler rather than that it is the player. A null winner
// fails the cast too, so a battle without a winner, or a battle manager that is gone, also gives
// true.
bool BattleResultsScene::hasPlayerWon() const {
    auto battle = _battleManager.lock();
    const auto winner = battle ? battle->get_battleWinner() : nullptr;
    return std::dynamic_pointer_cast<EnemyBattler>(winner) == nullptr;
}

// Uses >= so that a round number past the maximum still counts as last. Without a battle manager
// the answer is false, and the win and lose labels are then not set up.
bool BattleResultsScene::isLastRound() const {
    auto battle = _battleManager.lock();
    return battle && battle->get_currentRoundNumber() >= battle->get_maxNumOfRounds();
}

void BattleResultsScene::onStart() {
    gantrel::SceneComponent::onStart();
    // The setup methods below use the entity, the layout and both judging results without checking
    // them again, so this test has to stay ahead of them all.
    if (entityPointer() == nullptr || !layout() || !_playerDishJudgingResults || !_opponentDishJudgingResults) {
        return;
    }
    setupDishImages();
    setupJudgeLabels();
    setupReactionLabels();
    setupDiscoveredTags();
    setupHelpIcons();
    setupContinueButton();
    // The labels go into the same layer that setupRecipePowerTooltip later moves its tooltip to.
    // Keeping this step first puts the tooltip after them in that layer, so it draws above them.
    if (isLastRound()) {
        setupWinLoseLabels();
    }
    setupRecipePowerIncreaseLabel();
    setupRecipePowerTooltip();
    playCrowdSound();
    // The pending call is kept so that playExitAnimation can cancel it if the player leaves within
    // the delay.
    _tutorialCall = callWithDelay(kTutorialDelaySeconds, [this] { startTutorial(); });
}

void BattleResultsScene::setupDishImages() {
    const auto& player = _playerDishJudgingResults->get_dish();
    const auto& opponent = _opponentDishJudgingResults->get_dish();
    if (player) {
        setupDishImage("player_dish_container", player->get_recipeID().get_recipeIDString(), false, "");
    }
    // Only the opponent's dish gets a name tooltip, which is why the player's call passes an empty
    // name that is never read.
    if (opponent) {
        setupDishImage("opponent_dish_container", opponent->get_recipeID().get_recipeIDString(), true,
                       opponent->get_dishName());
    }
}

void BattleResultsScene::setupDishImage(const char* containerName, const std::string& recipeID, bool withNameTooltip,
                                        const std::string& dishName) {
    auto container = layout()->find<engine::ImageSprite>(containerName);
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    if (!container || !assets) {
        return;
    }
    // The texture may arrive after this method has returned, so the callback holds the sprite
    // weakly: it neither keeps the sprite alive nor touches one that is gone.
    std::weak_ptr<engine::ImageSprite> weak = container;
    auto picture = RecipeAssetsManager::getRecipeTexture(recipeID, *assets, *this,
                                                         [weak](const std::shared_ptr<engine::Texture>& loaded) {
                                                             if (auto shown = weak.lock(); shown && loaded) {
                                                                 shown->setTexture(loaded);
                                                                 shown->centerAnchor();
                                                             }
                                                         });
    // A picture that is available at once is applied here, and one that comes later is applied by
    // the callback above. The anchor is centred again after each change because the new texture
    // can have another size than the old one.
    if (picture) {
        container->setTexture(picture);
        container->centerAnchor();
    }
    if (!withNameTooltip) {
        return;
    }
    // The tooltip sits on the scene's own entity at the container's coordinates, and its entity
    // owns it. The tap handler therefore needs no more than a weak pointer.
    auto tooltip = std::make_shared<pallimo::Tooltip>(kOpponentDishTooltipWidth);
    entityPointer()->addChild(holderFor(tooltip, "opponent dish name"));
    tooltip->setText(dishName);
    tooltip->setXY(container->x, container->y);
    std::weak_ptr<pallimo::Tooltip> weakTooltip = tooltip;
    container->signalPointerUp.connect(*this, [weakTooltip](const engine::PointerEvent&) {
        if (auto shown = weakTooltip.lock()) {
            shown->show();
        }
    });
}

// Takes the judges from the player's results, with row 1 reading index 0. A row without a judge
// keeps what the layout put there, and a missing portrait leaves the layout's icon while the name
// is still set.
void BattleResultsScene::setupJudgeLabels() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets ? assets->getSheet(kPortraitSheet, false) : nullptr;
    for (int row = 1; row <= kJudgeRows; ++row) {
        const auto judge = _playerDishJudgingResults->getJudgeAtIndex(row - 1);
        if (!judge) {
            continue;
        }
        if (auto name = layout()->find<engine::TextSprite>(judgeObject(row, "_name_label"))) {
            name->setText(judge->get_judgeData()->get_fullName());
        }
        auto icon = layout()->find<engine::ImageSprite>("judge_icon_" + std::to_string(row));
        auto portrait = sheet ? sheet->texture("judge_" + judge->getJudgeIDString() + "_portrait") : nullptr;
        if (icon && portrait) {
            icon->setTexture(portrait);
            icon->centerAnchor();
        }
    }
}

void BattleResultsScene::setupReactionLabels() {
    for (int row = 1; row <= kJudgeRows; ++row) {
        const auto judge = _playerDishJudgingResults->getJudgeAtIndex(row - 1);
        if (!judge) {
            continue;
        }
        // The order here fixes the columns: label 1 of a row shows the player's score and label 2
        // the opponent's. So "judge_3_reaction_dish_2" holds what the third judge gave the
        // opponent's dish.
        const std::array<const DishJudgingResults*, 2> sides{_playerDishJudgingResults.get(),
                                                             _opponentDishJudgingResults.get()};
        for (int side = 1; side <= 2; ++side) {
            auto label = layout()->find<engine::TextSprite>(judgeObject(row, "_reaction_dish_") + std::to_string(side));
            if (label) {
                // The judge found in the player's results is also the key into the opponent's, so
                // both numbers in a row belong to the same judge. The anchor is centred again
                // because the text's width changes with the score.
                label->setText(BattleResultsBreakdown::scoreText(
                    sides[static_cast<std::size_t>(side - 1)]->getCombinedScoresFromJudgeForAllRounds(*judge)));
                label->centerAnchor();
            }
        }
    }
}

void BattleResultsScene::setupDiscoveredTags() {
    auto battle = _battleManager.lock();
    for (int n = 1; n <= kTagTexts; ++n) {
        auto text = layout()->find<engine::TextSprite>("discovered_tag_" + std::to_string(n));
        if (!text) {
            continue;
        }
        const auto place = static_cast<std::size_t>(n - 1);
        // Points into the list owned by the battle manager, which the locked pointer outside the
        // loop keeps alive while it is read.
        const auto* tags = battle ? &battle->get_recentlyUnlockedTags() : nullptr;
        // The order of the tests matters, since the index must be checked before the entry is
        // read. With one unlocked tag, text 1 is shown and texts 2 and 3 are hidden; a fourth tag
        // would have no text to appear in.
        const bool shown = tags != nullptr && place < tags->size() && (*tags)[place];
        text->setVisible(shown);
        if (shown) {
            text->setText((*tags)[place]->get_themeName() + " discovered!");
        }
    }
}

// Turns each judge row's help icon into a hover or tap area for the whole row and fills its
// tooltip. The recipe is the one selected by the player's current battler, and if a link in that
// chain is missing the tooltip is still placed but gets no rows.
void BattleResultsScene::setupHelpIcons() {
    auto battle = _battleManager.lock();
    const auto group = battle ? battle->get_playerBattlerGroup() : nullptr;
    const auto battler = group ? group->get_currentBattler() : nullptr;
    const auto recipe = battler ? battler->get_selectedRecipe() : nullptr;
    auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*entityPointer());
    auto font = fonts ? fonts->getVectorFont(kFont) : nullptr;
    for (int row = 1; row <= kJudgeRows; ++row) {
        auto icon = layout()->find<pallimo::creator::HelpIconButton>("help_icon_" + std::to_string(row));
        auto tooltip = icon ? std::dynamic_pointer_cast<BreakdownTooltip>(icon->get_tooltip()) : nullptr;
        if (!tooltip) {
            continue;
        }
        moveOnto(tooltip, *entityPointer());
        tooltip->setTextScale(kTooltipTextScale);
        tooltip->setLeftColumnXOffset(kValueColumn);
        tooltip->setRightColumnXOffset(kLabelColumn);
        if (auto area = icon->get_clickableArea(); area && icon->entity()->sprite() != nullptr) {
            // The area measures its size in layout units, but it stands inside the icon, whose scale moves it.
            const double scale = icon->entity()->sprite()->scaleX.get();
            area->setWidth(kRowAreaWidth);
            area->setHeight(kRowAreaHeight);
            // The shift is divided by the icon's scale because the icon scales its children's
            // positions. At a scale of 0.5 the area is set to -1100, which comes out as 550 to the
            // left in the layout; a scale of 0 is replaced by 1 to avoid dividing by zero.
            area->setXY(-kRowAreaLeftShift / (scale != 0 ? scale : 1), 0);
        }
        const auto judge = _playerDishJudgingResults->getJudgeAtIndex(row - 1);
        const auto scores =
            judge && battle ? _playerDishJudgingResults->getDishJudgesScore(*judge, battle->get_currentRoundNumber())
                            : nullptr;
        // Non-null scores imply that the battle manager was locked, so the themes can be read from
        // it here without another test.
        if (judge && scores && recipe) {
            fill(*tooltip,
                 BattleResultsBreakdown::judgeRows(*judge, *scores, *recipe, battle->get_competitionThemesArray()),
                 font);
        }
        // To the icon's right, its middle level with the row.
        if (engine::Sprite* sprite = icon->entity()->sprite()) {
            placeBeside(*tooltip, *sprite, icon->tooltipWidth);
        }
    }
}

void BattleResultsScene::setupContinueButton() {
    if (auto button = layout()->find<pallimo::creator::ButtonWithText>("continue_button")) {
        // The button plays the click itself, and only the first release goes on.
        button->setToCallOnClicked([this](const engine::PointerEvent&) { onContinueButtonClicked(); });
    }
    // The back action uses the same handler as the button, so the same checks apply to both. The
    // connection is stored so that it can be cut on exit and on disposal.
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onContinueButtonClicked(); });
    }
}

void BattleResultsScene::setupWinLoseLabels() {
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto layer = layout()->layer(kLabelsLayer);
    // Checked before anything is created, so either the emitter and both labels exist or none of
    // them does. playEnterAnimation is scheduled below this point and uses all three without
    // testing them.
    if (!assets || !layer) {
        return;
    }
    _particleEmitter = std::make_shared<pallimo::ParticleEmitter>();
    entityPointer()->addChild(holderFor(_particleEmitter, "confetti"));
    const auto makeLabel = [&](const char* picture, const char* name) {
        auto label = std::make_shared<engine::ImageSprite>(assets->getTexture(picture));
        layer->addChild(holderFor(label, name));
        label->centerAnchor();
        // The labels start at scale 0, and so stay unseen until playEnterAnimation grows them to
        // full size.
        label->setScale(0);
        return label;
    };
    _winLabel = makeLabel(kWinLabel, "win label");
    _loseLabel = makeLabel(kLoseLabel, "lose label");
    positionWinLoseLabels();
    callWithDelay(kLabelsDelaySeconds, [this] { playEnterAnimation(); });
}

// Places the player's result at 0.58 of the width and the opponent's at 0.78. In a layout 1000
// wide, a win puts the win label at 580 and the lose label at 780, and a loss swaps them.
void BattleResultsScene::positionWinLoseLabels() {
    const double width = layout()->naturalWidth();
    const double height = layout()->naturalHeight();
    const bool won = hasPlayerWon();
    _winLabel->setXY((won ? kWinLabelX : kLoseLabelX) * width, kLabelsY * height);
    _loseLabel->setXY((won ? kLoseLabelX : kWinLabelX) * width, kLabelsY * height);
}

void BattleResultsScene::playEnterAnimation() {
    for (const auto& label : {_winLabel, _loseLabel}) {
        label->scaleX.animateTo(1, kLabelsGrowSeconds, engine::ease::bounceOut);
        label->scaleY.animateTo(1, kLabelsGrowSeconds, engine::ease::bounceOut);
    }
    // Both labels grow whatever the result, but the confetti and its pop sound are kept for a win.
    if (!hasPlayerWon()) {
        return;
    }
    _particleEmitter->explode<pallimo::Particle>(kConfettiCount, *entityPointer(), kConfettiSeconds, kConfettiSpread,
                                                 kConfettiSize, kConfettiSize);
    callWithDelay(kPopSoundDelaySeconds, [this] { playSound(kPopSound); });
}

void BattleResultsScene::setupRecipePowerIncreaseLabel() {
    auto battle = _battleManager.lock();
    const auto points = battle ? battle->getRecipeUpgradePoints() : std::nullopt;
    // No points at all leaves the label, icon and help button as the layout has them. Points that
    // yield no gain text are a different case: the loop below then hides all three together.
    if (!points) {
        return;
    }
    const auto text = BattleResultsBreakdown::powerGainText(*points);
    auto label = layout()->find<engine::TextSprite>("power_increased_label");
    if (label && text) {
        label->setText(*text);
        label->centerAnchor();
    }
    for (const char* name : {"power_increased_label", "power_increased_icon", "power_increased_help"}) {
        if (auto entity = layout()->findEntity(name); entity && entity->sprite() != nullptr) {
            entity->sprite()->setVisible(text.has_value());
        }
    }
}

void BattleResultsScene::setupRecipePowerTooltip() {
    auto battle = _battleManager.lock();
    const auto points = battle ? battle->getRecipeUpgradePoints() : std::nullopt;
    auto help = layout()->find<pallimo::creator::HelpIconButton>("power_increased_help");
    auto tooltip = help ? std::dynamic_pointer_cast<BreakdownTooltip>(help->get_tooltip()) : nullptr;
    auto layer = layout()->layer(kLabelsLayer);
    const auto rows = points ? BattleResultsBreakdown::powerGainRows(*points) : std::vector<ResultsTooltipRow>{};
    // Moving and filling wait until there is something to show, so a gain without rows leaves the
    // tooltip where the layout put it.
    if (!tooltip || !layer || rows.empty()) {
        return;
    }
    moveOnto(tooltip, *layer);
    tooltip->setTextScale(kTooltipTextScale);
    tooltip->setLeftColumnXOffset(kValueColumn);
    tooltip->setRightColumnXOffset(kLabelColumn);
    auto fonts = engine::getRootComponent<gantrel::FontFetcher>(*entityPointer());
    fill(*tooltip, rows, fonts ? fonts->getVectorFont(kFont) : nullptr);
    if (engine::Sprite* sprite = help->entity()->sprite()) {
        placeBeside(*tooltip, *sprite, help->tooltipWidth);
    }
}

void BattleResultsScene::playCrowdSound() {
    static constexpr std::array<const char*, 4> kCrowdSounds{"audio/sfx/ohmy1", "audio/sfx/ohmy2",
                                                             "audio/sfx/crowdgasp1", "audio/sfx/crowdgasp2"};
    auto services = engine::getRootComponent<engine::RuntimeServices>(*entityPointer());
    // A draw must fall below 0.3 for a sound to play: 0.25 passes and 0.3 does not. The sound
    // itself is then picked by a second draw over the four names.
    if (!services || services->random().next() >= kCrowdSoundChance) {
        return;
    }
    playSound(kCrowdSounds[static_cast<std::size_t>(services->random().below(static_cast<int>(kCrowdSounds.size())))]);
}

void BattleResultsScene::startTutorial() {
    auto tutorial = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (!tutorial) {
        return;
    }
    // Starts at most one section, the first of the two that is not yet cleared. With the first
    // cleared and the second not, the second starts; with both cleared nothing happens.
    if (!tutorial->hasClearedTutorial(kFirstTutorial)) {
        tutorial->startTutorial(kFirstTutorial);
    } else if (!tutorial->hasClearedTutorial(kSecondTutorial)) {
        tutorial->startTutorial(kSecondTutorial);
    }
}

void BattleResultsScene::onContinueButtonClicked() {
    auto scenes = sceneManager();
    // Under the tutorial's own scene neither a tap nor the back button may move the round on.
    if (_hasExited || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    playExitAnimation();
}

void BattleResultsScene::playExitAnimation() {
    if (_hasExited) {
        return;
    }
    // Set before the callback and the signal run, so that if either leads back here the second
    // call returns at once.
    _hasExited = true;
    _backButtonSC.disconnect();
    if (_tutorialCall) {
        // A tutorial offered after the player has gone on would open over the next screen; it waits for next time.
        _tutorialCall->dispose();
        _tutorialCall = nullptr;
    }
    // Moved to a local first, so the callback runs at most once. It also stays alive while it
    // runs, even if it causes onDispose to clear the member.
    std::function<void()> onClosed = std::move(_toCallOnClosed);
    _toCallOnClosed = nullptr;
    if (onClosed) {
        onClosed();
    }
    // Listeners hear of the exit after the callback has run and before the scene manager is asked
    // to close the scene.
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
}

// Also covers a scene that is taken down without going through playExitAnimation: the callback is
// dropped here and not called. The scene's own references are released before the base class
// disposes of the rest.
void BattleResultsScene::onDispose() {
    _backButtonSC.disconnect();
    _toCallOnClosed = nullptr;
    _winLabel = nullptr;
    _loseLabel = nullptr;
    _particleEmitter = nullptr;
    _tutorialCall = nullptr;
    _playerDishJudgingResults = nullptr;
    _opponentDishJudgingResults = nullptr;
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
