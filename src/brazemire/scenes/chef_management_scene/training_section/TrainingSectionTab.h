#pragma once

#include "brazemire/data/ids/ChefID.h"
#include "brazemire/data/records/TrainingData.h"
#include "brazemire/enums/VirtualGoodType.h"
#include "brazemire/scenes/chef_management_scene/ChefManagementTab.h"
#include "engine/Geometry.h"
#include "engine/Signal.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ScriptRunner;
}

namespace brazemire {

class Chef;
class Player;
class ScrollableContainer;
class TrainingResultsPopUp;
class TrainingSelectionButton;
struct TraitPoint;

/// The training tab of chef management: the trainings the shown chef may take now, one button each in a
/// scrolled list. A choice is paid in cash, or in gems through the backend, then rolls for success and adds
/// stat points, or grants its reward; the results pop-up shows the outcome, the player is saved and the scene
/// is told. From a gem payment's "Yes" until its answer has been applied, the tab takes no other choice and
/// covers its screen, and the chef is the one that was shown at the tap.
class TrainingSectionTab final : public ChefManagementTab {
public:
    static constexpr double kButtonSpacing = 150;
    static constexpr double kListStart = 300;
    static constexpr double kListXShare = 0.63;
    static constexpr double kWindowWidth = 1000;
    static constexpr double kWindowHeight = 450;
    static constexpr double kWindowLeft = -500;
    static constexpr double kWindowTop = -75;
    static constexpr double kScrollExtra = 300;
    static constexpr double kTutorialDelaySeconds = 0.5;
    static constexpr double kArrowX = 626;
    static constexpr double kArrowY = 252;
    static constexpr double kPopInSeconds = 0.5;
    static constexpr double kLoginPromptDelaySeconds = 0.5;
    static constexpr double kAfterLoginSeconds = 1;
    static constexpr int kMaxMainPoint = 10;
    static constexpr int kSubPointsPerMainPoint = 100;
    static constexpr int kSubPointsPerLevel = 25;
    static constexpr const char* kTutorialSection = "base_training";
    static constexpr const char* kResultSection = "base_training_result";
    static constexpr const char* kTutorialTraining = "class_1";
    static constexpr const char* kDisciplinedTrait = "disciplined";

    /// What a notice asks: its texts and, for a choice, the right-hand button.
    struct Notice {
        std::string header;
        std::string body;
        std::string leftButton;
        std::optional<std::string> rightButton;
    };
    /// Shows a notice and calls back with whether the left-hand button closed it; by default the game's box.
    using ShowNotice = std::function<void(const Notice& notice, std::function<void(bool left)> onClosed)>;

    TrainingSectionTab(std::shared_ptr<Player> player, std::optional<ChefID> chefID, ShowNotice showNotice = {});

