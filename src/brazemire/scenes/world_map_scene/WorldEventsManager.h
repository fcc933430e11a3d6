#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Random;
}

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class MapLocationInfo;
class Player;
class WorldEventData;
class WorldEventsHost;

/// Decides, as the player walks into a location, whether one of its world events happens: the first event
/// of the location whose conditions the school meets and whose roll succeeds fires, is recorded as cleared
/// so that it stays away for a while, and is played in the event's screen. It also applies the villain-meter
/// outcomes that screen reports.
class WorldEventsManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 18;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr const char* kAttentionSeekerTrait = "attention_seeker";
    static constexpr const char* kAnyChef = "any";
    static constexpr const char* kEventSceneLayout = "EventsScene";
    static constexpr double kEnterSeconds = 0.7;

    /// Makes the screen that plays an event; it calls `onZazevuvedivReceived` with the quantity of a
    /// villain-meter outcome when it closes after one.
    using EventSceneMaker = std::function<std::shared_ptr<gantrel::SceneComponent>(
        std::shared_ptr<WorldEventData> event, std::function<void(int quantity)> onZazevuvedivReceived)>;

    explicit WorldEventsManager(std::weak_ptr<WorldEventsHost> worldMapScene);

    /// Without a maker no event can be played, so none fires.
    void setEventSceneMaker(EventSceneMaker maker) { _makeEventScene = std::move(maker); }

    /// Rolls for an event at the location and, when one fires, records it, saves and shows it: true then.
    bool handleEventAtLocation(const MapLocationInfo& location);
    /// The chance the attention-seeker trait adds to every event, as a fraction; 0 when no chef has it.
    double getChefTraitEffect() const;
    /// A villain-meter outcome: up one tick when positive, down one when negative, whatever its size.
    void onZazevuvedivReceived(int quantity);

    /// The rule alone: the first of the events, in their order, that the player qualifies for and whose roll
    /// beats the chance plus `traitBonus`; null when none fires. Each qualifying event takes one roll.
    static std::shared_ptr<WorldEventData> pickEvent(const std::vector<std::shared_ptr<WorldEventData>>& events,
                                                     Player& player, double traitBonus, engine::Random& random,
                                                     const std::function<void(const std::string&)>& log = {});
    /// Whether the player's school and fame meet the event's conditions, and it is not cleared.
    static bool isEligible(const WorldEventData& event, Player& player,
                           const std::function<void(const std::string&)>& log = {});

private:
    void log(const std::string& line) const;

    std::weak_ptr<WorldEventsHost> _worldMapScene;
    EventSceneMaker _makeEventScene;
};

} // namespace brazemire
