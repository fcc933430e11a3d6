/*
 * Turns a training row into TrainingData, parses its success formula and works out a chef's chance
 * of success. A formula is a percentage, optionally multiplied by one of the chef's stats, and is
 * split once when the row is read. The chance is computed later from the chef's current points, so
 * the same training gives different chefs different odds. Messages for success and failure are
 * drawn at random from the row's lists.
 */
#include "brazemire/data/records/TrainingData.h"

#include "brazemire/data/records/RowReader.h"
#include "brazemire/objects/chef/Chef.h"
#include "engine/Json.h"
#include "engine/Numbers.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "gantrel/debug/Debug.h"

#include <cctype>

namespace brazemire {

namespace {

struct FixedRewardText {
    const char* text;
    SuccessRewardType reward;
};

// Rewards that tables may write as a sentence instead of an enum name. The comparison is exact, so
// a change of case or spacing on either side stops the match.
constexpr FixedRewardText kFixedRewardTexts[] = {
    {"Unlocks Trait 2", SuccessRewardType::UNLOCK_TRAIT_2},
    {"Unlocks Trait 3", SuccessRewardType::UNLOCK_TRAIT_3},
    {"Unlocks Recipe Slot", SuccessRewardType::UNLOCK_RECIPE_SLOT},
    {"Reset Back to Level 1 and Original Attributes", SuccessRewardType::RESET_STATS},
};

/// The decimal number at the start of the text, after any blanks; none when it does not start with one.
std::optional<double> leadingNumber(const std::string& text) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t') {
        ++start;
    }
    // The whole remaining text is tried first, so forms the scan below would cut short are still
    // read if the JSON value accepts them.
    const auto value = engine::Json(std::string(start)).asNumber();
    if (value) {
        return value;
    }
    // A number followed by words ("80 percent") still reads up to where the digits stop.
    std::size_t length = 0;
    // A minus counts only as the first character, so "5-10" stops after the 5. The cast is needed
    // because isdigit is undefined for negative char values.
    while (start[length] != '\0' && (std::isdigit(static_cast<unsigned char>(start[length])) != 0 ||
                                     start[length] == '.' || (length == 0 && start[length] == '-'))) {
        ++length;
    }
    return length == 0 ? std::nullopt : engine::Json(std::string(start, length)).asNumber();
}

std::string textOf(const engine::Json& value) {
    return RowReader::text(value).value_or("");
}

// Reads the chef's current points, so the result changes as the chef does. The 0 after the switch
// covers a value outside the three stats and would bring the chance to 0.
int statMainPoint(const Chef& chef, ChefTraitType type) {
    switch (type) {
    case ChefTraitType::SKILL:
        return chef.getCurrentSkill().mainPoint;
    case ChefTraitType::CREATIVITY:
        return chef.getCurrentCreativity().mainPoint;
    case ChefTraitType::TENACITY:
        return chef.getCurrentTenacity().mainPoint;
    }
    return 0;
}

// Only the first byte keeps its case, so "SKILL" is logged as "Skill". The check for an empty name
// matters because substr(1) on one would throw.
std::string statName(ChefTraitType type) {
    const std::string name = EnumUtil::toString(type);
    return name.empty() ? name : name.substr(0, 1) + engine::utf8::lower(name.substr(1));
}

} // namespace

// "0.5%*skill" splits at the star into the stat "skill" and the rest "0.5%", which gives a chance
// value of 0.5. The percent sign is required and must stand before the star; without it there is
// no chance value and the training's chance comes out as 0.
TrainingSuccessFormula::TrainingSuccessFormula(const std::string& formula) {
    std::string rest = formula;
    if (const auto star = rest.find('*'); star != std::string::npos) {
        // A second star ends the stat name, and whatever follows it is ignored.
        const auto nextStar = rest.find('*', star + 1);
        const std::string stat =
            rest.substr(star + 1, nextStar == std::string::npos ? std::string::npos : nextStar - star - 1);
        // A name the lookup does not know leaves the stat unset, and the percentage then counts by
        // itself.
        _traitType = EnumUtil::getEnumConstructorFromString<ChefTraitType>(engine::utf8::lower(stat));
        rest = rest.substr(0, star);
    }
    if (const auto percent = rest.find('%'); percent != std::string::npos) {
        _chanceValue = leadingNumber(rest.substr(0, percent));
    }
}

