#pragma once

#include "brazemire/map/life/npc/MovementSet.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace brazemire {

class MapLifeHost;
class MapPathfinder;
class NPCRecords;
class RovingNPC;

/// A travelling character's route: the leg from its start location to its end location and the leg back,
/// read from the path table or, while the table has none, searched over the whole map. It hands the legs to
/// the walker in turn.
class NPCAI final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 26;
    engine::ComponentKind kind() const override { return kKind; }

    NPCAI(std::weak_ptr<RovingNPC> rovingNPCObject, std::weak_ptr<MapLifeHost> locationManager,
          std::shared_ptr<const NPCRecords> npcRecords, std::shared_ptr<MapPathfinder> mapPathfinder);

    /// Builds both legs; false, with no legs, when a location, a table leg or a searched path is missing or a
    /// leg does not lead where it says.
    bool setupPaths();
    /// Loads the next leg into the walker, the legs taking turns.
    void getNextMove();
    /// Back to the first leg, with the character on its first cell.
    void reset();
    const std::vector<MovementSet>& getMovementSetArray() const { return _movementSetArray; }

    /// The two ends of the character's route in map cells, or none when a location is unknown or off the map.
    static std::optional<StartEndPath> routeEnds(const MapLifeHost& host, const std::string& startLocationID,
                                                 const std::string& endLocationID);
    /// The table's first leg with exactly these ends, or none when there is none or it does not lead there.
    static std::optional<MovementSet> legFromTable(const NPCRecords& npcRecords, int startCol, int startRow, int endCol,
                                                   int endRow);

protected:
    void onStart() override;

private:
    std::optional<MovementSet> searchedLeg(int startCol, int startRow, int endCol, int endRow) const;

    std::weak_ptr<RovingNPC> _rovingNPCObject;
    std::weak_ptr<MapLifeHost> _locationManager;
    std::shared_ptr<const NPCRecords> _npcRecords;
    std::shared_ptr<MapPathfinder> _mapPathfinder;
    std::vector<MovementSet> _movementSetArray;
    std::size_t _movementSetIndex = 0;
};

} // namespace brazemire
