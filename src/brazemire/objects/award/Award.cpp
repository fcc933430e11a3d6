/*
 * Reads an award from its table row, gives it a winner and a year, and saves and restores the part
 * that changes. A save holds only ids, year and winner; texts, chances and rewards come from the
 * table again. An award for a place keeps two ids: parseAwardDetails changes the public one, while
 * the internal one still leads back to the table row.
 */
#include "brazemire/objects/award/Award.h"

#include "brazemire/data/GameTables.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/objects/chef/Chef.h"
#include "engine/Utf8.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/utils/StringUtils.h"

namespace brazemire {

namespace {

// The fallback for both chances: a row that gives none means the nomination or the win is certain.
constexpr double kCertain = 1;

std::vector<std::string> listOrEmpty(const engine::Json& value, bool quotedLines = false) {
    return RowReader::list(value, quotedLines).value_or(std::vector<std::string>{});
}

} // namespace

std::shared_ptr<Award> Award::createFromJSON(const std::string& awardID, const engine::Json& row) {
    auto award = std::make_shared<Award>();
    award->_awardID = awardID;
    // Both ids start equal and part only when an award is renamed or a save is loaded.
    award->_awardInternalID = awardID;
    award->_name = RowReader::text(row["name"]).value_or("");
    award->_trophyRoomDescription = RowReader::text(row["trophy_room_description"]).value_or("");
    award->_announcerDescriptions = listOrEmpty(row["announcer_description"], true);
    // Either case of "y" makes the award annual; a missing column reads as "n", and so does any
    // other text.
    award->_isAnnual = engine::utf8::upper(RowReader::text(row["annual"]).value_or("n")) == "Y";
    award->_chefIDToPick = RowReader::text(row["chef_picked"]).value_or("");
    award->_triggerLogic =
        EnumUtil::getEnumConstructorFromString<TriggerLogicType>(RowReader::text(row["trigger_logic"]));
    award->_triggerLogicValue = RowReader::integer(row["trigger_logic_value"]);
    award->_triggerChef = RowReader::text(row["trigger_chef"]).value_or("");
    award->_triggerFameLevel = RowReader::integer(row["trigger_fame_level"]);
    award->_nominationChance = RowReader::real(row["chance_nomination"], kCertain);
    award->_winChance = RowReader::real(row["chance_win"], kCertain);
    award->_contenderChefsIDs = listOrEmpty(row["contender_id"].isMissing() ? engine::Json("") : row["contender_id"]);
    award->_contenderRecipeIDs =
        listOrEmpty(row["contender_recipe"].isMissing() ? engine::Json("") : row["contender_recipe"]);
    award->_rewardCash = RowReader::integer(row["reward_cash"]);
    award->_rewardFame = RowReader::integer(row["reward_fame"]);
    return award;
}

// A null owner still sets the year but leaves the saved owner id as it was, which loadSaveData
// relies on.
void Award::awardToChef(std::shared_ptr<Chef> owner, int year) {
    _awardOwner = std::move(owner);
    _yearAwarded = year;
    if (_awardOwner) {
        _savedOwnerID = _awardOwner->get_chefID().chefIDString;
    }
}

// The internal id is left alone. Use it once per award: the placeholder is gone from the announcer
// lines afterwards, so a second place would change the id and name but not the lines.
void Award::parseAwardDetails(const std::string& placeholder, const std::string& geographyID) {
    const std::string place = gantrel::StringUtils::capitalizeFirstLetterOfWord(geographyID);
    _awardID = geographyID + kHeroSuffix;
    _name = place + " Hero";
    for (auto& line : _announcerDescriptions) {
        line = engine::utf8::replaceAll(line, placeholder, place);
    }
}

engine::Json Award::generateSaveData() const {
    engine::Json save = engine::Json::object();
    save.set("awardID", _awardID);
    save.set("awardInternalID", _awardInternalID);
    save.set("yearAwarded", _yearAwarded);
    // With no chef object the remembered id is written, so a winner that left the chefs table
    // survives loading and saving again.
    save.set("awardOwner", _awardOwner ? _awardOwner->get_chefID().chefIDString : _savedOwnerID);
    return save;
}

void Award::loadSaveData(const engine::Json& save, GameTables& tables) {
    const std::string ownerID = RowReader::text(save["awardOwner"]).value_or("");
    auto owner = ownerID.empty() ? nullptr : tables.fetchChefData(ChefID(ownerID));
    if (!owner) {
        gantrel::Debug::logWarning("The winner " + ownerID + " of a saved award is not in the chefs table");
    }
    awardToChef(std::move(owner), RowReader::integer(save["yearAwarded"]));
    // Set here as well, since awardToChef skips it when no owner was found.
    _savedOwnerID = ownerID;
    // An id missing from the save keeps the value the award already has.
    _awardID = RowReader::text(save["awardID"]).value_or(_awardID);
    _awardInternalID = RowReader::text(save["awardInternalID"]).value_or(_awardInternalID);
}

} // namespace brazemire
