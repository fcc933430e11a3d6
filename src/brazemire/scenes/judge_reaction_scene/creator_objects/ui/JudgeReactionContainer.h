#pragma once

#include "brazemire/enums/JudgeReactionType.h"
#include "engine/EditorObject.h"
#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class ImageSprite;
class ScriptRunner;
class ShapeSprite;
class Sprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class ClickableArea;
}

namespace brazemire::spine_adapter {
class SpineMovie;
}

namespace brazemire {

class Judge;

/// One judge's panel in the judges' verdict, placed on an image of the layout as "reaction_container_" 1 to 3
/// beside its frame "container_frame_" N and its score text "judge_score_" N. The judge reacts over a plain
/// ground; two seconds later the score shows in a bubble, the ground turns to match the reaction and a few
/// judges add confetti or sparkles to their delight. From then a tap puts the judge forward, once.
class JudgeReactionContainer final : public engine::EditorObject {
public:
    static constexpr const char* kClassPath =
        "brazemire.scenes.judge_reaction_scene.creator_objects.ui.JudgeReactionContainer";
    static constexpr const char* kFramePrefix = "container_frame_";
    static constexpr const char* kScorePrefix = "judge_score_";
    static constexpr const char* kPlainBackground = "bgs/normal_judge_reaction_bg";
    static constexpr const char* kReactionFolder = "judge_reactions/";
    static constexpr const char* kStartLoop = "reaction_start_loop";
    static constexpr const char* kEndLoopSuffix = "_end_loop";
    static constexpr const char* kLoopingDisgust = "BG_Disgust_3";
    static constexpr const char* kConfettiFolder = "effects/fx_confetti";
    static constexpr const char* kConfettiAnimation = "confetti_pop";
    static constexpr const char* kSparklesFolder = "effects/fx_sparkles";
    static constexpr const char* kSparklesAnimation = "sparkles_loop";

    static constexpr double DELAY_BEFORE_SHOWING_REACTION = 2;
    static constexpr double EMPHASIZE_ANIMATION_DURATION = 0.5;
    static constexpr double ENTER_EXIT_ANIMATION_DURATION = 0.25;
    static constexpr double kEmphasisScaleSeconds = 1;
    static constexpr double kEmphasisYFraction = 0.35;
    static constexpr double kEmphasisScoreXFraction = 0.23;
    static constexpr double kEmphasisScoreScale = 1.5;
    static constexpr double kEmphasisFrameScaleX = 0.98;
    static constexpr double kEmphasisFrameScaleY = 0.945;
    static constexpr std::uint32_t kPerfectScoreColour = 0xFFAA17;
    static constexpr double kPerfectScoreOutline = 2;
    static constexpr double kBubbleRadius = 60;
    static constexpr double kBubbleOutline = 4;
    static constexpr double kBubbleOffsetX = 3;
    static constexpr double kBackgroundDrop = 10;

    /// Builds the panel for a judge's reaction; `onClicked` hears the panel's index on its first tap.
    void setup(int index, std::shared_ptr<Judge> judge, JudgeReactionType reactionType, double score,
               std::function<void(int)> onClicked);
    /// The chosen panel comes up the middle at full size with its score beside it.
    void playEmphasizeAnimation();
    /// Fades the panel with its frame and score away.
    void hide();

    JudgeReactionType reactionType() const { return _judgeReactionType; }
    bool isClickable() const { return _clickableArea != nullptr; }
    const std::shared_ptr<spine_adapter::SpineMovie>& reactionPlayer() const { return _reactionPlayer; }
    const std::shared_ptr<spine_adapter::SpineMovie>& animatedContainer() const { return _animatedContainer; }
    const std::shared_ptr<spine_adapter::SpineMovie>& effectsPlayer() const { return _effectsPlayer; }
    const std::shared_ptr<engine::TextSprite>& judgeScoreLabel() const { return _judgeScoreLabel; }
    const std::shared_ptr<engine::ShapeSprite>& scoreContainer() const { return _scoreContainer; }
    const std::shared_ptr<gantrel::ClickableArea>& clickableArea() const { return _clickableArea; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupReactionPlayer();
    void getContainerFrame();
    void getJudgeScoreLabel();
    void setupEffectsPlayer();
    void showReaction();
    void changeBackgroundAccordingToReaction();
    void playConfettiEffect();
    void playSparkleEffect();
    void setupClickableArea();
    void onClicked();
    std::shared_ptr<spine_adapter::SpineMovie> addMovie(const std::string& folder, const char* entityName);
    void afterDelay(double seconds, std::function<void()> action);
    engine::Sprite* panelSprite() const;
    double layoutWidth() const;
    double layoutHeight() const;

    int _containerIndex = 0;
    std::shared_ptr<Judge> _judge;
    std::string _judgeID;
    JudgeReactionType _judgeReactionType = JudgeReactionType::CAUTIOUS;
    double _judgesScore = 0;
    std::function<void(int)> _toCallOnClicked;
    std::optional<engine::Rect> _containerRect;
    std::shared_ptr<engine::ImageSprite> _containerFrameSprite;
    std::shared_ptr<engine::TextSprite> _judgeScoreLabel;
    std::shared_ptr<engine::ShapeSprite> _scoreContainer;
    std::shared_ptr<spine_adapter::SpineMovie> _reactionPlayer;
    std::shared_ptr<spine_adapter::SpineMovie> _animatedContainer;
    std::shared_ptr<spine_adapter::SpineMovie> _effectsPlayer;
    std::shared_ptr<gantrel::ClickableArea> _clickableArea;
    std::shared_ptr<engine::ScriptRunner> _reactionDelayScript;
};

} // namespace brazemire
