#pragma once

#include "brazemire/enums/ChefTraitType.h"
#include "brazemire/enums/EnumUtil.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
class Random;
} // namespace brazemire::engine

namespace brazemire {

class Chef;

/// The special reward of a training offer, granted without a roll.
enum class SuccessRewardType { INCREASE_STAT, UNLOCK_TRAIT_2, UNLOCK_TRAIT_3, UNLOCK_RECIPE_SLOT, RESET_STATS };

template <>
struct EnumNames<SuccessRewardType> {
    static constexpr std::array<std::string_view, 5> names{"INCREASE_STAT", "UNLOCK_TRAIT_2", "UNLOCK_TRAIT_3",
                                                           "UNLOCK_RECIPE_SLOT", "RESET_STATS"};
};

/// A training's chance of success: a percentage, scaled by one of the chef's stats when the formula names one
/// ("10%*skill").
class TrainingSuccessFormula {
public:
    explicit TrainingSuccessFormula(const std::string& formula);

    std::optional<ChefTraitType> getTraitType() const { return _traitType; }
    /// None for a formula without "%"; such a training never succeeds by chance.
    std::optional<double> getChanceValue() const { return _chanceValue; }

private:
    std::optional<ChefTraitType> _traitType;
    std::optional<double> _chanceValue;
};

/// One training offer of the home base: who may take it, its price, its chance, and what it gives.
class TrainingData {
public:
    struct Fields {
        std::string trainingID;
        std::string trainingArt;
        std::string title;
        std::string effectString;
        std::optional<std::vector<std::string>> chefRestriction;
        int chefLevelMin = 0;
        int chefLevelMax = 0;
        int fameMin = 0;
        int fameMax = 0;
        int cashCost = 0;
        int gemCost = 0;
        std::optional<TrainingSuccessFormula> successChanceFormula;
        int successSkill = 0;
        int successCreativity = 0;
        int successTenacity = 0;
        std::optional<SuccessRewardType> successRewardType;
        std::optional<std::vector<std::string>> successMessageArray;
        int failSkill = 0;
        int failCreativity = 0;
        int failTenacity = 0;
        std::optional<std::vector<std::string>> failMessageArray;
    };

    explicit TrainingData(Fields fields) : _fields(std::move(fields)) {}
    static std::shared_ptr<TrainingData> createFromJSON(const std::string& trainingID, const engine::Json& row);
    static std::optional<SuccessRewardType> convertToSuccessRewardType(const std::optional<std::string>& text);

    const std::string& getTrainingID() const { return _fields.trainingID; }
    const std::string& getTrainingArt() const { return _fields.trainingArt; }
    const std::string& getTitle() const { return _fields.title; }
    const std::string& getEffectsString() const { return _fields.effectString; }
    const std::optional<std::vector<std::string>>& getChefRestriction() const { return _fields.chefRestriction; }
    int getChefLevelMin() const { return _fields.chefLevelMin; }
    int getChefLevelMax() const { return _fields.chefLevelMax; }
    int getFameMin() const { return _fields.fameMin; }
    int getFameMax() const { return _fields.fameMax; }
    int getCashCost() const { return _fields.cashCost; }
    int getGemCost() const { return _fields.gemCost; }
    int getSuccessSkill() const { return _fields.successSkill; }
    int getSuccessCreativity() const { return _fields.successCreativity; }
    int getSuccessTenacity() const { return _fields.successTenacity; }
    std::optional<SuccessRewardType> getSuccessRewardType() const { return _fields.successRewardType; }
    int getFailSkill() const { return _fields.failSkill; }
    int getFailCreativity() const { return _fields.failCreativity; }
    int getFailTenacity() const { return _fields.failTenacity; }

    /// One success line; an empty line is a single blank. None without lines.
    std::optional<std::string> getRandomSuccessMessage(engine::Random& random) const;
    std::optional<std::string> getRandomFailMessage(engine::Random& random) const;
    /// The chance as a fraction, which may pass 1 for a scaled formula; 0 without a usable formula.
    double calculateSuccessChance(const Chef& chef) const;

private:
    static std::optional<std::string> randomLine(const std::optional<std::vector<std::string>>& lines,
                                                 engine::Random& random);

    Fields _fields;
};

} // namespace brazemire
