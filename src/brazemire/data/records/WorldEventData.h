#pragma once

#include "brazemire/enums/IconType.h"
#include "brazemire/enums/ResourceType.h"
#include "brazemire/enums/WorldEventTriggerType.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

/// One possible outcome of an answer to a world event: what it says, and what it gives or takes.
class WorldEventInteractionResult {
public:
    WorldEventInteractionResult(std::string response, std::optional<ResourceType> resourceType, std::string resourceID,
                                int quantity, double chance, std::string newsFeed)
        : _response(std::move(response)), _resourceType(resourceType), _resourceID(std::move(resourceID)),
          _quantity(quantity), _chance(chance), _newsFeed(std::move(newsFeed)) {}

    const std::string& getResponse() const { return _response; }
    std::optional<ResourceType> getResourceType() const { return _resourceType; }
    const std::string& getResourceID() const { return _resourceID; }
    int getQuantity() const { return _quantity; }
    /// For the first outcome of an answer, the chance that it is drawn rather than the second.
    double getChance() const { return _chance; }

private:
    std::string _response;
    std::optional<ResourceType> _resourceType;
    std::string _resourceID;
    int _quantity;
    double _chance;
    std::string _newsFeed;
};

/// An encounter that may fire on arrival at a location: its conditions, its scene and two answers of two
/// outcomes each.
class WorldEventData {
public:
    struct Fields {
        std::string worldEventID;
        std::string title;
        std::optional<WorldEventTriggerType> triggerType;
        std::string triggerLocation;
        std::string triggerChef;
        std::optional<int> chefLevelMin;
        std::optional<int> chefLevelMax;
        std::optional<int> fameLevelMin;
        std::optional<int> fameLevelMax;
        double chance = 0;
        std::string scenarioString;
        std::string characterID;
        std::string characterPose;
        std::optional<IconType> iconType;
        std::string iconReference;
        std::string backgroundID;
        std::array<std::string, 2> choiceStringArray;
        std::array<std::shared_ptr<WorldEventInteractionResult>, 2> choiceResultArray1;
        std::array<std::shared_ptr<WorldEventInteractionResult>, 2> choiceResultArray2;
    };

    explicit WorldEventData(Fields fields) : _fields(std::move(fields)) {}
    static std::shared_ptr<WorldEventData> createFromJSON(const std::string& worldEventID, const engine::Json& row);

    const std::string& getWorldEventID() const { return _fields.worldEventID; }
    const std::string& getTriggerChef() const { return _fields.triggerChef; }
    std::optional<int> getChefLevelMin() const { return _fields.chefLevelMin; }
    std::optional<int> getChefLevelMax() const { return _fields.chefLevelMax; }
    std::optional<int> getFameLevelMin() const { return _fields.fameLevelMin; }
    std::optional<int> getFameLevelMax() const { return _fields.fameLevelMax; }
    double getChance() const { return _fields.chance; }
    const std::string& getScenarioString() const { return _fields.scenarioString; }
    const std::string& getCharacterID() const { return _fields.characterID; }
    const std::string& getCharacterPose() const { return _fields.characterPose; }
    std::optional<IconType> getIconType() const { return _fields.iconType; }
    const std::string& getIconReference() const { return _fields.iconReference; }
    const std::string& getBackgroundID() const { return _fields.backgroundID; }
    /// The text of answer 1 or 2; "" for any other number.
    const std::string& getChoiceString(int answer) const;
    /// Outcome 1 ("a") or 2 ("b") of answer 1 or 2; null for any other number.
    std::shared_ptr<WorldEventInteractionResult> getResult(int answer, int outcome) const;

private:
    Fields _fields;
};

} // namespace brazemire
