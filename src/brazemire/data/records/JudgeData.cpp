/*
 * Turns one row of the judges table into a JudgeData and answers questions about it.
 * createFromJSON is the way in: it passes the parsed scales, power ranges and preferences to the
 * constructor, then adds the backgrounds and reaction texts through the setters. The two word
 * tables give both the column names to read and the enum values under which the texts are stored.
 * The lookups at the end read what was stored then and report a missing entry with an empty
 * optional or null.
 */
#include "brazemire/data/records/JudgeData.h"

#include "brazemire/data/records/RowReader.h"
#include "brazemire/tools/JsonUtils.h"
#include "engine/Json.h"

#include <fmt/format.h>

namespace brazemire {

namespace {

constexpr std::string_view kPreferenceSeparator = ": ";

struct ReactionWord {
    const char* word;
    JudgeReactionType type;
};

struct TriggerWord {
    const char* word;
    JudgeReactionTriggerType trigger;
};

// Each word is the first half of a reaction column's name, so it must match the table's spelling;
// the enum value is the key the texts are stored under.
constexpr ReactionWord kReactionWords[] = {{"orgasmic", JudgeReactionType::ORGASMIC},
                                           {"good", JudgeReactionType::GOOD},
                                           {"cautious", JudgeReactionType::CAUTIOUS},
                                           {"disgust", JudgeReactionType::DISGUST}};

// The second half of the column names. The words differ from the enumerator names, as in
// "3_themes_hit" for THREE_THEMES_HIT, which is why they are spelled out here.
constexpr TriggerWord kTriggerWords[] = {{"3_themes_hit", JudgeReactionTriggerType::THREE_THEMES_HIT},
                                         {"pref_1_hit", JudgeReactionTriggerType::PREF_1_HIT},
                                         {"pref_2_hit", JudgeReactionTriggerType::PREF_2_HIT},
                                         {"pref_3_hit", JudgeReactionTriggerType::PREF_3_HIT},
                                         {"pref_4_hit", JudgeReactionTriggerType::PREF_4_HIT},
                                         {"1_2_themes_hit", JudgeReactionTriggerType::ONE_TWO_THEMES_HIT},
                                         {"default", JudgeReactionTriggerType::DEFAULT}};

// Turns an absent text into "", for fields that have no separate state for missing.
std::string textOf(const engine::Json& value) {
    return RowReader::text(value).value_or("");
}

} // namespace

// Leaves the backgrounds and the reaction map empty; until the setters run, getReactionString
// returns null for every pair.
JudgeData::JudgeData(JudgeID judgeID, std::string fullName, std::string description, std::optional<Gender> gender,
                     ScalingFactors scalingFactors, std::vector<JudgingThreshold> powerThreshold,
                     std::vector<JudgePreference> judgePreferences)
    : _judgeID(std::move(judgeID)), _fullName(std::move(fullName)), _description(std::move(description)),
      _gender(gender), _scalingFactors(scalingFactors), _powerThreshold(std::move(powerThreshold)),
      _judgePreferences(std::move(judgePreferences)) {}

std::shared_ptr<JudgeData> JudgeData::createFromJSON(const JudgeID& judgeID, const engine::Json& row) {
    auto judge = std::make_shared<JudgeData>(
        judgeID, textOf(row["name"]), textOf(row["description"]),
        EnumUtil::getEnumConstructorFromString<Gender>(RowReader::text(row["gender"])), getScalingFactor(row),
        createPowerThreshold(row), getJudgePreferences(judgeID, row));
    judge->setReactionBGs(textOf(row["orgasmic_bg"]), textOf(row["good_bg"]), textOf(row["cautious_bg"]),
                          textOf(row["disgust_bg"]));
    // Reads 4 x 7 = 28 columns, one for each pair, such as "good" and "pref_1_hit" giving
    // "good_pref_1_hit". A set is stored for each pair even when its texts come back empty.
    for (const auto& reaction : kReactionWords) {
        for (const auto& trigger : kTriggerWords) {
            const std::string key = std::string(reaction.word) + "_" + trigger.word;
            judge->setReactionStrings(reaction.type, trigger.trigger,
                                      convertStringToStringArray(RowReader::text(row[key])));
        }
    }
    return judge;
}

// Ranges are pushed in level order, so level n lands at index n - 1: l1_low and l1_high fill index
// 0, l6_low and l6_high index 5. getPowerThresholdAtCompetitionLevel depends on this order.
std::vector<JudgingThreshold> JudgeData::createPowerThreshold(const engine::Json& row) {
    std::vector<JudgingThreshold> thresholds;
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string low = fmt::format("l{}_low", level);
        const std::string high = fmt::format("l{}_high", level);
        thresholds.push_back({RowReader::integer(row[low]), RowReader::integer(row[high])});
    }
    return thresholds;
}

