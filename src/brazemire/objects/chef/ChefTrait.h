#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

/// A personality feature of a chef with the numbers and triggers its rules read; what it does is decided by
/// the code that asks for it by id. Each chef holds trait objects of its own.
class ChefTrait {
public:
    ChefTrait(std::string traitID, const engine::Json& row);
    virtual ~ChefTrait() = default;

    /// A trait of that id from its row of the traits table.
    static std::shared_ptr<ChefTrait> createFromJSON(const std::string& traitID, const engine::Json& row);
    /// "10%" gives 0.1 and "12.5%" 0.13: the fraction rounded to two decimals; no number gives 0.
    static double parsePercentageString(const engine::Json& value);

    const std::string& getTraitID() const { return _traitID; }
    const std::string& getTraitName() const { return _traitName; }
    const std::string& getCategory() const { return _category; }
    const std::string& getDescription() const { return _description; }
    const std::string& getTooltipDescription() const { return _tooltipDescription; }
    double getPowerIncrease() const { return _powerIncrease; }
    double getAdjustedPowerIncrease() const { return _adjustedPowerIncrease; }
    double getChanceIncrease() const { return _chanceIncrease; }
    const std::optional<std::vector<std::string>>& getTagTriggers() const { return _tagTriggers; }
    const std::optional<std::vector<std::string>>& getIngredientTriggers() const { return _ingredientTriggers; }
    bool getIsUnlocked() const { return _isUnlocked; }

    void setUnlockStatus(bool unlocked) { _isUnlocked = unlocked; }
    void setPowerIncrease(double increase) { _powerIncrease = increase; }
    void setAdjustedPowerIncrease(double increase) { _adjustedPowerIncrease = increase; }

    /// The id a chef's trait is matched by: the template id for a geography trait, else the trait's own.
    virtual const std::string& getMatchID() const { return _traitID; }

private:
    std::string _traitID;
    std::string _traitName;
    std::string _category;
    std::string _description;
    std::string _tooltipDescription;
    double _powerIncrease = 0;
    double _adjustedPowerIncrease = 0;
    double _chanceIncrease = 0;
    std::optional<std::vector<std::string>> _tagTriggers;
    std::optional<std::vector<std::string>> _ingredientTriggers;
    std::vector<std::string> _geographyTriggers;
    std::vector<std::string> _attributeTriggers;
    bool _isUnlocked = false;
};

} // namespace brazemire
