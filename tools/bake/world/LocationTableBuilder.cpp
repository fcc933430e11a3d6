/*
 * Turns the catalogued places into one JSON object of rows keyed by place id, with numbers written
 * as strings and absent values as null. build() first checks the zones' goods and the visits, then
 * has rowOf() make a row for each place, drawing its market afresh. Unknown ids do not stop the
 * work: they are added to the caller's problem list, which const methods can do because it is held
 * by reference. The sources, the catalogue and that list must all outlive the builder.
 */
#include "world/LocationTableBuilder.h"

#include "world/Market.h"

#include <fmt/format.h>

namespace brazemire::bake::world {

namespace {

constexpr std::string_view kZonesFile = "content/world/zones.json";
constexpr std::string_view kVisitsFile = "content/world/visits.json";
constexpr int kCityMarketBase = 20;
constexpr int kTownMarketBase = 5;
constexpr int kMarketPerLevel = 10;
constexpr int kTipPerLevel = 5;
constexpr double kRarityBonusPerLevel = 0.01;
constexpr int kFastTravelCashPerLevel = 5;
// Every gem price of fast travel is the same: the backend charges one price for it.
constexpr std::string_view kFastTravelGem = "1";

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

// An empty list is written as null, not as an empty string; {"a", "b"} becomes "a, b".
void putList(nlohmann::ordered_json& row, const char* key, const std::vector<std::string>& items) {
    row[key] = items.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(joined(items));
}

} // namespace

LocationTableBuilder::LocationTableBuilder(const WorldSources& sources, const PlaceCatalogue& places,
                                           std::vector<WorldProblem>& problems)
    : _sources(sources), _places(places), _problems(problems) {}

void LocationTableBuilder::checkMarkets() const {
    // Without an ingredients table every id would count as unknown, so the check is skipped as a
    // whole.
    if (!_sources.ingredients.is_object() || _sources.ingredients.empty()) {
        return;
    }
    for (const auto& [zone, lists] : _sources.zones.items()) {
        // value() throws on anything but an object, so other entries are passed over first.
        if (!lists.is_object()) {
            continue;
        }
        for (const char* rarity : {"staple", "common", "uncommon", "rare"}) {
            // A zone may leave out a rarity; the empty default then gives the loop nothing to do.
            for (const auto& id : lists.value(rarity, nlohmann::ordered_json::array())) {
                if (!_sources.ingredients.contains(id.get<std::string>())) {
                    _problems.push_back({std::string(kZonesFile), 0,
                                         "the zone \"" + zone + "\" sells \"" + id.get<std::string>() +
                                             "\", which is not in the ingredients table",
                                         zone});
                }
            }
        }
    }
}

nlohmann::ordered_json LocationTableBuilder::rowOf(const Place& place) const {
    // Indexing a const JSON object needs the key to exist. This holds because PlaceCatalogue drops
    // places whose zone is not in the zones table, so the catalogue must come from these same
    // sources.
    Market market = Market::forPlace(place, _sources.zones[place.zone]);
    const auto& zone = _sources.zones[place.zone];
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row["name"] = place.name;
    row["locationType"] = place.locationType;
    row["region"] = place.region;
    row["country"] = place.country;
    row["locationLevel"] = std::to_string(place.level);
    // A major city in a zone without a style gets "city_modern_major"; a town in a zone without a
    // townStyle gets "town_timber".
    row["locationArt"] = place.isCity ? "city_" + zone.value("style", "modern") + "_" + place.locationType
                                      : "town_" + zone.value("townStyle", "timber");
    putList(row, "citiesUnlocked", place.unlocks);
    // Levels 1 and 2 both need 1 fame; from there it rises by one per level, so level 6 needs 5.
    row["fameRequirement"] = std::to_string(std::max(1, place.level - 1));
    row["mapX"] = std::to_string(place.column);
    row["mapY"] = std::to_string(place.row);
    // Level 1 gives "0.000" and level 4 gives "0.030"; the format fixes three decimals.
    row["rarityBonus"] = fmt::format("{:.3f}", kRarityBonusPerLevel * (place.level - 1));
    putList(row, "marketStaple", market.staple);
    putList(row, "marketCommon", market.common);
    putList(row, "marketUncommon", market.uncommon);
    putList(row, "marketRare", market.rare);
    row["tipCost"] = std::to_string(kTipPerLevel * place.level);
    // At level 3 a city's market costs 20 + 30 = 50 and a town's 5 + 30 = 35.
    row["marketCostCash"] =
        std::to_string((place.isCity ? kCityMarketBase : kTownMarketBase) + kMarketPerLevel * place.level);
    row["marketCostGem"] = "0";
    if (place.isCity) {
        row["fastTravelCash"] = std::to_string(kFastTravelCashPerLevel * place.level);
        row["fastTravelGem"] = std::string(kFastTravelGem);
    } else {
        row["fastTravelCash"] = nullptr;
        row["fastTravelGem"] = nullptr;
    }
    if (_sources.visits.contains(place.id)) {
        const auto& visit = _sources.visits[place.id];
        std::string ingredient = visit.value("ingredient", "");
        // As in checkMarkets(), a missing ingredients table counts as nothing to check against. An
        // unknown ingredient is reported, yet still written to the row.
        bool known = !_sources.ingredients.is_object() || _sources.ingredients.empty() ||
                     _sources.ingredients.contains(ingredient);
        if (!known) {
            _problems.push_back({std::string(kVisitsFile), 0,
                                 "\"" + place.id + "\" hands out \"" + ingredient + "\", which is not an ingredient",
                                 place.id});
        }
        row["visit_reward_ingredient"] = ingredient;
        row["visit_reward_description"] = visit.value("description", "");
        row["visit_reward_quantity"] = std::to_string(visit.value("quantity", 1));
    } else {
        // The keys stay in the row as nulls, so every row has the same columns.
        row["visit_reward_ingredient"] = nullptr;
        row["visit_reward_description"] = nullptr;
        row["visit_reward_quantity"] = nullptr;
    }
    return row;
}

nlohmann::ordered_json LocationTableBuilder::build() const {
    checkMarkets();
    // rowOf() looks visits up by place id, so one filed under an unknown id would drop out without
    // a word if it were not reported here.
    for (const auto& [id, visit] : _sources.visits.items()) {
        if (visit.is_object() && _places.find(id) == nullptr) {
            _problems.push_back({std::string(kVisitsFile), 0, "\"" + id + "\" is not a city or town", id});
        }
    }
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so the rows follow the catalogue: cities first, then
    // towns.
    for (const Place& place : _places.places()) {
        data[place.id] = rowOf(place);
    }
    return data;
}

} // namespace brazemire::bake::world
