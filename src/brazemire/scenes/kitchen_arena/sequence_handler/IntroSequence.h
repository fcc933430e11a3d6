#pragma once

#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActorAnimationType.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <functional>
#include <memory>
#include <vector>

namespace brazemire::engine {
class Entity;
}

namespace brazemire {

class AnnouncerActor;
class BattleManager;
class BGMPlayer;
class DialogueSet;
class JudgeActor;
class KitchenArenaScene;
class Recipe;
class ThemeShowcaser;

/// The opening of a round, up to the moment the cooking starts: the host's (or the competition's own) opening
/// line, the opponent's taunt, the theme cards under the round banner, the recipe choice, the versus splash of
/// boss and recruit fights, and the countdown. It also carries the music from the battle theme through the
/// recipes tune into the cooking tune.
class IntroSequence final : public pallimo::SequenceHandler {
public:
    static constexpr const char* kRecipesMusic = "audio/bgm/Brazemire - Recipes";
    static constexpr const char* kCookingMusic = "audio/bgm/Brazemire - Cooking";
    static constexpr const char* kAnnouncerID = "jimmy";
    static constexpr const char* kAnnouncerPortrait = "announcer_jimmy_portrait";
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr const char* kFirstRoundLine = "announcer_intro";
    static constexpr const char* kNewRoundLine = "start_of_new_round";
    static constexpr const char* kThemeRevealTutorial = "battle1_beforethemereveal";
    /// Taunts by an opponent the tables do not know are shown with this chef's face.
    static constexpr const char* kFallbackCharacter = "vedori";
    static constexpr double kThemeRevealDelaySeconds = 1;
    static constexpr double kRecipesCrossFadeSeconds = 1;
    static constexpr double kPushRecipeSelectionDelaySeconds = 0.2;
    static constexpr double kPopUpSeconds = 0.7;
    static constexpr double kMusicFadeOutSeconds = 1;
    static constexpr double kAfterRecipeSeconds = 1;
    static constexpr double kVersusFadeSeconds = 0.7;
    static constexpr double kCookingMusicDelaySeconds = 3;

    explicit IntroSequence(std::weak_ptr<BattleManager> battleManager);

    void startIntroSequence(std::function<void()> onEnded);
    /// What the recipe selection hands back: the player's dish for the round.
    void onFinishedSelectingRecipe(const std::shared_ptr<Recipe>& recipe);

protected:
    void onStart() override;
    void onDispose() override;

private:
    void playIntroductionDialogue();
    void playEnemyIntroDialogue();
    void playThemeRevealTutorial();
    void playThemeShowcaseSection();
    void switchToRecipeSelectionScene();
    void playVersusSection();
    bool showsVersusSplash() const;
    void playIntroCountdown();

    void playIntroAnimationForChefs();
    void playIdleAnimationForJudges();
    void playAnimationForAllJudges(JudgeActorAnimationType type);
    void setupChefActorsArray();
    void announcerLoopAnnouncing();
    void announcerLoopIdle();
    /// The next step, for callers that may outlive the sequence.
    std::function<void()> goOnLater();
    void callAfter(double seconds, std::function<void()> action);
    double overallBGMVolume() const;

    std::shared_ptr<BattleManager> battleManager() const;
    std::shared_ptr<KitchenArenaScene> arenaScene() const;

    std::weak_ptr<BattleManager> _battleManager;
    std::weak_ptr<BGMPlayer> _bgmPlayer;
    std::weak_ptr<AnnouncerActor> _announcerSprite;
    std::vector<std::weak_ptr<JudgeActor>> _judgeActorArray;
    std::vector<std::weak_ptr<engine::Entity>> _chefActorsEntityArray;
    std::shared_ptr<ThemeShowcaser> _themeShowcaser;
};

} // namespace brazemire
