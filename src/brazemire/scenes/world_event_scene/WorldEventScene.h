#pragma once

#include "brazemire/scenes/events_scene/ChoiceEventsScene.h"

#include <memory>

namespace brazemire {

class WorldEventData;
class WorldEventInteractionResult;

/// A short scene the player walks into on arriving somewhere: a situation, a character and two reactions,
/// each of which rolls between two outcomes that give or take cash, fame, gems or an ingredient, or move the
/// villain's meter. The player must react; the back button does nothing. A meter outcome is reported once the
/// pop-up has closed, for the opener to move the meter.
class WorldEventScene final : public ChoiceEventsScene {
public:
    WorldEventScene(std::shared_ptr<WorldEventData> eventData, std::shared_ptr<Player> player,
                    std::shared_ptr<IconTypeManager> iconTypeManager,
                    std::shared_ptr<ZazevuvedivManager> zazevuvedivManager);

    /// Rolls the reaction's outcome, applies it and tells it.
    void setupResultForChoice(int choice);

    static constexpr const char* kTutorialSection = "world_event_firsttime";
    static constexpr double kTutorialSeconds = 0.75;
    static constexpr double kOutcomeIconScale = 1.25;

protected:
    void onStart() override;
    void setupBackgroundWindowSprite() override;
    void setupNPCSprite() override;
    void setupIconSprite() override;
    void startDialogue() override;
    void setupSelectionButtons() override;
    void onClickedButton1() override { setupResultForChoice(1); }
    void onClickedButton2() override { setupResultForChoice(2); }
    void closeScene() override;

private:
    std::shared_ptr<WorldEventData> _eventData;
    std::shared_ptr<WorldEventInteractionResult> _eventResult;
    bool _hasReportedMeter = false;
};

} // namespace brazemire