std::shared_ptr<TrainingData> TrainingData::createFromJSON(const std::string& trainingID, const engine::Json& row) {
    Fields fields;
    fields.trainingID = trainingID;
    fields.trainingArt = textOf(row["training_art"]);
    fields.title = textOf(row["title"]);
    fields.effectString = textOf(row["effect"]);
    fields.chefRestriction = RowReader::list(row["chef_restriction"]);
    fields.chefLevelMin = RowReader::integer(row["chef_level_min"]);
    fields.chefLevelMax = RowReader::integer(row["chef_level_max"]);
    fields.fameMin = RowReader::integer(row["fame_min"]);
    fields.fameMax = RowReader::integer(row["fame_max"]);
    fields.cashCost = RowReader::integer(row["cash_cost"]);
    fields.gemCost = RowReader::integer(row["gem_cost"]);
    // The formula stays unset when the row has no text for it, which calculateSuccessChance treats
    // as a chance of 0.
    if (const auto formula = RowReader::text(row["success_chance"])) {
        fields.successChanceFormula.emplace(*formula);
    }
    fields.successSkill = RowReader::integer(row["success_skill"]);
    fields.successCreativity = RowReader::integer(row["success_creativity"]);
    fields.successTenacity = RowReader::integer(row["success_tenacity"]);
    fields.successRewardType = convertToSuccessRewardType(RowReader::text(row["success_others"]));
    fields.successMessageArray = RowReader::list(row["success_message"], true);
    fields.failSkill = RowReader::integer(row["fail_skill"]);
    fields.failCreativity = RowReader::integer(row["fail_creativity"]);
    fields.failTenacity = RowReader::integer(row["fail_tenacity"]);
    fields.failMessageArray = RowReader::list(row["fail_message"], true);
    return std::make_shared<TrainingData>(std::move(fields));
}

// Tries the enum name first and the fixed sentences second. Missing text and text that matches
// neither both give no reward type, so a caller cannot tell them apart.
std::optional<SuccessRewardType> TrainingData::convertToSuccessRewardType(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    if (const auto byName = EnumUtil::getEnumConstructorFromString<SuccessRewardType>(*text)) {
        return byName;
    }
    for (const auto& fixed : kFixedRewardTexts) {
        if (*text == fixed.text) {
            return fixed.reward;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TrainingData::getRandomSuccessMessage(engine::Random& random) const {
    return randomLine(_fields.successMessageArray, random);
}

std::optional<std::string> TrainingData::getRandomFailMessage(engine::Random& random) const {
    return randomLine(_fields.failMessageArray, random);
}

// No list and an empty list both give no message, while a chosen line that is empty becomes a
// single blank, so a message that is returned always has at least one character.
std::optional<std::string> TrainingData::randomLine(const std::optional<std::vector<std::string>>& lines,
                                                    engine::Random& random) {
    if (!lines || lines->empty()) {
        return std::nullopt;
    }
    const std::string& line = (*lines)[static_cast<std::size_t>(random.below(static_cast<int>(lines->size())))];
    return line.empty() ? std::string(" ") : line;
}

// Gives a fraction, not a percentage: 0.5 with a stat at 60 points makes 30, returned as 0.3. The
// result is not capped, so 2 with 60 points returns 1.2.
double TrainingData::calculateSuccessChance(const Chef& chef) const {
    if (!_fields.successChanceFormula || !_fields.successChanceFormula->getChanceValue()) {
        return 0;
    }
    double chance = *_fields.successChanceFormula->getChanceValue();
    // Without a stat the percentage is used as it stands, so "80%" returns 0.8 for every chef.
    if (const auto stat = _fields.successChanceFormula->getTraitType()) {
        const int mainPoint = statMainPoint(chef, *stat);
        gantrel::Debug::log("Chance value * " + statName(*stat) + " = " + engine::formatReal(chance) + " * " +
                            std::to_string(mainPoint));
        chance *= mainPoint;
    } else {
        gantrel::Debug::log("Chance value is " + engine::formatReal(chance) + "%");
    }
    return chance / 100;
}

} // namespace brazemire
