/*
 * Holds the description of a map NPC as plain data, together with the outcomes of its two answers.
 * createFromJSON fills a Fields value, which the constructor moves into the NPCData; from then on
 * the class offers getters only. Values that may be absent, such as types and start cells, are
 * optionals that callers must check before use.
 */
#pragma once

#include "brazemire/enums/IconType.h"
#include "brazemire/enums/ResourceType.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

/// What an NPC of the map is: a black-market trader, or someone with an offer to talk over.
enum class NPCType { BLACK_MARKET, MERCHANT, INFO };

// Lists the names in the order of the enumerators, so "MERCHANT" at index 1 stands for
// NPCType::MERCHANT. A new enumerator needs its name at the same position here and a larger array
// size.
template <>
struct EnumNames<NPCType> {
    static constexpr std::array<std::string_view, 3> names{"BLACK_MARKET", "MERCHANT", "INFO"};
};

/// What one answer to an NPC gives, and what the NPC says then.
class NPCInteractionResult {
public:
    // Takes the texts by value and moves them in, so the object owns its strings.
    NPCInteractionResult(std::optional<ResourceType> resourceType, std::string resourceID, int quantity,
                         std::string dialogue, std::string newsFeed)
        : _resourceType(resourceType), _resourceID(std::move(resourceID)), _quantity(quantity),
          _dialogue(std::move(dialogue)), _newsFeed(std::move(newsFeed)) {}

    // Empty when the row's text names no ResourceType, so test it before using the id and
    // quantity.
    std::optional<ResourceType> getResourceType() const { return _resourceType; }
    const std::string& getResourceID() const { return _resourceID; }
    int getQuantity() const { return _quantity; }
    const std::string& getDialogue() const { return _dialogue; }

private:
    // Says which kind of resource _resourceID refers to; the id alone does not tell.
    std::optional<ResourceType> _resourceType;
    std::string _resourceID;
    int _quantity;
    std::string _dialogue;
    std::string _newsFeed;
};

/// An NPC of the world map: how it moves and where, how it looks, and the offer it makes.
class NPCData {
public:
    // Groups the twenty values so that they are set by name. As constructor arguments, the many
    // neighbouring strings could be swapped without the compiler noticing.
    struct Fields {
        std::string npcID;
        std::string moveType;
        std::string startLocationID;
        std::string endLocationID;
        // Read from start_x, with startRow from start_y. Each is checked on its own, so one can be
        // set while the other is empty.
        std::optional<int> startCol;
        std::optional<int> startRow;
        // Empty when the row's text matches none of the NPCType names.
        std::optional<NPCType> npcType;
        std::string npcVehicleName;
        std::string npcCamperName;
        std::string failCostDialogue;
        // The only fractional value here, read with RowReader::real where cost and quantities use
        // integer.
        double spawnChance = 0;
        std::string characterID;
        std::string charecterPose;
        std::string backgroundID;
        int cost = 0;
        std::string startingDialogue;
        std::optional<IconType> iconType;
        std::string iconReference;
        // Index 0 is answer 1, index 1 is answer 2; interactionResultArray uses the same
        // positions.
        std::array<std::string, 2> responseArray;
        // Default-constructed Fields hold null pointers here, so code that fills Fields by hand
        // must set both or expect getResult to return null for a valid answer.
        std::array<std::shared_ptr<NPCInteractionResult>, 2> interactionResultArray;
    };

    // Stores the fields as given, without checks, so the caller settles defaults beforehand as
    // createFromJSON does.
    explicit NPCData(Fields fields) : _fields(std::move(fields)) {}
    static std::shared_ptr<NPCData> createFromJSON(const std::string& npcID, const engine::Json& row);

    // This and the other getters returning a reference point into _fields, so the result must not
    // outlive the NPCData.
    const std::string& getNPCID() const { return _fields.npcID; }
    std::optional<NPCType> getNPCType() const { return _fields.npcType; }
    const std::string& getMoveType() const { return _fields.moveType; }
    const std::string& getStartLocationID() const { return _fields.startLocationID; }
    const std::string& getEndLocationID() const { return _fields.endLocationID; }
    // Check both start coordinates for a value before placing the NPC by cell.
    std::optional<int> getStartCol() const { return _fields.startCol; }
    std::optional<int> getStartRow() const { return _fields.startRow; }
    const std::string& getNPCVehicleName() const { return _fields.npcVehicleName; }
    const std::string& getNPCCamperName() const { return _fields.npcCamperName; }
    double getSpawnChance() const { return _fields.spawnChance; }
    const std::string& getCharacterID() const { return _fields.characterID; }
    const std::string& getCharacterPose() const { return _fields.charecterPose; }
    const std::string& getBackgroundID() const { return _fields.backgroundID; }
    std::optional<IconType> getIconType() const { return _fields.iconType; }
    const std::string& getIconReference() const { return _fields.iconReference; }
    const std::string& getStartingDialogue() const { return _fields.startingDialogue; }
    int getCost() const { return _fields.cost; }
    const std::string& getFailCostDialogue() const { return _fields.failCostDialogue; }
    /// The text of answer 1 or 2; "" for any other number.
    const std::string& getResponse(int answer) const;
    /// The outcome of answer 1 or 2; null for any other number.
    std::shared_ptr<NPCInteractionResult> getResult(int answer) const;

private:
    // Set once by the constructor; no method changes it afterwards, so one NPCData can be shared
    // between readers.
    Fields _fields;
};

} // namespace brazemire
