#pragma once

#include "brazemire/data/ids/JudgeID.h"
#include "brazemire/enums/Gender.h"
#include "brazemire/enums/JudgeReactionTriggerType.h"
#include "brazemire/enums/JudgeReactionType.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Json;
}

namespace brazemire {

/// What kind of thing a judge loves in a dish.
enum class JudgePreferenceType { TAG, TYPE, INGREDIENT, GEOGRAPHY };

template <>
struct EnumNames<JudgePreferenceType> {
    static constexpr std::array<std::string_view, 4> names{"TAG", "TYPE", "INGREDIENT", "GEOGRAPHY"};
};

/// One of a judge's four loves; one without a kind is hit by no dish.
class JudgePreference {
public:
    JudgePreference(JudgeID judgeID, std::optional<JudgePreferenceType> type, std::string value)
        : _judgeID(std::move(judgeID)), _judgePreferenceType(type), _judgePreferenceValue(std::move(value)) {}

    const JudgeID& get_judgeID() const { return _judgeID; }
    std::optional<JudgePreferenceType> get_judgePreferenceType() const { return _judgePreferenceType; }
    const std::string& get_judgePreferenceValue() const { return _judgePreferenceValue; }

private:
    JudgeID _judgeID;
    std::optional<JudgePreferenceType> _judgePreferenceType;
    std::string _judgePreferenceValue;
};

/// How many points a judge gives at most for power, and per theme and preference hit.
struct ScalingFactors {
    int powerScaling = 0;
    int themeScaling = 0;
    int prefScaling = 0;
};

/// The power range of one competition level.
struct JudgingThreshold {
    int min = 0;
    int max = 0;
};

/// The alternative texts of one reaction to one kind of hit.
class JudgeReactionStringSet {
public:
    JudgeReactionStringSet(JudgeReactionType type, JudgeReactionTriggerType trigger,
                           std::optional<std::vector<std::string>> texts)
        : _judgeReactionType(type), _judgeReactionTriggerType(trigger), _stringArray(std::move(texts)) {}

    JudgeReactionType getJudgeReactionType() const { return _judgeReactionType; }
    JudgeReactionTriggerType getJudgeReactionTriggerType() const { return _judgeReactionTriggerType; }
    const std::optional<std::vector<std::string>>& getStringArray() const { return _stringArray; }

private:
    JudgeReactionType _judgeReactionType;
    JudgeReactionTriggerType _judgeReactionTriggerType;
    std::optional<std::vector<std::string>> _stringArray;
};

/// A judge of the kitchen arena: name, gender, loves, scales, power ranges by level, and reactions.
class JudgeData {
public:
    static constexpr int kLevelCount = 6;
    static constexpr int kPreferenceCount = 4;

    JudgeData(JudgeID judgeID, std::string fullName, std::string description, std::optional<Gender> gender,
              ScalingFactors scalingFactors, std::vector<JudgingThreshold> powerThreshold,
              std::vector<JudgePreference> judgePreferences);

    static std::shared_ptr<JudgeData> createFromJSON(const JudgeID& judgeID, const engine::Json& row);
    static std::vector<JudgingThreshold> createPowerThreshold(const engine::Json& row);
    static ScalingFactors getScalingFactor(const engine::Json& row);
    static std::vector<JudgePreference> getJudgePreferences(const JudgeID& judgeID, const engine::Json& row);
    /// Quoted alternatives cut at every ",\n", the quotes dropped.
    static std::optional<std::vector<std::string>> convertStringToStringArray(const std::optional<std::string>& text);

    void setReactionBGs(std::string orgasmic, std::string good, std::string cautious, std::string disgust);
    void setReactionStrings(JudgeReactionType type, JudgeReactionTriggerType trigger,
                            std::optional<std::vector<std::string>> texts);

    const JudgeID& get_judgeID() const { return _judgeID; }
    const std::string& get_fullName() const { return _fullName; }
    std::optional<Gender> getGender() const { return _gender; }
    const ScalingFactors& get_scalingFactors() const { return _scalingFactors; }
    const std::vector<JudgePreference>& get_judgePreferences() const { return _judgePreferences; }
    std::optional<JudgingThreshold> getPowerThresholdAtCompetitionLevel(int level) const;
    /// The texts of the first set of that reaction with that trigger, or null.
    const std::vector<std::string>* getReactionString(JudgeReactionType type, JudgeReactionTriggerType trigger) const;
    const std::string& getOrgasmicBG() const { return _orgasmicBG; }
    const std::string& getGoodBG() const { return _goodBG; }
    const std::string& getDisgustBG() const { return _disgustBG; }

private:
    JudgeID _judgeID;
    std::string _fullName;
    std::string _description;
    std::optional<Gender> _gender;
    ScalingFactors _scalingFactors;
    std::vector<JudgingThreshold> _powerThreshold;
    std::vector<JudgePreference> _judgePreferences;
    std::string _orgasmicBG;
    std::string _goodBG;
    std::string _cautiousBG;
    std::string _disgustBG;
    std::map<JudgeReactionType, std::vector<JudgeReactionStringSet>> _judgeReactionSetMap;
};

} // namespace brazemire
