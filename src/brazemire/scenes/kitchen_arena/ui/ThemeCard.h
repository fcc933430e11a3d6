#pragma once

#include "spine_adapter/SpineMovieObject.h"

#include <memory>

namespace brazemire::engine {
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class CompetitionTheme;

/// One theme of the round as a playing card: it drops in from above, turns over with a flourish, unfolds the
/// theme's name one word a line, and falls away below.
class ThemeCard final : public spine_adapter::SpineMovieObject {
public:
    static constexpr const char* kSkeletonFolder = "images/ui/theme_card/ThemeCard";
    static constexpr const char* kShineAnimation = "shine";
    static constexpr const char* kTurnAnimation = "turn";
    static constexpr const char* kFrontIdleAnimation = "front_idle";
    static constexpr const char* kFlipSound = "audio/sfx/cardflip";
    static constexpr double kCardScale = 0.4;
    static constexpr double kFontSize = 42;
    static constexpr double kTextScale = 2;
    static constexpr double kWideTextScale = 1.5;
    /// A name wider than this, unscaled, unfolds at the smaller scale.
    static constexpr double kWideTextWidth = 220;
    /// The room inside the face's golden border; a long name is shrunk further to stay inside it.
    static constexpr double kFaceTextWidth = 270;
    static constexpr double kFaceTextHeight = 380;
    static constexpr double kTextX = -35;
    static constexpr double kDropSeconds = 0.4;
    static constexpr double kUnfoldAt = 0.7;
    static constexpr double kUnfoldSeconds = 0.3;
    static constexpr double kExitAt = 2.5;
    static constexpr double kExitSeconds = 0.4;

    /// `sceneSprite` gives the scene's natural size, which the card's path is measured in.
    ThemeCard(std::shared_ptr<CompetitionTheme> theme, const std::shared_ptr<engine::Sprite>& sceneSprite);

    /// Starts the card's own timeline: drop, turn, unfold, fall away.
    void playEnterAnimation();

    /// The theme's name as the card folds it: one word a line.
    static std::string foldedName(const std::string& themeName);
    /// The scale a folded name of that natural size unfolds to: large, smaller for a wide one, and never
    /// past the card's face.
    static double unfoldedScale(double naturalWidth, double naturalHeight);

    const std::shared_ptr<engine::TextSprite>& textSprite() const { return _textSprite; }
    /// The scale the name unfolds to.
    double textScale() const { return _textScale; }

protected:
    void onAdded() override;
    void onStart() override;
    void onDispose() override;

private:
    void setupThemeCardSprite();
    void setupVectorTextSprite();
    void playTurnAnimation();
    void playExitAnimation();
    double sceneWidth() const;
    double sceneHeight() const;

    std::shared_ptr<CompetitionTheme> _themeTag;
    std::weak_ptr<engine::Sprite> _sceneSprite;
    std::shared_ptr<engine::TextSprite> _textSprite;
    double _textScale = kTextScale;
};

} // namespace brazemire
