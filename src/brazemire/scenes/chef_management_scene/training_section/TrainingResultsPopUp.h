/*
 * Declares the window that shows how a training went. The training tab builds one instance, keeps
 * it hidden and reuses it for each outcome. It hands over the level from before the training, then
 * the chef and the training data, then calls showPopUp, and makes the window visible last. For a
 * stat result the tab also drives the bars itself through the getters, so the pop-up owns the
 * widgets while the tab decides the amounts they start from and grow by. signalOnClosed tells the
 * tab that its list is uncovered again.
 */
#pragma once

#include "brazemire/objects/chef/TraitPoint.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
// Forward declarations are enough here because these types appear only behind shared_ptr.
// TraitPoint, Signal and Connection are held by value, so their headers have to be included in
// full.
class ImageSprite;
class ScriptRunner;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class Chef;
class PointBar;
class TrainingData;
class TrainingResultCard;

/// The outcome of one training over chef management: the training's card, a success or fail header, the
/// message, and either the three stat bars, which grow by the gains and announce each level gained, or the
/// lines naming a special reward. The training tab feeds it, then shows it; "OK" or back hides it again.
class TrainingResultsPopUp final : public engine::Sprite {
public:
    static constexpr const char* kWindow = "ui/windows/rounded_wide_window";
    static constexpr const char* kCloseFace = "ui/buttons/button_bg_orange";
    static constexpr const char* kSheet = "ui/training/training_ui";
    static constexpr const char* kSuccessHeader = "base_text_success";
    static constexpr const char* kFailHeader = "base_text_fail";
    static constexpr const char* kLevelUpHeader = "base_text_levelup";
    static constexpr const char* kSuccessSound = "audio/sfx/training_success";
    static constexpr const char* kFailSound = "audio/sfx/training_fail";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    static constexpr const char* kTutorialSection = "base_training_result";
    static constexpr double kWindowScaleX = 1.0;
    static constexpr double kRewardHeightShare = 0.7;
    static constexpr double kCardScale = 1.2;
    static constexpr double kRewardCardScale = 0.95;
    static constexpr double kHeaderScale = 1.0;
    static constexpr double kCardX = -300;
    static constexpr double kCardY = -60;
    static constexpr double kFontSize = 32;
    static constexpr double kCloseFontSize = 58;
    static constexpr double kRewardNameFontSize = 44;
    static constexpr double kSoundDelaySeconds = 0.45;
    static constexpr double kTutorialDelaySeconds = 0.5;
    static constexpr double kBarSetDelaySeconds = 0.25;
    static constexpr double kFadeSeconds = 1;
    static constexpr double kLevelUpHoldSeconds = 2;

    // The tab passes a null chef, level 1 and default trait points when no current chef can be
    // found at start, so construction must cope with a null chef. The real chef arrives through
    // setCurrentChef before an outcome is shown.
    TrainingResultsPopUp(std::shared_ptr<Chef> chef, int level, TraitPoint skill, TraitPoint creativity,
                         TraitPoint tenacity);

    // Set before setTrainingData and showPopUp for each outcome, because the chef being trained
    // can differ from the one the pop-up was built with.
    void setCurrentChef(std::shared_ptr<Chef> chef) { _currentChefData = std::move(chef); }
    // This is the level from before the training. It is passed separately because a stat reset
    // bought with gems has already put the chef back to level 1 by the time the result is shown.
    void setStartingLevelAmount(int level) { _startingLevel = level; }
    // For a stat result the tab passes the chef's level before the gains are applied. A special
    // reward leaves this value as it was.
    void setCurrentLevelAmount(int level) { _currentLevelAmount = level; }
    /// The card, and for a special reward the lines that name it; call it once the reward is granted.
    void setTrainingData(const TrainingData& training);
    /// Prepares the pop-up for an outcome; the tab then shows it.
    void showPopUp(bool succeeded, const std::string& message, bool isStatResult = true, int skillIncrease = 0,
                   int creativityIncrease = 0, int tenacityIncrease = 0);
    // The event defaults to null so that closing can also be asked for without a pointer; an
    // implementation must not rely on one being there.
    void onCloseButtonClicked(const engine::PointerEvent* event = nullptr);

    /// Emitted when "OK" or back has hidden the pop-up.
    engine::Signal<> signalOnClosed;

