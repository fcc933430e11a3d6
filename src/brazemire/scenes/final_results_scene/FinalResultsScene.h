#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brazemire {

class FadedBackground;
class GameScoreManager;

/// The results at the game's end: each of the seven measures with its count and points, and the final
/// score, under a header that says whether the game was won. Everything is counted once, as it opens; it
/// closes on its button only.
class FinalResultsScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kLostHeader = "images/ui/lose_label";
    static constexpr const char* kDefeatedText = "YES!";
    static constexpr std::uint32_t kDefeatedColor = 0x00FF00;
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;

    FinalResultsScene(bool hasWon, std::shared_ptr<GameScoreManager> gameScoreManager);

    std::string className() const override { return "FinalResultsScene"; }

    /// Emits the close signal and pops the scene; later calls do nothing.
    void onClickedSubmitButton();

protected:
    void onStart() override;

private:
    void showHeader();
    void showScores();
    void setLabel(const char* name, const std::string& text);

    bool _hasWon = false;
    std::shared_ptr<GameScoreManager> _gameScoreManager;
    std::shared_ptr<FadedBackground> _fadedBackground;
    bool _isClosed = false;
};

} // namespace brazemire
