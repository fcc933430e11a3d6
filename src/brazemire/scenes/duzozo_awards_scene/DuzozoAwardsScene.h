#pragma once

#include "gantrel/scenes/SceneComponent.h"

#include <memory>
#include <string>

namespace brazemire {

class AnnouncerActor;
class AwardCategory;
class AwardGivingBody;
class ChefActor;
class DialogueWindow;
class DuzozoAwardsSequence;
struct DuzozoResultState;

/// The stage of the yearly awards show, a module of its own. The award-giving body has decided everything
/// before the curtain rises; the scene hosts the body, the announcer, the chef on stage and the chat box, runs
/// the show's sequence, and when the last award is handed out carries what the player's chefs won back to
/// the world map. There is no way out before the end.
class DuzozoAwardsScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kMusicTrack = "audio/bgm/Brazemire - World Theme";
    static constexpr const char* kVolumeKey = "overallBGMVolume";

    /// Leaves the module with the show's result; the module switcher in the game, a recorder in a test.
    using LeaveShow = std::function<void(std::shared_ptr<DuzozoResultState>)>;

    /// The body is already set up.
    explicit DuzozoAwardsScene(std::shared_ptr<AwardGivingBody> awardGivingBody, LeaveShow leaveShow = {});
    ~DuzozoAwardsScene() override;

    std::string className() const override { return "DuzozoAwardsScene"; }

    /// What the player's own chefs won, in the order of the categories: their awards and the sum of the prizes.
    static std::shared_ptr<DuzozoResultState> makeResult(const std::vector<std::shared_ptr<AwardCategory>>& categories);

    const std::shared_ptr<DialogueWindow>& getDialogueWindow() const { return _dialogueWindow; }
    const std::shared_ptr<ChefActor>& getChefActor() const { return _chefActor; }
    const std::shared_ptr<AwardGivingBody>& getAwardGivingBody() const { return _awardGivingBody; }
    const std::shared_ptr<AnnouncerActor>& getAnnouncerActor() const { return _announcerActor; }

    /// The sequence's end: the result goes back to the world map.
    void onAwardsSequencedEnded();

protected:
    void onStart() override;

private:
    void setupDialogueWindow();
    void startSequence();
    void playShowMusic();

    std::shared_ptr<AwardGivingBody> _awardGivingBody;
    LeaveShow _leaveShow;
    std::shared_ptr<ChefActor> _chefActor;
    std::shared_ptr<AnnouncerActor> _announcerActor;
    std::shared_ptr<DialogueWindow> _dialogueWindow;
    std::shared_ptr<DuzozoAwardsSequence> _sequence;
    bool _left = false;
};

} // namespace brazemire
