/*
 * Draws each rarity of a market from the zone's list of the same name, then appends the place's
 * own goods. The draws are keyed by place id and rarity and no state is kept between calls. That
 * matters because Kitchen and LocationTableBuilder each build their own market for a place through
 * forPlace().
 */
#include "world/Market.h"

#include "world/StableHash.h"

#include <algorithm>

namespace brazemire::bake::world {

namespace {

constexpr std::size_t kTownStaples = 3;
constexpr std::size_t kCityStaples = 4;
constexpr std::size_t kCityCommons = 6;
constexpr std::size_t kCityUncommons = 3;
// A town's first uncommon goods appear from this level, its first rare one from the next.
constexpr int kTownUncommonLevel = 2;
constexpr int kTownRareLevel = 3;
constexpr int kTownSecondRareLevel = 5;

std::vector<std::string> listOf(const nlohmann::ordered_json& zone, const char* key) {
    std::vector<std::string> result;
    if (zone.contains(key) && zone[key].is_array()) {
        for (const auto& item : zone[key]) {
            result.push_back(item.get<std::string>());
        }
    }
    return result;
}

Market drawnFromZone(const Place& place, const nlohmann::ordered_json& zone) {
    Market market;
    const std::string& seed = place.id;
    std::size_t level = static_cast<std::size_t>(place.level);
    if (place.isCity) {
        market.staple = StableHash::pick(listOf(zone, "staple"), kCityStaples, seed + "/staple");
        market.common = StableHash::pick(listOf(zone, "common"), kCityCommons, seed + "/common");
        market.uncommon = StableHash::pick(listOf(zone, "uncommon"), kCityUncommons, seed + "/uncommon");
        // A city sells no rare goods at level 1, one at levels 2 and 3, and two from level 4.
        market.rare = StableHash::pick(listOf(zone, "rare"), level >= 4 ? 2 : (level >= 2 ? 1 : 0), seed + "/rare");
        return market;
    }
    market.staple = StableHash::pick(listOf(zone, "staple"), kTownStaples, seed + "/staple");
    // Integer division makes the count grow in steps: 3 commons at level 1, 4 at levels 2 and 3, 5
    // at level 4.
    market.common = StableHash::pick(listOf(zone, "common"), 3 + level / 2, seed + "/common");
    if (place.level >= kTownUncommonLevel) {
        // One uncommon at level 2, two at levels 3 to 5, three at level 6.
        market.uncommon = StableHash::pick(listOf(zone, "uncommon"), 1 + level / 3, seed + "/uncommon");
    }
    if (place.level >= kTownRareLevel) {
        market.rare =
            StableHash::pick(listOf(zone, "rare"), place.level >= kTownSecondRareLevel ? 2 : 1, seed + "/rare");
    }
    return market;
}

// Goods already drawn are not added twice. The additions come on top of the drawn count, so a list
// can be longer than the constants above suggest.
void addOwnGoods(std::vector<std::string>& list, const Place& place, const std::string& rarity) {
    auto it = place.ownGoods.find(rarity);
    if (it == place.ownGoods.end()) {
        return;
    }
    for (const std::string& id : it->second) {
        if (std::find(list.begin(), list.end(), id) == list.end()) {
            list.push_back(id);
        }
    }
}

} // namespace

Market Market::forPlace(const Place& place, const nlohmann::ordered_json& zone) {
    Market market = drawnFromZone(place, zone);
    // Own goods are added after the draw so that they can never be left out by it. Only these four
    // rarity keys are read.
    addOwnGoods(market.staple, place, "staple");
    addOwnGoods(market.common, place, "common");
    addOwnGoods(market.uncommon, place, "uncommon");
    addOwnGoods(market.rare, place, "rare");
    return market;
}

} // namespace brazemire::bake::world