    // The tab sets each bar to the stat's old value and then grows it by the gain, after showPopUp
    // has been called. It also clears the bars' milestones when another chef is chosen.
    const std::shared_ptr<PointBar>& getSkillPointBar() const { return _skillBar; }
    const std::shared_ptr<PointBar>& getCreativityPointBar() const { return _creativityBar; }
    const std::shared_ptr<PointBar>& getTenacityPointBar() const { return _tenacityBar; }
    // The tab overwrites the text and colour of these labels with "MAX!" for a stat that is
    // already at its maximum, so showPopUp has to run first or it could replace that text.
    const std::shared_ptr<engine::TextSprite>& getSkillIncreaseLabel() const { return _skillIncreaseLabel; }
    const std::shared_ptr<engine::TextSprite>& getCreativityIncreaseLabel() const { return _creativityIncreaseLabel; }
    const std::shared_ptr<engine::TextSprite>& getTenacityIncreaseLabel() const { return _tenacityIncreaseLabel; }
    const std::shared_ptr<engine::TextSprite>& messageLabel() const { return _messageLabel; }
    const std::shared_ptr<engine::TextSprite>& secondLine() const { return _secondLine; }
    const std::shared_ptr<engine::TextSprite>& thirdLine() const { return _thirdLine; }
    const std::shared_ptr<engine::ImageSprite>& header() const { return _header; }
    const std::shared_ptr<engine::ImageSprite>& levelUpHeader() const { return _levelUpHeader; }
    const std::shared_ptr<TrainingResultCard>& card() const { return _card; }
    int currentLevelAmount() const { return _currentLevelAmount; }
    bool isStatResult() const { return _isStatResult; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::shared_ptr<engine::TextSprite> makeLabel(const std::string& text, double size, std::uint32_t color);
    template <typename T>
    std::shared_ptr<T> add(const std::string& name, std::shared_ptr<T> sprite, engine::Entity* parent = nullptr);
    std::shared_ptr<engine::ImageSprite> sheetPicture(const char* item) const;
    void setupBackground();
    void setupCloseButton();
    void setupBars();
    void setupLabels();
    void setHeaderItem(const char* item);
    void applyStatLayout();
    void applyRewardLayout();
    void placeEdges(double halfHeight);
    void showIncrease(const std::shared_ptr<engine::TextSprite>& label, int increase);
    void onReachedMilestone();
    void finishLevelUpAnnouncement();
    void cancelLevelUpAnnouncement();
    void playSound(const char* path);
    std::shared_ptr<engine::ScriptRunner> callWithDelay(double seconds, std::function<void()> action);

    std::shared_ptr<Chef> _currentChefData;
    // Levels start at 1 here, the same value the tab passes when there is no chef.
    int _startingLevel = 1;
    int _currentLevelAmount = 1;
    // Held by value, so these are the pop-up's own copies and do not follow the chef's stats when
    // a training raises them.
    TraitPoint _startingSkillCount;
    TraitPoint _startingCreativityCount;
    TraitPoint _startingTenacityCount;
    int _skillIncrease = 0;
    int _creativityIncrease = 0;
    int _tenacityIncrease = 0;
    // Starts true to match the default of showPopUp; the tab passes false for the special rewards.
    bool _isStatResult = true;
    std::shared_ptr<engine::ScriptRunner> _levelUpAnimationScript;

    std::shared_ptr<engine::ImageSprite> _background;
    std::shared_ptr<engine::ImageSprite> _closeButton;
    std::shared_ptr<TrainingResultCard> _card;
    std::shared_ptr<engine::Sprite> _barsSection;
    std::shared_ptr<PointBar> _skillBar;
    std::shared_ptr<PointBar> _creativityBar;
    std::shared_ptr<PointBar> _tenacityBar;
    std::shared_ptr<engine::TextSprite> _skillIncreaseLabel;
    std::shared_ptr<engine::TextSprite> _creativityIncreaseLabel;
    std::shared_ptr<engine::TextSprite> _tenacityIncreaseLabel;
    std::shared_ptr<engine::TextSprite> _messageLabel;
    std::shared_ptr<engine::ImageSprite> _levelUpHeader;
    std::shared_ptr<engine::TextSprite> _secondLine;
    std::shared_ptr<engine::TextSprite> _thirdLine;
    std::shared_ptr<engine::ImageSprite> _header;
    engine::Connection _backButtonSC;
};

} // namespace brazemire
