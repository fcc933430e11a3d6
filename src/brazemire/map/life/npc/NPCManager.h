#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "tiled/TiledMapPartition.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::tiled {
class TiledTile;
}

namespace brazemire {

class MapLifeHost;
class NPCData;
class NPCMapObject;
class NPCRecords;

/// The ids of the two characters consumed last in this run, oldest first, shared by every visit to the map
/// and never saved; they stay away until two others have been consumed after them.
class NPCWaitlist final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 171;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr std::size_t kLength = 2;

    bool contains(const std::string& npcID) const;
    void add(const std::string& npcID);
    const std::vector<std::string>& ids() const { return _ids; }

private:
    std::vector<std::string> _ids;
};

/// Puts the characters of the characters table on the map as the player comes near them, at most three at a
/// time besides a first visit's black-market traders, keeps track of those placed, retires them when they are
/// consumed and remembers the camps whose offer the player took. A tap on a character is handed on to the
/// scene, which opens its encounter and reports how it ended.
///
/// While the table holds no walking paths, it searches every traveller's route and writes the path table's
/// data to a file instead.
class NPCManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 24;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr std::size_t kMaxActiveNPCs = 3;
    static constexpr const char* kCampMoveType = "camp";
    static constexpr const char* kRoveMoveType = "rove";
    static constexpr const char* kVehiclePrefix = "world_map/vehicles/";
    static constexpr const char* kCampPrefix = "world_map/camps/";
    static constexpr const char* kMaxCampersKey = "consumedNPCCampersMaxCount";
    /// The tutorial point before which no character appears.
    static constexpr const char* kFirstSpawnSection = "base_upgrade_results1";
    static constexpr double kExportDelaySeconds = 1;
    static constexpr const char* kDefaultExportFile = "npc_paths_export.json";

    NPCManager(std::weak_ptr<MapLifeHost> worldMapScene, std::shared_ptr<const NPCRecords> npcRecords,
               double movementDuration, std::filesystem::path exportFile = kDefaultExportFile);

    void spawnNPCsAtPartition(const tiled::TiledMapPartition& partition);
    bool rollForSpawn(double chance);
    /// Creates and places the character; null, and nothing tracked, when its cell has no record yet or its row
    /// names no way to show or route it.
    std::shared_ptr<NPCMapObject> spawnNPC(const std::shared_ptr<NPCData>& npcData);
    void keepTrackOfNPC(const std::shared_ptr<NPCMapObject>& npc);
    bool isNPCActive(const std::string& npcID) const;
    bool isNPCInWaitlist(const std::string& npcID) const;
    bool isNPCConsumed(const NPCData& npcData) const;

    /// Whether a tappable character stands on the tapped cell.
    bool hasNPCOnTile(const tiled::TiledTile& tile) const;
    /// Hands the character on the cell to `signalOnNPCSelected` when the trigger sequence and the tutorial allow.
    void onTileClicked(const std::shared_ptr<tiled::TiledTile>& tile);
    /// How the encounter the scene opened ended: accepted only when the player took the offer and paid for it.
    void onFinishedInteracting(const std::shared_ptr<NPCMapObject>& npc, bool accepted);
    void onNPCConsumed(const std::shared_ptr<NPCMapObject>& npc);
    void disposeNPC(const std::shared_ptr<NPCMapObject>& npc);
    void addToConsumedCampers(const std::string& npcID);
    void saveOfflineData();
    void loadOfflineData();
    /// Places every character of the table and, a second later, writes the legs of the travellers.
    void generatePathJSON();
    /// The path table's data for the travellers placed, two legs each in the order placed.
    std::string pathExportText() const;

    const std::vector<std::string>& get_spawnedNPCs() const { return _spawnedNPCs; }
    const std::vector<std::string>& get_consumedCampers() const { return _consumedCampers; }
    std::vector<std::shared_ptr<NPCMapObject>> get_npcObjects() const;

    /// A tap on a merchant, an informant or a black-market trader that may open its encounter; the scene opens
    /// it and, for merchants and informants, reports the end with `onFinishedInteracting`.
    engine::Signal<const std::shared_ptr<NPCMapObject>&> signalOnNPCSelected;
    /// After the export file is written, with its text.
    engine::Signal<const std::string&> signalOnPathsExported;

protected:
    void onStart() override;

private:
    std::shared_ptr<NPCWaitlist> waitlist() const;
    std::shared_ptr<NPCMapObject> npcOnCell(int col, int row) const;
    bool tutorialAllowsPopUps(const MapLifeHost& host) const;
    void writePathExport();
    void log(const std::string& line) const;

    std::weak_ptr<MapLifeHost> _worldMapScene;
    std::shared_ptr<const NPCRecords> _npcRecords;
    double _movementDuration;
    std::filesystem::path _exportFile;
    std::vector<std::string> _spawnedNPCs;
    std::vector<std::shared_ptr<NPCMapObject>> _npcObjects;
    std::vector<std::string> _consumedCampers;
    bool _hasLoadedConsumedCampers = false;
};

} // namespace brazemire
