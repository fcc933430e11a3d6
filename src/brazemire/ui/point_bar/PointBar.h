#pragma once

#include "engine/Signal.h"
#include "engine/Sprite.h"

#include <array>
#include <memory>

namespace brazemire::engine {
class ImageSprite;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class PointBarMilestone;

/// The training bar of one chef stat: the level on its left, the next level on its right, a filler for the
/// sub-points of the level and four medals at every quarter. An increase grows the filler at a steady pace,
/// earns the medals it passes and counts the level up each time the filler passes its end.
class PointBar final : public engine::Sprite {
public:
    static constexpr const char* kSheet = "ui/training/training_ui";
    static constexpr double kSubPointsPerSecond = 10;
    static constexpr double kFullBar = 100;
    static constexpr double kMilestoneStep = 25;
    static constexpr int kMilestones = 4;
    static constexpr double kLabelGap = 20;
    static constexpr double kLabelFontSize = 32;
    static constexpr double kMilestoneY = 15;
    static constexpr double kMedalResetDelay = 0.25;

    /// Shows a level and its sub-points at once, with the medals they have reached.
    void setCurrentAmount(int level, int subPoints);
    /// Grows the shown sub-points by `amount`, at a steady pace, from where they stand.
    void increaseCurrentAmountBy(double amount);
    double getCurrentSubPointAmount() const { return _currentSubPointAmount; }
    double getCurrentMainPointAmount() const { return _currentMainPointAmount; }
    bool isAnimating() const { return _isAnimating; }
    void resetMilestones();

    const std::array<std::shared_ptr<PointBarMilestone>, kMilestones>& milestones() const { return _milestoneSprites; }
    const std::shared_ptr<engine::ImageSprite>& filler() const { return _barSprite; }
    const std::shared_ptr<engine::TextSprite>& valueLabel() const { return _valueLabel; }
    const std::shared_ptr<engine::TextSprite>& nextValueLabel() const { return _valueLabelNext; }

    /// A medal was earned during an increase.
    engine::Signal<> signalOnReachedMilestone;

protected:
    void onStart() override;
    void onUpdate(double elapsedSeconds) override;

private:
    std::shared_ptr<engine::ImageSprite> addPicture(const char* item);
    std::shared_ptr<engine::TextSprite> addLabel(const char* text);
    void markMilestones();
    void earnHighestMilestonePassed();
    void levelUp();
    void showAmounts();

    std::shared_ptr<engine::ImageSprite> _barBGSprite;
    std::shared_ptr<engine::ImageSprite> _barSprite;
    std::shared_ptr<engine::TextSprite> _valueLabel;
    std::shared_ptr<engine::TextSprite> _valueLabelNext;
    std::array<std::shared_ptr<PointBarMilestone>, kMilestones> _milestoneSprites;
    double _currentMainPointAmount = 0;
    double _currentSubPointAmount = 0;
    double _startingAmount = 0;
    double _targetAmount = 0;
    bool _isAnimating = false;
};

} // namespace brazemire
