/*
 * Reads the chosen black-market table once, turns each row into an offer and groups the offers by
 * trader. Lookups then filter one trader's group by day and hand out the stored objects
 * themselves, not copies.
 */
#include "brazemire/data/records/BlackMarketRecords.h"

#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RowReader.h"
#include "brazemire/data/records/TableVersion.h"
#include "gantrel/debug/Debug.h"

namespace brazemire {

// Text columns without text become empty strings, so a row is never rejected here.
std::shared_ptr<BlackMarketItem> BlackMarketItem::createFromJSON(const engine::Json& row) {
    Fields fields;
    fields.npcId = RowReader::text(row["npc_id"]).value_or("");
    fields.dayNumber = RowReader::integer(row["day"]);
    fields.title = RowReader::text(row["title"]).value_or("");
    fields.ingredientId = RowReader::text(row["ingredient"]).value_or("");
    fields.gsShortcode = RowReader::text(row["gs_shortcode"]).value_or("");
    fields.quantity = RowReader::integer(row["quantity_sold"]);
    fields.cashCost = RowReader::integer(row["cost_cash"]);
    fields.gemCost = RowReader::integer(row["cost_gems"]);
    return std::make_shared<BlackMarketItem>(std::move(fields));
}

BlackMarketRecords::BlackMarketRecords(const TableFiles& files, const engine::Json& offered) {
    const engine::Json table = TableVersion::choose(OfflineDatabaseReaderWriter::getData(kTableName, files), offered);
    for (const auto& row : table["data"].elements()) {
        // The trader's id comes from the item, so rows without one gather under the empty id.
        // Appending keeps each trader's offers in table order.
        auto item = BlackMarketItem::createFromJSON(row);
        _marketMap[item->getNpcId()].push_back(std::move(item));
    }
}

std::vector<std::shared_ptr<BlackMarketItem>> BlackMarketRecords::getBlackMarketItems(const std::string& npcID,
                                                                                      int day) const {
    gantrel::Debug::log("Getting the black market for " + npcID);
    std::vector<std::shared_ptr<BlackMarketItem>> found;
    // Uses find rather than the index operator, which would add an empty entry for an unknown
    // trader and is not available on a const map.
    const auto trader = _marketMap.find(npcID);
    if (trader == _marketMap.end()) {
        return found;
    }
    for (const auto& item : trader->second) {
        // Several offers may share a day, so the search runs through the whole group instead of
        // stopping at the first match.
        if (item->getDayNumber() == day) {
            found.push_back(item);
        }
    }
    return found;
}

// Sums the sizes of all groups: traders with 3 and 4 offers give 7.
std::size_t BlackMarketRecords::getOfferCount() const {
    std::size_t count = 0;
    for (const auto& [npcID, items] : _marketMap) {
        count += items.size();
    }
    return count;
}

} // namespace brazemire
