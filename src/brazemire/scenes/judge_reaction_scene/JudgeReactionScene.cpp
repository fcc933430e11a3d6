/*
 * Runs the verdict as a chain of delayed steps. The start fills the panels and sets a timer; that
 * timer or a panel's tap brings one judge forward, a second later the judge comments, and the next
 * pointer-up closes the scene. Score and reaction are not stored: they are worked out again at
 * each use from the judging results and the battle's current round. Two flags let the emphasis and
 * the closing happen once each. The battle manager is held weakly, so each use locks it and has a
 * fallback for when it is gone.
 */
#include "brazemire/scenes/judge_reaction_scene/JudgeReactionScene.h"

#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/computations/JudgingComputations.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/GameTables.h"
#include "brazemire/managers/AssetPacksManager.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/judge_reaction_scene/creator_objects/ui/JudgeReactionContainer.h"
#include "brazemire/scenes/kitchen_arena/KitchenArenaScene.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleManager.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/DishJudgingResults.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/tools/JsonConditionalParser.h"
#include "brazemire/ui/dialogue/BattleDialogueParser.h"
#include "brazemire/ui/dialogue/DialogueSet.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "brazemire/ui/dialogue/SpecialTagsParser.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/InputDispatcher.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"

namespace brazemire {

namespace {

constexpr const char* kVolumeKey = "overallBGMVolume";

} // namespace

JudgeReactionScene::JudgeReactionScene(std::weak_ptr<BattleManager> battleManager,
                                       std::shared_ptr<Battler> currentBattler,
                                       std::shared_ptr<DishJudgingResults> dishJudgingResults,
                                       std::function<void()> onReactionClosed)
    : _battleManager(std::move(battleManager)), _currentBattler(std::move(currentBattler)),
      _dishJudgingResults(std::move(dishJudgingResults)), _onReactionClosed(std::move(onReactionClosed)) {}

std::string_view JudgeReactionScene::voiceWord(JudgeReactionType type) {
    switch (type) {
    case JudgeReactionType::DISGUST:
        return "disgust";
    case JudgeReactionType::ORGASMIC:
        return "orgasmic";
    case JudgeReactionType::CAUTIOUS:
    case JudgeReactionType::GOOD:
        break;
    }
    // Also reached by a value outside the enumerators, so the clip names built from this word have
    // one in every case.
    return "neutral";
}

// Without judging results, or once the battle is gone, the score is 0, so the panels and the voice
// still get a value to work with.
double JudgeReactionScene::scoreOf(const Judge& judge) const {
    auto battle = _battleManager.lock();
    if (!_dishJudgingResults || !battle) {
        return 0;
    }
    return _dishJudgingResults->getCombinedScoreOfJudge(judge, battle->get_currentRoundNumber());
}

// Derived from the score on each call, so the panel's animation, the comment lines and the voice
// agree as long as the round does not change in between.
JudgeReactionType JudgeReactionScene::reactionOf(const Judge& judge) const {
    return JudgingComputations::getReactionType(scoreOf(judge));
}

void JudgeReactionScene::onStart() {
    gantrel::SceneComponent::onStart();
    // Without an entity or a layout there are no panels to fill, so nothing is scheduled and the
    // music is left as it is.
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    setupBackground();
    setupContainers();
    engine::Entity& root = entityPointer()->topmost();
    auto music = root.getComponent<BGMPlayer>();
    if (music) {
        music->fadeOutBGM(kMusicFadeOutSeconds);
    }
    if (auto audio = root.getComponent<gantrel::AudioPlayer>()) {
        audio->playAudio(kDrumroll);
    }
    auto services = root.getComponent<engine::RuntimeServices>();
    // The automatic choice is drawn now, not when the timer fires: an index from 0 to 2, or panel
    // 0 when there are no services.
    const int chosen = services ? services->random().below(kPanelCount) : 0;
    // The script is kept so that a tap on a panel can cancel it.
    _emphasisDelaySC = callWithDelay(kAutomaticChoiceSeconds, [this, chosen] { goToEmphasisSection(chosen); });
    const double volume = GlobalConfig::getConfigFor(kVolumeKey, entityPointer()).number(BGMPlayer::kFullVolume);
    std::weak_ptr<BGMPlayer> weakMusic = music;
    // The music's return is timed from the start of the scene, whatever stage the verdict has
    // reached: faded out over 1 second, quiet until second 2, then faded in over 10 seconds. The
    // callback holds the player weakly and does not touch the scene.
    callWithDelay(kMusicBackAfterSeconds, [weakMusic, volume] {
        if (auto player = weakMusic.lock()) {
            player->fadeInPreviousBGM(volume, kMusicFadeInSeconds);
        }
    });
}

void JudgeReactionScene::setupBackground() {
    _backgroundSprite = FadedBackground::dimBehind(*entityPointer(), "verdict dimmer", 0, kDimAlpha);
}

void JudgeReactionScene::setupContainers() {
    for (int index = 0; index < kPanelCount; ++index) {
        auto panel = layout()->find<JudgeReactionContainer>(kPanelPrefix + std::to_string(index + 1));
        // Pushed even when null, so a place in the array stays equal to the panel's index;
        // goToEmphasisSection compares the two. Index 0 belongs to "reaction_container_1".
        _judgeReactionContainerArray.push_back(panel);
        const auto judge = _dishJudgingResults ? _dishJudgingResults->getJudgeAtIndex(index) : nullptr;
        // A panel without a judge keeps its place but is not set up, so it gets no score and no
        // tap area.
        if (!panel || !judge) {
            continue;
        }
        panel->setup(index, judge, reactionOf(*judge), scoreOf(*judge),
                     [this](int tapped) { onContainerClicked(tapped); });
    }
}

void JudgeReactionScene::onContainerClicked(int index) {
    if (_hasPlayedEmphasisSection) {
        return;
    }
    // A tap that comes before the timer disposes it, so no automatic choice is left pending behind
    // the player's own.
    if (_emphasisDelaySC) {
        _emphasisDelaySC->dispose();
        _emphasisDelaySC = nullptr;
    }
    goToEmphasisSection(index);
}

// Reached from the timer or from a tap, whichever comes first; the flag set here turns the later
// one away. The index counts panels and judges alike, from 0.
void JudgeReactionScene::goToEmphasisSection(int index) {
    if (_hasPlayedEmphasisSection || entityPointer() == nullptr) {
        return;
    }
    _hasPlayedEmphasisSection = true;
    _emphasisDelaySC = nullptr;
    // May be null when there are no results or no judge at that index; the later steps allow for
    // that and the scene can still be closed.
    _judgeToComment = _dishJudgingResults ? _dishJudgingResults->getJudgeAtIndex(index) : nullptr;
    for (int other = 0; other < static_cast<int>(_judgeReactionContainerArray.size()); ++other) {
        if (const auto& panel = _judgeReactionContainerArray[static_cast<std::size_t>(other)]) {
            if (other == index) {
                panel->playEmphasizeAnimation();
            } else {
                panel->hide();
            }
        }
    }
    engine::Entity& root = entityPointer()->topmost();
    auto fonts = root.getComponent<gantrel::FontFetcher>();
    _dialogueWindow = std::make_shared<DialogueWindow>(root.getComponent<engine::AssetLoader>(),
                                                       fonts ? fonts->getVectorFont(kFontPath) : nullptr);
    auto holder = engine::Entity::create("verdict dialogue window");
    entityPointer()->addChild(holder);
    holder->addComponent(_dialogueWindow);
    auto battle = _battleManager.lock();
    auto arena = battle && battle->entityPointer() != nullptr
                     ? battle->entityPointer()->getComponentFromParents<KitchenArenaScene>()
                     : nullptr;
    // The conditional yields a temporary pointer, which the reference keeps alive to the end of
    // this block.
    if (const auto& parser = arena ? arena->getBattleDialogueParser() : nullptr) {
        // The parser belongs to the arena, not to this scene, so it is pointed at this dish's
        // battler before any line goes through it.
        parser->setCurrentBattler(_currentBattler);
        std::weak_ptr<BattleDialogueParser> weakParser = parser;
        // If the parser is gone when a line is parsed, the text is shown as it came.
        _dialogueWindow->setTextParsingFunction([weakParser](const std::string& text) {
            auto filling = weakParser.lock();
            return filling ? filling->dialogueParser(text) : text;
        });
    }
    // The window is built now but stays hidden for the second in which the chosen panel moves to
    // the middle.
    _dialogueWindow->setVisible(false);
    callWithDelay(kCommentAfterSeconds, [this] { emphasizeJudgeComment(); });
}

// With no judge to comment, an empty dialogue set is shown and no voice is played, but the closing
// touch is still hooked up, so the scene does not get stuck.
void JudgeReactionScene::emphasizeJudgeComment() {
    if (!_dialogueWindow || entityPointer() == nullptr) {
        return;
    }
    auto lines = std::make_shared<DialogueSet>();
    const std::string id = _judgeToComment ? _judgeToComment->getJudgeIDString() : "";
    if (_judgeToComment) {
        if (auto context = engine::getRootComponent<JsonConditionalParser>(*entityPointer())) {
            auto battle = _battleManager.lock();
            // The condition parser sits at the root and keeps what it is given, so battler, score
            // and judge are all set before the comment is chosen and shown. The score is passed as
            // null when the results or the battle are missing.
            context->setupCurrentBattler(_currentBattler);
            context->setupCurrentDishComponentScore(
                _dishJudgingResults && battle
                    ? _dishJudgingResults->getDishJudgesScore(*_judgeToComment, battle->get_currentRoundNumber())
                    : nullptr);
            context->setupCurrentJudge(_judgeToComment);
        }
        lines->pushString(getDialogueText(*_judgeToComment));
    }
    _dialogueWindow->setVisible(true);
    _dialogueWindow->show(lines, TexturePackPath{kPortraitSheet, "judge_" + id + "_portrait"});
    if (_judgeToComment) {
        playJudgeVoice(*_judgeToComment);
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // Connected here and not at the start, so touches made while the judges are still being
        // chosen from do not close the scene.
        _closeTapSC = input->onPointerUp(*this, [this](const engine::PointerEvent&) {
            // Disconnecting first makes one touch enough and keeps further ones from arriving
            // during the closing delay.
            _closeTapSC.disconnect();
            closeReaction();
        });
    }
}

// The judge's data must not be null, which getDialogueText checks beforehand. The result points
// into that data and is not a copy.
const std::vector<std::string>* JudgeReactionScene::findReactionLines(const Judge& judge, JudgeReactionType type,
                                                                      const Recipe& recipe, int themeHits) {
    const auto preferences = judge.getPreferenceHitArray(recipe, true);
    // A judge may have fewer than four preferences; an index past the end counts as not met.
    auto meets = [&preferences](std::size_t k) { return k < preferences.size() && preferences[k].has_value(); };
    // The order is the precedence. With two theme hits and the second preference met, PREF_2_HIT
    // is tried before ONE_TWO_THEMES_HIT. The latter also applies to three or more hits, so a
    // judge without THREE_THEMES_HIT lines can still praise the themes, and DEFAULT applies to any
    // recipe.
    const std::pair<bool, JudgeReactionTriggerType> triggers[] = {
        {themeHits >= kManyThemeHits, JudgeReactionTriggerType::THREE_THEMES_HIT},
        {meets(0), JudgeReactionTriggerType::PREF_1_HIT},
        {meets(1), JudgeReactionTriggerType::PREF_2_HIT},
        {meets(2), JudgeReactionTriggerType::PREF_3_HIT},
        {meets(3), JudgeReactionTriggerType::PREF_4_HIT},
        {themeHits >= 1, JudgeReactionTriggerType::ONE_TWO_THEMES_HIT},
        {true, JudgeReactionTriggerType::DEFAULT},
    };
    for (const auto& [applies, trigger] : triggers) {
        if (!applies) {
            continue;
        }
        if (const auto* lines = judge.get_judgeData()->getReactionString(type, trigger)) {
            return lines;
        }
    }
    return nullptr;
}

std::string JudgeReactionScene::getDialogueText(const Judge& judge) {
    engine::Entity* own = entityPointer();
    auto battle = _battleManager.lock();
    const auto& recipe = _currentBattler ? _currentBattler->get_selectedRecipe() : nullptr;
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    // Everything used below is checked here once; a gap gives the stand-by line instead of a
    // failure.
    if (!recipe || !battle || !services || !judge.get_judgeData()) {
        return kNoLine;
    }
    engine::Random& random = services->random();
    const ThemeList& themes = battle->get_competitionThemesArray();
    const int themeHits = static_cast<int>(recipe->getCompetitionThemeHitArray(themes).size());
    const auto* lines = findReactionLines(judge, reactionOf(judge), *recipe, themeHits);
    if (lines == nullptr || lines->empty()) {
        return kNoLine;
    }
    // Copied, so the tag fillers below rewrite this line and leave the judge's stored one
    // unchanged.
    std::string line = (*lines)[static_cast<std::size_t>(random.below(static_cast<int>(lines->size())))];
    line = SpecialTagsParser::parseCurrentRecipeType(std::move(line), *recipe);
    line = SpecialTagsParser::parseNonHitTheme(std::move(line), *recipe, themes, random);
    line = SpecialTagsParser::parseHitTheme(std::move(line), *recipe, themes, random);
    // Ingredient tags need the game tables; without them this step is skipped and the line keeps
    // such tags.
    if (auto tables = own->topmost().getComponent<GameTables>()) {
        line = SpecialTagsParser::parseRandomIngredient(std::move(line), *recipe, *tables, random);
    }
    return line;
}

// Tries the drawn variant, then the judge's first, then the fallback judge's first. For "lola", a
// disgusted reaction and variant 2 that is "sfx/lola_disgust_2", "sfx/lola_disgust_1",
// "sfx/kimee_disgust_1". The entity must exist, as emphasizeJudgeComment has checked.
void JudgeReactionScene::playJudgeVoice(const Judge& judge) {
    engine::Entity& root = entityPointer()->topmost();
    auto audio = root.getComponent<gantrel::AudioPlayer>();
    auto services = root.getComponent<engine::RuntimeServices>();
    if (!audio) {
        return;
    }
    const std::string word(voiceWord(reactionOf(judge)));
    // The draw starts at 0 and the clip numbers at 1, so this gives 1 to 3.
    const int variant = services ? services->random().below(kVoiceVariants) + 1 : 1;
    const std::string prefix = "sfx/" + judge.getJudgeIDString() + "_" + word + "_";
    std::string clip = prefix + std::to_string(variant);
    if (!audio->doesAudioExist(clip)) {
        clip = prefix + "1";
    }
    if (!audio->doesAudioExist(clip)) {
        clip = std::string("sfx/") + kFallbackVoiceJudge + "_" + word + "_1";
    }
    audio->playAudio(clip, gantrel::AudioPlayer::kFullVolume, false);
}

void JudgeReactionScene::closeReaction() {
    if (_isClosing) {
        return;
    }
    _isClosing = true;
    if (_dialogueWindow) {
        _dialogueWindow->hide();
    }
    // The half second leaves the dialogue window time to hide before the dimmer and the scene
    // itself fade.
    callWithDelay(kPopAfterSeconds, [this] {
        if (_dialogueWindow) {
            _dialogueWindow->setVisible(false);
        }
        if (_backgroundSprite) {
            _backgroundSprite->fadeOut(kDimOutSeconds);
        }
        if (auto scenes = sceneManager()) {
            scenes->closeScene(*this, std::make_shared<engine::FadeTransition>(kPopSeconds));
        }
        // Taken out of the member before the call, so it cannot run a second time. Since onDispose
        // empties the member as well, a scene disposed before this point does not report back.
        if (auto onClosed = std::exchange(_onReactionClosed, nullptr)) {
            onClosed();
        }
    });
}

void JudgeReactionScene::onDispose() {
    // The next reaction may show other judges: the pictures of this one are freed once nothing draws them.
    if (entityPointer() != nullptr) {
        if (auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer())) {
            assets->letGoOfFirstUse("judge_reaction_scene",
                                    AssetPacksManager::copyOf(AssetPacksManager::judgeReactionPictures));
        }
    }
    gantrel::SceneComponent::onDispose();
    _closeTapSC.disconnect();
    // The shares are dropped here and not left to the destructor, so whoever still holds the scene
    // does not keep the judges, the battler and the panels alive through it.
    _judgeToComment = nullptr;
    _onReactionClosed = nullptr;
    _dialogueWindow = nullptr;
    _dishJudgingResults = nullptr;
    _currentBattler = nullptr;
    _backgroundSprite = nullptr;
    _emphasisDelaySC = nullptr;
    _judgeReactionContainerArray.clear();
}

} // namespace brazemire