ScalingFactors JudgeData::getScalingFactor(const engine::Json& row) {
    return {RowReader::integer(row["scalePower"]), RowReader::integer(row["scaleTheme"]),
            RowReader::integer(row["scalePreference"])};
}

// Always returns kPreferenceCount entries, so position i holds column preference i + 1 whatever
// the cells contain.
std::vector<JudgePreference> JudgeData::getJudgePreferences(const JudgeID& judgeID, const engine::Json& row) {
    std::vector<JudgePreference> preferences;
    for (int index = 1; index <= kPreferenceCount; ++index) {
        const std::string text = textOf(row["preference" + std::to_string(index)]);
        const auto cut = text.find(kPreferenceSeparator);
        // A cell without the separator, an empty one included, still gets an entry, with no kind
        // and an empty value, so that later preferences keep their positions.
        if (cut == std::string::npos) {
            preferences.emplace_back(judgeID, std::nullopt, std::string());
            continue;
        }
        // The value ends at a second separator if there is one. For "TAG: spicy: hot", cut is 3,
        // the value starts at 5 and valueEnd is 10, so the length is 10 - 3 - 2 = 5 and the value
        // is "spicy".
        const auto valueEnd = text.find(kPreferenceSeparator, cut + kPreferenceSeparator.size());
        const std::string kind = text.substr(0, cut);
        const std::string value = text.substr(
            cut + kPreferenceSeparator.size(),
            valueEnd == std::string::npos ? std::string::npos : valueEnd - cut - kPreferenceSeparator.size());
        preferences.emplace_back(judgeID, EnumUtil::getEnumConstructorFromString<JudgePreferenceType>(kind), value);
    }
    return preferences;
}

std::optional<std::vector<std::string>> JudgeData::convertStringToStringArray(const std::optional<std::string>& text) {
    return JsonUtils::convertStringToStringArray(text, true);
}

void JudgeData::setReactionBGs(std::string orgasmic, std::string good, std::string cautious, std::string disgust) {
    _orgasmicBG = std::move(orgasmic);
    _goodBG = std::move(good);
    _cautiousBG = std::move(cautious);
    _disgustBG = std::move(disgust);
}

// Appends without replacing. A second set for the same reaction and trigger would stay hidden,
// because getReactionString stops at the first match.
void JudgeData::setReactionStrings(JudgeReactionType type, JudgeReactionTriggerType trigger,
                                   std::optional<std::vector<std::string>> texts) {
    _judgeReactionSetMap[type].emplace_back(type, trigger, std::move(texts));
}

// Levels count from 1. With the six ranges from createPowerThreshold, level 1 reads index 0 and
// level 6 index 5, while 0 and 7 give nullopt.
std::optional<JudgingThreshold> JudgeData::getPowerThresholdAtCompetitionLevel(int level) const {
    if (level < 1 || level > static_cast<int>(_powerThreshold.size())) {
        return std::nullopt;
    }
    return _powerThreshold[static_cast<std::size_t>(level - 1)];
}

// The pointer leads into this object's own map: it must not outlive the judge, and a later
// setReactionStrings for the same reaction can invalidate it by growing the vector.
const std::vector<std::string>* JudgeData::getReactionString(JudgeReactionType type,
                                                             JudgeReactionTriggerType trigger) const {
    const auto found = _judgeReactionSetMap.find(type);
    if (found == _judgeReactionSetMap.end()) {
        return nullptr;
    }
    for (const auto& set : found->second) {
        if (set.getJudgeReactionTriggerType() == trigger) {
            // A set stored without texts looks to the caller the same as a set that was never
            // stored.
            return set.getStringArray() ? &*set.getStringArray() : nullptr;
        }
    }
    return nullptr;
}

} // namespace brazemire
