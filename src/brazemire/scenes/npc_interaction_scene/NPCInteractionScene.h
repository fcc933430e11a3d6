#pragma once

#include "brazemire/scenes/events_scene/ChoiceEventsScene.h"

#include <memory>
#include <string>

namespace brazemire {

class NPCData;
class NPCInteractionResult;

/// A traveller met on the map: a merchant or an informant says one line and the player answers. The first
/// answer costs the row's price in cash and, when paid, uses the encounter up; the second is free and leaves
/// the character where it stands.
class NPCInteractionScene final : public ChoiceEventsScene {
public:
    NPCInteractionScene(std::shared_ptr<NPCData> npcData, std::shared_ptr<Player> player,
                        std::shared_ptr<IconTypeManager> iconTypeManager,
                        std::shared_ptr<ZazevuvedivManager> zazevuvedivManager);

    const std::shared_ptr<NPCData>& getNPCData() const { return _npcData; }

protected:
    void onStart() override;
    void setupBackgroundWindowSprite() override;
    void setupNPCSprite() override;
    void setupIconSprite() override;
    void startDialogue() override;
    void setupSelectionButtons() override;
    void onClickedButton1() override;
    void onClickedButton2() override;

private:
    void showOutcomeIcon(const NPCInteractionResult& result);

    std::shared_ptr<NPCData> _npcData;
};

} // namespace brazemire
