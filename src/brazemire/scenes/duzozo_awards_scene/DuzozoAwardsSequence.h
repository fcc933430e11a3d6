#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Entity;
class Random;
class SceneLayout;
class ScriptRunner;
class Sprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

class AnnouncerActor;
class Award;
class AwardCategory;
class AwardGivingBody;
class AwardNominee;
class Chef;
class DialogueSet;
class DialogueWindow;
class DuzozoAwardsScene;
class Recipe;

/// The awards show as the audience sees it: a welcome, then for each award its introduction, the rundown of
/// its nominees coming on stage one per line, the drum-roll and the winner with the prize, and a farewell.
/// The pace is the player's tapping; nothing advances on a timer. An award the body has no winner for ends
/// after its rundown, and the blocks of awards the show does not have pass without a trace.
class DuzozoAwardsSequence final : public pallimo::SequenceHandler {
public:
    static constexpr const char* kPortraitSheet = "portraits/portraits";
    static constexpr const char* kAnnouncerPortrait = "announcer_jimmy_portrait";
    static constexpr const char* kPresentationLayer = "presentation_layer";
    static constexpr const char* kAchievementSound = "audio/sfx/achievement";
    static constexpr std::array<const char*, 4> kAudienceSounds{"audio/sfx/aah1", "audio/sfx/aah2", "audio/sfx/ooh1",
                                                                "audio/sfx/ooh2"};
    static constexpr std::array<const char*, 5> kWinnerSounds{
        "audio/sfx/ohmy1", "audio/sfx/ohmy2", "audio/sfx/crowdgasp1", "audio/sfx/crowdgasp2", "audio/sfx/cheer"};
    /// The show has room for this many awards, as the body gives no more.
    static constexpr std::size_t kMaxCategories = 3;
    static constexpr double kAudienceVolume = 2;
    static constexpr double kPictureMaxHeight = 250;
    static constexpr double kPortraitScale = 1.5;
    static constexpr double kChefFadeSeconds = 0.5;
    static constexpr double kPresentationFadeSeconds = 1;
    static constexpr double kWinnerPresentationFadeSeconds = 0.5;
    /// A hidden presentation leaves the screen this long after its fade began, however short the fade.
    static constexpr double kPresentationGoneSeconds = 1;

    static constexpr const char* kIntroLine =
        "Welcome to the prestigious Duzozo Awards! Today we celebrate the top chefs around the world!";
    static constexpr const char* kOutroLine = "Congratulations to all our winners! Tune in again next year!";
    static constexpr const char* kNomineesLine = "The nominees are...";

    explicit DuzozoAwardsSequence(std::weak_ptr<DuzozoAwardsScene> scene);
    ~DuzozoAwardsSequence() override;

    /// Readies the stage (the announcer, the hidden presentation) and runs the first step.
    void startSequence(std::function<void()> onEnded = {}) override;

    void playEventIntroDialogue();
    void playCurrentAwardIntro();
    void playNomineesRundown();
    void playWinnerPreAnnouncement();
    void playWinnerAnnouncement();
    void goToNextCategory();
    void playEventOutroDialogue();

    /// Brings the nominee of the line just reached on stage while the rundown is open.
    void onSwitchedDialogue();

    /// Shows a picture with one caption, or with two; without a picture the presentation stays as it is.
    void setupPresentation(std::shared_ptr<engine::Texture> picture, const std::string& text,
                           const std::optional<std::string>& secondText = std::nullopt,
                           std::optional<double> scale = std::nullopt);
    void presentCurrentRecipe(const Recipe& recipe);
    void presentCurrentNominee(const Chef& chef);
    std::shared_ptr<engine::Texture> getAwardTexture(const Award& award) const;
    void showPresentationLayer(double seconds);
    void hidePresentationLayer(double seconds);

    /// The lines of the show, apart from the stage.
    static std::string awardIntroLine(const Award& award);
    static std::string nomineeLine(const AwardNominee& nominee);
    static std::string preAnnouncementLine(const Award& award);
    static std::string winnerLine(const AwardNominee& winner);
    static std::string rewardLine(const Award& award);

protected:
    void onAdded() override;
    void onDispose() override;

private:
    /// The fixed running order: the welcome, three award blocks, the farewell and the end.
    static std::vector<Step> buildSteps(DuzozoAwardsSequence* self);
    /// The category being presented, or none when the show has fewer.
    std::shared_ptr<AwardCategory> currentCategory() const;
    /// The step's category, when it has one with a winner: else the step passes on at once.
    std::shared_ptr<AwardCategory> currentCategoryWithWinner() const;
    void showDialogue(const std::shared_ptr<DialogueSet>& lines, std::function<void()> onClosed);
    void showDialogueThenNext(const std::shared_ptr<DialogueSet>& lines);
    void bringChefOnStage(const Chef& chef, bool happy);
    void hideChefActor();
    void announce();
    void pointLeft();
    void playOneOf(const std::vector<std::string>& sounds, double volume) const;
    engine::Sprite* presentationLayerSprite() const;
    std::shared_ptr<engine::SceneLayout> sceneLayout() const;
    engine::Random* random() const;

    std::weak_ptr<DuzozoAwardsScene> _scene;
    std::weak_ptr<DialogueWindow> _dialogueWindow;
    std::weak_ptr<AwardGivingBody> _awardGivingBody;
    std::weak_ptr<AnnouncerActor> _announcerActor;
    std::size_t _categoryIndex = 0;
    bool _isRundownOpen = false;
    std::vector<std::shared_ptr<AwardNominee>> _rundownNominees;
    std::size_t _rundownIndex = 0;
    std::optional<TexturePackPath> _announcerPortrait;
    std::shared_ptr<engine::Entity> _presentationLayer;
    std::shared_ptr<engine::ScriptRunner> _pendingPresentationHide;
};

} // namespace brazemire