    void show() override;
    /// Lists another chef from the next rebuild; the bars' medals of the last one go at once.
    void setCurrentChef(const ChefID& chefID);
    /// Rebuilds the list for the current chef, keeping its scroll when it keeps its length.
    void updateTrainingButtons();
    void resetScrollableContainer();
    /// A swipe or a tap of the scene's swiper: a vertical swipe scrolls, a tap chooses the button under it.
    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction);
    /// The same, with where the release landed, for a swiper that tells it.
    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction, engine::Point released);
    void onUpArrowClicked(const engine::PointerEvent& event) override;
    void onDownArrowClicked(const engine::PointerEvent& event) override;
    void scrollUp();
    void scrollDown();

    const std::shared_ptr<TrainingResultsPopUp>& getTrainingResultsPopUp() const { return _trainingResultsPopUp; }
    /// From the "Yes" of a gem payment until its answer has been applied; the scene must neither close nor
    /// change chef meanwhile.
    bool isPaymentUnderWay() const { return _isPaymentUnderWay; }
    std::vector<std::shared_ptr<TrainingData>> getTheTrainingList() const;
    const std::vector<std::shared_ptr<TrainingSelectionButton>>& trainingSelectionButtons() const {
        return _trainingSelectionButtons;
    }

    /// Whether the training is offered to that chef at that fame level.
    static bool isOfferedTo(const TrainingData& training, const Chef& chef, int fameLevel);
    /// The training's chance for the chef, its discipline included.
    static double chanceFor(const TrainingData& training, const Chef& chef);
    /// Whether taking the training could change anything for the chef; one that cannot is refused unpaid.
    static bool canGiveSomething(const TrainingData& training, const Chef& chef);
    /// Adds sub points to one of the chef's stats, with the levels every 25 of them earn.
    static void applyTraitPointIncrease(Chef& chef, TraitPoint& stat, int gain);
    /// The backend's good for a gem training, or none.
    static std::optional<VirtualGoodType> virtualGoodFor(const std::string& trainingID);

    void onTrainingButtonClicked(const std::shared_ptr<TrainingData>& training);
    void continueToTrainingUsingCash(const std::shared_ptr<TrainingData>& training, int cost,
                                     const std::shared_ptr<Chef>& chef);
    void continueToTrainingUsingGems(const std::shared_ptr<TrainingData>& training, const std::shared_ptr<Chef>& chef);
    /// Gives the training's outcome and shows it. `grantedAtLevel` is the chef's level when a paid reward was
    /// already given (as a gem payment does at once); the outcome then only shows it.
    void applyTrainingSuccess(const TrainingData& training, const std::shared_ptr<Chef>& chef,
                              std::optional<int> grantedAtLevel = std::nullopt);
    void applyTrainingToPlayer(Chef& chef, int skillGain, int creativityGain, int tenacityGain);
    void updateTrainingUI(const TrainingData& training, const std::shared_ptr<Chef>& chef, const std::string& message,
                          bool succeeded, int skillGain, int creativityGain, int tenacityGain);
    /// The list's arrows, as soon as no toast and no outcome lies over them: after an outcome closes, and when the
    /// tab is shown again.
    void showArrowsOnceUncovered();

    /// Emitted after every completed training, whether its roll succeeded or not.
    engine::Signal<> signalOnTrainingSuccess;

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::shared_ptr<Chef> currentChef() const;
    bool hasCleared(const char* section) const;
    void hideTutorialArrow();
    void setupTrainingButtons(const std::vector<std::shared_ptr<TrainingData>>& trainings);
    void setupWindow();
    void setupTrainingResultsPopUp();
    void setupTapPosition();
    void resolveTap();
    void chooseButtonAt(double viewX, double viewY);
    void askForGems(const std::shared_ptr<TrainingData>& training, const std::shared_ptr<Chef>& chef);
    void onGemsConnected(bool connected, const std::shared_ptr<TrainingData>& training,
                         const std::shared_ptr<Chef>& chef);
    void onGemsPaid(const std::shared_ptr<TrainingData>& training, const std::shared_ptr<Chef>& chef,
                    VirtualGoodType good, int gemBalance);
    void completeGemTraining(const std::shared_ptr<TrainingData>& training, const std::shared_ptr<Chef>& chef,
                             VirtualGoodType good, int gemBalance, int levelWhenPaid);
    /// Unlocks a trait or resets the stats; false for a reward that is not the chef's to give (the server's
    /// recipe slot) or none at all (the stat gains, which a roll decides).
    static bool grantReward(SuccessRewardType reward, Chef& chef);
    /// Fetches the server-held data behind the "Connecting..." overlay and loads it into the player.
    void reloadCriticalData(std::function<void(bool loaded)> then);
    void setPaymentUnderWay(bool underWay);
    void notify(const Notice& notice, std::function<void(bool left)> onClosed = nullptr);
    void logToOverlay(const std::string& line, bool show = false);
    void savePlayer();
    std::string messageFor(const std::optional<std::string>& line, const Chef& chef) const;
    std::weak_ptr<TrainingSectionTab> weakSelf();
    std::shared_ptr<engine::ScriptRunner> callWithDelay(double seconds, std::function<void()> action);

    std::shared_ptr<Player> _player;
    std::optional<ChefID> _currentChefID;
    ShowNotice _showNotice;
    std::vector<std::shared_ptr<TrainingSelectionButton>> _trainingSelectionButtons;
    std::shared_ptr<engine::Sprite> _scrollWindow;
    std::shared_ptr<ScrollableContainer> _scrollableContainer;
    std::shared_ptr<TrainingResultsPopUp> _trainingResultsPopUp;
    std::shared_ptr<engine::Sprite> _inputCover;
    std::optional<engine::PointerEvent> _lastRelease;
    bool _isPaymentUnderWay = false;
    bool _hasAskedForTutorial = false;
};

} // namespace brazemire
