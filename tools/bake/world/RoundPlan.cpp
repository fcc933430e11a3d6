/*
 * Turns one planned round into a flat JSON row for a competition table. The row is built top to
 * bottom in an ordered object, so the order of the assignments is the order of the columns in the
 * output. Numbers and identifying texts are written even when zero or empty, while pools and
 * optional texts go through two helpers that leave an empty value's column out altogether.
 */
#include "world/RoundPlan.h"

namespace brazemire::bake::world {

namespace {

// The separator goes in front of an item once there is text before it, so "a" and "b" give "a, b"
// and a single item stays bare. Nothing is escaped: items must not contain the separator
// themselves.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) {
            text += ", ";
        }
        text += item;
    }
    return text;
}

void putList(nlohmann::ordered_json& row, const char* key, const std::vector<std::string>& items) {
    if (!items.empty()) {
        row[key] = joined(items);
    }
}

void putText(nlohmann::ordered_json& row, const char* key, const std::string& text) {
    if (!text.empty()) {
        row[key] = text;
    }
}

} // namespace

nlohmann::ordered_json RoundPlan::toRow() const {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row["competitionType"] = type;
    row["country"] = country;
    row["location_id"] = locationId;
    row["competitionName"] = name;
    row["description"] = description;
    row["competitionLevel"] = level;
    // The number of this row's own round, not how many rounds the competition has.
    row["rounds"] = roundNumber;
    putList(row, "judgeIDPool", judges);
    putList(row, "chefRestrictions", chefRestrictions);
    putList(row, "compRestrictions", compRestrictions);
    if (roundNumber == 1) {
        row["cashCost"] = cashCost;
        row["gemCost"] = gemCost;
        row["cashReward"] = cashReward;
        row["fameReward"] = fameReward;
        row["gemReward"] = gemReward;
        putList(row, "ingredientsRewardPool", rewardPool);
        putList(row, "otherReward", otherRewards);
    }
    // Stands outside the first-round block, unlike the costs and rewards, so later rounds carry
    // their loss too.
    row["fameLoss"] = fameLoss;
    row["opponentRef"] = opponent;
    putList(row, "opponentNamePool", opponentNames);
    row["opponentPower"] = opponentPower;
    putList(row, "dishPool", dishPool);
    if (roundNumber == 1) {
        putText(row, "introCharacter", introCharacter);
        putText(row, "introDialogue", introDialogue);
        putText(row, "opponentIntroDialogue", opponentIntro);
        putText(row, "opponentPostResultVictory", opponentVictory);
        putText(row, "opponentPostResultDefeat", opponentDefeat);
        putText(row, "outroCharacterVictory", outroCharacter);
        putText(row, "outroDialogueVictory", outroDialogue);
    }
    putText(row, "kitchenArt", kitchenArt);
    putText(row, "competitionIcon_type", iconType);
    putText(row, "competitionIcon", icon);
    putList(row, "preselectedThemes_tag", preselectedTags);
    putList(row, "preselectedThemes_geography", preselectedGeographies);
    putList(row, "preselectedThemes_ingredients", preselectedIngredients);
    putList(row, "preselectedThemes_type", preselectedTypes);
    putList(row, "themePool_tag", tagPool);
    putList(row, "themePool_geography", geographyPool);
    putList(row, "themePool_ingredient", ingredientPool);
    putList(row, "themePool_type", typePool);
    return row;
}

} // namespace brazemire::bake::world
