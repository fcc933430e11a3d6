/*
 * Groups the tips of the chosen table by location and picks among them at random, preferring tips
 * the player has not heard. The packaged copy is either read from the table files or handed in
 * ready, and both constructors end in the same loading step. A random pick goes from the asked
 * location to the global tips, and gives null when neither has anything to offer.
 */
#include "brazemire/data/records/TipsRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/PackagedTable.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "engine/Json.h"
#include "engine/Random.h"

#include <algorithm>

namespace brazemire {

// Missing texts become empty rather than rejecting the row, so every row yields a tip. One without
// a location is filed under the empty text, not under "global".
std::shared_ptr<Tip> Tip::createFromJSON(const std::string& tipID, const engine::Json& row) {
    return std::make_shared<Tip>(
        tipID, RowReader::text(row["location"]).value_or(""), RowReader::text(row["tip_type"]).value_or(""),
        RowReader::text(row["tip_icon"]).value_or(""),
        EnumUtil::getEnumConstructorFromString<IconType>(RowReader::text(row["tip_icon_type"])),
        RowReader::text(row["tip"]).value_or(""));
}

TipsRecords::TipsRecords(const TableFiles& files, const engine::Json& offered)
    : TipsRecords(PackagedTable{OfflineDatabaseReaderWriter::getData(kTableName, files)}, offered) {}

TipsRecords::TipsRecords(const PackagedTable& packaged, const engine::Json& offered) {
    populateTipsMap(packaged, offered);
}

void TipsRecords::populateTipsMap(const PackagedTable& packaged, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(packaged.copy, offered);
    for (const auto& [tipID, row] : table["data"].members()) {
        auto tip = Tip::createFromJSON(tipID, row);
        // The location is read while the tip still holds its object, because the move takes effect
        // only inside push_back. A list is created only to receive a tip, so no location in the
        // map has an empty list.
        _tipsMap[tip->getLocation()].push_back(std::move(tip));
    }
}

// The map is keyed by location, so finding an id means walking every list until it matches.
std::shared_ptr<Tip> TipsRecords::getTipByID(const std::string& tipID) const {
    for (const auto& [location, tips] : _tipsMap) {
        for (const auto& tip : tips) {
            if (tip->getTipID() == tipID) {
                return tip;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<Tip> TipsRecords::fetchRandomTip(const std::string& locationID,
                                                 const std::vector<std::string>& heardTipIDs,
                                                 engine::Random& random) const {
    auto found = _tipsMap.find(locationID);
    // Global tips stand in only for a location with no tips of its own; they are not mixed into a
    // location's list.
    if (found == _tipsMap.end()) {
        found = _tipsMap.find(kGlobalLocation);
    }
    if (found == _tipsMap.end()) {
        return nullptr;
    }
    // With tips a, b and c here and a and c heard, only b is left to pick. With all three heard,
    // the pick falls to the global tips, heard or not, and is null if there are none.
    const TipList unheard = removeTipsToExclude(found->second, heardTipIDs);
    if (!unheard.empty()) {
        return pickOne(unheard, random);
    }
    // Every tip here was heard: the tavern still says something, repeating itself if it must.
    return fetchRandomGlobalTip(random);
}

std::shared_ptr<Tip> TipsRecords::fetchRandomGlobalTip(engine::Random& random) const {
    const auto found = _tipsMap.find(kGlobalLocation);
    return found == _tipsMap.end() ? nullptr : pickOne(found->second, random);
}

TipsRecords::TipList TipsRecords::removeTipsToExclude(const TipList& tips, const std::vector<std::string>& tipIDs) {
    TipList kept;
    for (const auto& tip : tips) {
        if (std::find(tipIDs.begin(), tipIDs.end(), tip->getTipID()) == tipIDs.end()) {
            kept.push_back(tip);
        }
    }
    return kept;
}

// The index relies on below(n) giving a value from 0 to n - 1, and the check for an empty list
// keeps it from being asked for a number below 0.
std::shared_ptr<Tip> TipsRecords::pickOne(const TipList& tips, engine::Random& random) {
    if (tips.empty()) {
        return nullptr;
    }
    return tips[static_cast<std::size_t>(random.below(static_cast<int>(tips.size())))];
}

} // namespace brazemire
