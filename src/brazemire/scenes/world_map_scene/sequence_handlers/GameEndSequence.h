#pragma once

#include "pallimo/sequence/SequenceHandler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class SceneTransition;
}

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class GameEndHost;
class GameScoreManager;
class Player;
class VedozSearchManager;
class ZazevuvedivManager;

/// The campaign's scripted ending, won or lost, over the world map: the paper's story of it, the end
/// event, the villain's trophy (won), the final results with the score kept and sent, the credits (won) and a
/// last choice. A won game plays on with the villain's meter emptied, or goes back to the title; a lost game
/// buys a second wind that takes ticks off the meter, and plays on.
///
/// Every screen waits its turn behind whatever is still arriving, so none is lost, and the sequence goes on
/// only when each has closed.
class GameEndSequence final : public pallimo::SequenceHandler {
public:
    static constexpr double kStepSeconds = 1;
    static constexpr double kLastChoiceSeconds = 0.5;
    static constexpr double kPopUpSeconds = 0.7;
    static constexpr double kMusicFadeSeconds = 1;
    static constexpr double kDefaultBGMVolume = 0.3;
    static constexpr int kDefaultSecondWindTickReduce = 2;
    static constexpr const char* kWonNews = "vedoz_win";
    static constexpr const char* kLostNews = "vedoz_gameover";
    static constexpr const char* kVillainTheme = "audio/bgm/Brazemire - Dever uza Vara's Theme";
    static constexpr const char* kTitleLoadingAnimation = "ingredient";
    static constexpr const char* kLastChoiceHeader = "Congratulations!";
    static constexpr const char* kLastChoiceText =
        "Do you want to continue playing?\nYour progress was saved right after defeating the Vedoz. He will "
        "continue to pursue his plans, but you can defeat him again!";

    /// Takes the profile and the campaign's managers from the world map it will play over.
    GameEndSequence(bool hasWon, std::weak_ptr<GameEndHost> worldMapScene);

    // The steps, in the order they run; each moves on by itself.
    void showNewsModule();
    void showEndEvent();
    void showVedozAwardEvent();
    void showFinalResultsScene();
    void showCreditsScene();
    void showLastChoice();

    /// Shows the map's interface again before the sequence goes.
    void endSequence() override;

    /// Either answer of the lost game's second chance: the music returns and the meter falls.
    void onSelectedFinalChoice();
    /// The won game's "YES!": the meter starts again from nothing and the search ends.
    void onChoseToPlayOn();
    /// The won game's "NAH!": back to the title; the sequence goes with the world map.
    void onChoseToQuit();

    bool hasWon() const { return _hasWon; }

protected:
    void onStart() override;

private:
    void moveOnAfter(double seconds);
    /// Pushes when the screen manager is free; the ending moves on when the screen closes (unless told not
    /// to), or at once when it cannot be shown.
    void pushWhenFree(const std::shared_ptr<gantrel::SceneComponent>& screen,
                      std::shared_ptr<engine::SceneTransition> transition, const std::string& sceneName = {},
                      bool movesOnWhenClosed = true);
    /// A step's pause, then the screen `makeScreen` makes is pushed as `pushWhenFree` does.
    void pushAfterStep(std::function<std::shared_ptr<gantrel::SceneComponent>()> makeScreen,
                       std::shared_ptr<engine::SceneTransition> transition, const std::string& sceneName = {});
    /// Lowers the meter by the second wind's ticks and saves it, once for the whole ending.
    std::function<void()> secondWindGrant();
    void coverTheMap();
    double bgmVolume() const;
    std::weak_ptr<GameEndSequence> weakSelf();

    bool _hasWon = false;
    std::weak_ptr<GameEndHost> _worldMapScene;
    std::shared_ptr<Player> _player;
    std::shared_ptr<GameScoreManager> _gameScoreManager;
    std::shared_ptr<ZazevuvedivManager> _zazevuvedivManager;
    std::shared_ptr<VedozSearchManager> _vedozSearchManager;
    std::optional<std::string> _previouslyPlayingBGMPath;
    int _secondWindTickReduce = kDefaultSecondWindTickReduce;
    /// One answer to the last choice, however many taps or presses reach it.
    bool _hasChosen = false;
    /// Shared with the gem payment's grant, which may outlive this sequence.
    std::shared_ptr<bool> _secondWindGranted = std::make_shared<bool>(false);
};

} // namespace brazemire
