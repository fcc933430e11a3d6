#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brazemire::bake::world {

/// Everything one row of a competition table holds: one round of a competition. Rounds after the first
/// repeat what identifies the competition (type, location, name, level, judges) and carry their own opponent,
/// dishes and themes; the fee, rewards and dialogue belong to the first round.
struct RoundPlan {
    std::string key;
    std::string type;
    std::string locationId;
    std::string country;
    std::string name;
    std::string description;
    int level = 1;
    int roundNumber = 1;
    std::vector<std::string> judges;
    std::vector<std::string> chefRestrictions;
    std::vector<std::string> compRestrictions;

    int cashCost = 0;
    int gemCost = 0;
    int cashReward = 0;
    int fameReward = 0;
    int gemReward = 0;
    int fameLoss = 0;
    std::vector<std::string> rewardPool;
    std::vector<std::string> otherRewards;

    std::string opponent;
    std::vector<std::string> opponentNames;
    int opponentPower = 0;
    std::vector<std::string> dishPool;

    std::string introCharacter;
    std::string introDialogue;
    std::string opponentIntro;
    std::string opponentVictory;
    std::string opponentDefeat;
    std::string outroCharacter;
    std::string outroDialogue;

    std::string kitchenArt;
    std::string iconType;
    std::string icon;

    std::vector<std::string> preselectedTags;
    std::vector<std::string> preselectedGeographies;
    std::vector<std::string> preselectedIngredients;
    std::vector<std::string> preselectedTypes;
    std::vector<std::string> tagPool;
    std::vector<std::string> geographyPool;
    std::vector<std::string> ingredientPool;
    std::vector<std::string> typePool;

    /// The row as the game reads it. Lists are written as one text joined by ", ".
    nlohmann::ordered_json toRow() const;
};

} // namespace brazemire::bake::world
