/*
 * Converts one NPC row into the Fields of an NPCData and serves the two possible answers by
 * number. Small helpers settle how absent cells are stored: texts become "", start cells become
 * nullopt. Answers are numbered from 1 for callers but stored from index 0, and the accessors at
 * the end do that shift.
 */
#include "brazemire/data/records/NPCData.h"

#include "brazemire/data/records/RowReader.h"
#include "engine/Json.h"

namespace brazemire {

namespace {

std::string textOf(const engine::Json& value) {
    return RowReader::text(value).value_or("");
}

// Keeps a missing start cell apart from a real coordinate, which a plain integer could not do.
std::optional<int> cellOf(const engine::Json& value) {
    if (value.isMissing() || !value.asNumber()) {
        return std::nullopt;
    }
    return RowReader::integer(value);
}

// The prefix selects the column group: "result1" reads result1_resourcetype, result1_resource and
// so on. An object is returned even if the cells are absent, so getResult on an NPC read from a
// row gives null only for an invalid answer number.
std::shared_ptr<NPCInteractionResult> outcomeOf(const engine::Json& row, const std::string& prefix) {
    return std::make_shared<NPCInteractionResult>(
        EnumUtil::getEnumConstructorFromString<ResourceType>(RowReader::text(row[prefix + "_resourcetype"])),
        textOf(row[prefix + "_resource"]), RowReader::integer(row[prefix + "_quantity"]),
        textOf(row[prefix + "_dialogue"]), textOf(row[prefix + "_newsfeed"]));
}

} // namespace

std::shared_ptr<NPCData> NPCData::createFromJSON(const std::string& npcID, const engine::Json& row) {
    Fields fields;
    fields.npcID = npcID;
    fields.moveType = textOf(row["move_type"]);
    fields.startLocationID = textOf(row["start_loc"]);
    fields.endLocationID = textOf(row["end_loc"]);
    // x is the column and y the row; swapping them would mirror the start position on the map.
    fields.startCol = cellOf(row["start_x"]);
    fields.startRow = cellOf(row["start_y"]);
    fields.npcType = EnumUtil::getEnumConstructorFromString<NPCType>(RowReader::text(row["npc_type"]));
    fields.npcVehicleName = textOf(row["npc_vehicle"]);
    fields.npcCamperName = textOf(row["npc_camper"]);
    fields.failCostDialogue = textOf(row["fail_cost_result_dialogue"]);
    fields.spawnChance = RowReader::real(row["chance"]);
    fields.characterID = textOf(row["npc_character"]);
    fields.charecterPose = textOf(row["npc_character_pose"]);
    fields.backgroundID = textOf(row["npc_background"]);
    fields.cost = RowReader::integer(row["cost"]);
    fields.startingDialogue = textOf(row["dialogue"]);
    fields.iconType = EnumUtil::getEnumConstructorFromString<IconType>(RowReader::text(row["icon_type"]));
    fields.iconReference = textOf(row["icon_ref"]);
    // Responses and outcomes share an index: slot 0 belongs to answer 1 and slot 1 to answer 2.
    // Both lists must keep the same order.
    fields.responseArray = {textOf(row["choice1_response"]), textOf(row["choice2_response"])};
    fields.interactionResultArray = {outcomeOf(row, "result1"), outcomeOf(row, "result2")};
    return std::make_shared<NPCData>(std::move(fields));
}

const std::string& NPCData::getResponse(int answer) const {
    // Static because the method returns a reference, which has to stay valid after the call.
    static const std::string kNoResponse;
    return answer == 1 || answer == 2 ? _fields.responseArray[static_cast<std::size_t>(answer - 1)] : kNoResponse;
}

// Answer 2 reads index 1. The result is shared with the NPC, not copied.
std::shared_ptr<NPCInteractionResult> NPCData::getResult(int answer) const {
    return answer == 1 || answer == 2 ? _fields.interactionResultArray[static_cast<std::size_t>(answer - 1)] : nullptr;
}

} // namespace brazemire
