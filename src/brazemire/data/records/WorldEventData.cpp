/*
 * Turns one world event row into a typed record and serves its answers and outcomes by number.
 * createFromJSON reads the plain columns through small helpers and builds four outcome objects,
 * two for each answer. Callers count answers and outcomes from 1, while the arrays behind them
 * count from 0, so both getters check the number before they index.
 */
#include "brazemire/data/records/WorldEventData.h"

#include "brazemire/data/records/RowReader.h"
#include "engine/Json.h"

namespace brazemire {

namespace {

std::string textOf(const engine::Json& value) {
    return RowReader::text(value).value_or("");
}

/// A bound that the row leaves empty sets no condition.
std::optional<int> boundOf(const engine::Json& value) {
    // This is decided before the conversion, because integer() gives a plain number and could not
    // express that there is no bound.
    if (value.isMissing() || !value.asNumber()) {
        return std::nullopt;
    }
    return RowReader::integer(value);
}

std::shared_ptr<WorldEventInteractionResult> outcomeOf(const engine::Json& row, const std::string& name) {
    // The column names are built from the prefix: "result1a" reads "result1a_result",
    // "result1a_resourcetype", "result1a_chance" and so on, so all four outcomes need the same set
    // of suffixes in the table.
    return std::make_shared<WorldEventInteractionResult>(
        textOf(row[name + "_result"]),
        EnumUtil::getEnumConstructorFromString<ResourceType>(RowReader::text(row[name + "_resourcetype"])),
        textOf(row[name + "_resource"]), RowReader::integer(row[name + "_quantity"]),
        RowReader::real(row[name + "_chance"]), textOf(row[name + "_newsfeed"]));
}

} // namespace

std::shared_ptr<WorldEventData> WorldEventData::createFromJSON(const std::string& worldEventID,
                                                               const engine::Json& row) {
    Fields fields;
    fields.worldEventID = worldEventID;
    fields.title = textOf(row["title"]);
    fields.triggerType =
        EnumUtil::getEnumConstructorFromString<WorldEventTriggerType>(RowReader::text(row["trigger_type"]));
    fields.triggerLocation = textOf(row["trigger_location"]);
    fields.triggerChef = textOf(row["trigger_chef"]);
    fields.chefLevelMin = boundOf(row["trigger_cheflevel_min"]);
    fields.chefLevelMax = boundOf(row["trigger_cheflevel_max"]);
    fields.fameLevelMin = boundOf(row["trigger_famelevel_min"]);
    fields.fameLevelMax = boundOf(row["trigger_famelevel_max"]);
    fields.chance = RowReader::real(row["chance"]);
    fields.scenarioString = textOf(row["popup_scenario"]);
    fields.characterID = textOf(row["npc_character"]);
    fields.characterPose = textOf(row["npc_character_pose"]);
    fields.iconType = EnumUtil::getEnumConstructorFromString<IconType>(RowReader::text(row["icon_type"]));
    fields.iconReference = textOf(row["icon_ref"]);
    fields.backgroundID = textOf(row["npc_background"]);
    fields.choiceStringArray = {textOf(row["choice1_response"]), textOf(row["choice2_response"])};
    // Index 0 holds outcome "a" and index 1 outcome "b". An object is made even when the columns
    // are blank, so an event built here never gives null for a valid answer and outcome.
    fields.choiceResultArray1 = {outcomeOf(row, "result1a"), outcomeOf(row, "result1b")};
    fields.choiceResultArray2 = {outcomeOf(row, "result2a"), outcomeOf(row, "result2b")};
    return std::make_shared<WorldEventData>(std::move(fields));
}

const std::string& WorldEventData::getChoiceString(int answer) const {
    // The getter returns a reference, so the fallback must outlive the call; a local string would
    // leave the caller with a dangling reference.
    static const std::string kNoChoice;
    return answer == 1 || answer == 2 ? _fields.choiceStringArray[static_cast<std::size_t>(answer - 1)] : kNoChoice;
}

std::shared_ptr<WorldEventInteractionResult> WorldEventData::getResult(int answer, int outcome) const {
    // Checked before the subtraction, because outcome 0 would wrap to a huge index into a
    // two-element array.
    if (outcome != 1 && outcome != 2) {
        return nullptr;
    }
    // For example, answer 2 with outcome 1 gives index 0 of the second array, which was read from
    // the "result2a" columns.
    const auto index = static_cast<std::size_t>(outcome - 1);
    switch (answer) {
    case 1:
        return _fields.choiceResultArray1[index];
    case 2:
        return _fields.choiceResultArray2[index];
    default:
        return nullptr;
    }
}

} // namespace brazemire
