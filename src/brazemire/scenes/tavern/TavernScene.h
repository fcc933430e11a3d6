#pragma once

#include "brazemire/scenes/events_scene/ChoiceEventsScene.h"

#include <functional>
#include <memory>

namespace brazemire {

class MapLocationInfo;
class Tip;

/// A location's tavern: a keeper in a tavern room tells one tip about the place, or a general one, and the
/// tip goes into the player's log. "AGAIN!" brings another keeper with another tip, "DONE!" leaves. It costs
/// nothing.
class TavernScene final : public ChoiceEventsScene {
public:
    /// Brings the world map's controls back once the player leaves the tavern.
    using ShowMap = std::function<void()>;

    static constexpr const char* kTutorialSection = "world_tavern_firsttime";
    static constexpr double kTutorialSeconds = 0.75;
    static constexpr double kButtonFontSize = 50;
    static constexpr double kAgainLabelShift = 5;
    static constexpr const char* kNoTipLine = "No tip found for ";

    TavernScene(std::shared_ptr<Player> player, std::shared_ptr<MapLocationInfo> location,
                std::shared_ptr<IconTypeManager> iconTypeManager,
                std::shared_ptr<ZazevuvedivManager> zazevuvedivManager, ShowMap showMap, bool isNewInstance = true);

    void fetchRandomTip();

protected:
    void onStart() override;
    void setupIconSprite() override;
    void startDialogue() override;
    void setupSelectionButtons() override;
    void onClickedButton1() override;
    void onClickedButton2() override;
    void closeScene() override;

private:
    std::shared_ptr<MapLocationInfo> _currentLocation;
    std::shared_ptr<ZazevuvedivManager> _zazevuvedivManager;
    ShowMap _showMap;
    std::shared_ptr<Tip> _currentTip;
    bool _isNewInstance;
    bool _isReplaced = false;
};

} // namespace brazemire
