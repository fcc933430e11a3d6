/*
 * Builds a fame level from its table row. The id is passed in separately rather than read from a
 * column, and a text column that yields no text becomes an empty string.
 */
#include "brazemire/data/data_holders/FameLevel.h"

#include "brazemire/data/records/RowReader.h"
#include "engine/Json.h"

namespace brazemire {

FameLevel FameLevel::createFromJSON(const std::string& levelID, const engine::Json& row) {
    FameLevel level;
    level._fameLevelID = levelID;
    level._fameColor = RowReader::text(row["fame_color"]).value_or("");
    level._fameGem = RowReader::text(row["fame_gem"]).value_or("");
    level._famePointsMin = RowReader::integer(row["fame_points_min"]);
    level._loginRewardMaxRarity = RowReader::text(row["login_reward_max_rarity"]).value_or("");
    return level;
}

} // namespace brazemire
