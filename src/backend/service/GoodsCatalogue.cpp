/*
 * Builds the price list that purchases are checked against, and the slot and PvP numbers that go
 * with it, from JSON tables in one folder. load() reads the tables in a fixed order, turns rows
 * into goods and passes them to offer(), which merges rows sharing a short code. A table that
 * cannot be read adds a warning and the load goes on with the next one. Since the first row seen
 * for a code fixes its kind, the order of the tables matters when two of them name the same code.
 */
#include "backend/service/GoodsCatalogue.h"

#include "backend/protocol/internal/JsonAccess.h"
#include "backend/service/TableShelf.h"

#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace brazemire::backend {

namespace {

using json::Value;

// Returns a copy of the file's "data" member, since the parsed file itself dies with this call. A
// file that is too large, does not parse, or holds a "data" that is neither array nor object gives
// the second warning.
std::optional<Value> readTableData(const std::filesystem::path& folder, std::string_view name,
                                   std::vector<std::string>& warnings) {
    auto path = folder / fmt::format("{}.json", name);
    if (!std::filesystem::exists(path)) {
        warnings.push_back(fmt::format("no table {}: its goods are not sold", path.string()));
        return std::nullopt;
    }
    auto text = readBoundedFile(path, TableShelf::kMaxTableBytes);
    auto file = text ? json::parse(*text, TableShelf::kMaxTableBytes) : std::nullopt;
    const Value* data = file ? json::member(*file, "data") : nullptr;
    if (data == nullptr || !(data->is_array() || data->is_object())) {
        warnings.push_back(fmt::format("the table {} is unreadable: its goods are not sold", path.string()));
        return std::nullopt;
    }
    return *data;
}

// Rows are an array, or an object of row id to row; the id then stands in for a missing id field.
template <typename Visit>
void forEachRow(const Value& data, Visit visit) {
    // Array rows carry no key, so the visitor gets an empty id for them. Entries that are not
    // objects are passed over without a warning.
    if (data.is_array()) {
        for (const Value& row : data) {
            if (row.is_object()) {
                visit(row, std::string());
            }
        }
        return;
    }
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (it.value().is_object()) {
            visit(it.value(), it.key());
        }
    }
}

// A price as the tables write it: a number or text spelling one, cut to a whole number; none when absent or
// negative.
std::optional<std::int64_t> priceOf(const Value& row, std::string_view key) {
    const Value* value = json::member(row, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    auto number = json::asLenientNumber(*value);
    // The upper bound refuses prices above 1e9 and also fits an int, to which load() narrows the
    // configuration numbers. For example "12.9" gives 12, while -0.5 is refused before the cut
    // could turn it into 0.
    if (!number || *number < 0 || *number > 1e9) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::trunc(*number));
}

// An absent field reads as empty text, so callers need to test for empty() alone.
std::string textOf(const Value& row, std::string_view key) {
    return json::stringMember(row, key).value_or("");
}

} // namespace

int RuleNumbers::startingRecipeSlotsFor(std::string_view chefId) const {
    // With the built-in numbers "vedori" gets 10 and a chef without an entry gets 5.
    auto found = startingRecipeSlotsByChef.find(chefId);
    return found == startingRecipeSlotsByChef.end() ? startingRecipeSlots : found->second;
}

void GoodsCatalogue::offer(Good good) {
    auto found = _goods.find(good.shortCode);
    if (found == _goods.end()) {
        // The key is copied out first, so that it is not read from a good whose text has already
        // been moved into the map.
        std::string code = good.shortCode;
        _goods.emplace(std::move(code), std::move(good));
        return;
    }
    // A repeated code keeps the kind and credited gems of its first row. Rows at 30 and 20 gems
    // make one good at 20, and if they name two skins, the code may be bought for either.
    Good& known = found->second;
    known.gemPrice = std::min(known.gemPrice, good.gemPrice);
    known.allowedDetails.insert(good.allowedDetails.begin(), good.allowedDetails.end());
}

const Good* GoodsCatalogue::find(std::string_view shortCode) const {
    auto found = _goods.find(shortCode);
    return found == _goods.end() ? nullptr : &found->second;
}

GoodsCatalogue GoodsCatalogue::load(const std::filesystem::path& folder, std::vector<std::string>& warnings) {
    GoodsCatalogue catalogue;

    // An object is needed here because the settings are looked up by name; with an array the
    // built-in numbers stay as they are.
    if (auto config = readTableData(folder, "global_config", warnings); config && config->is_object()) {
        // Settings are read under the same rules as prices, so "7" and 7.5 both give 7 and a
        // negative value counts as absent.
        auto number = [&](std::string_view key) -> std::optional<int> {
            auto value = priceOf(*config, key);
            return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
        };
        RuleNumbers& n = catalogue._numbers;
        // Each number falls back to its own built-in value, so a missing key changes nothing. A
        // zero in the table is a value and does replace it.
        n.startingChefSlots = number("startingChefSlots").value_or(n.startingChefSlots);
        n.maxChefSlots = number("maxChefSlots").value_or(n.maxChefSlots);
        n.startingRecipeSlots = number("startingRecipeSlots").value_or(n.startingRecipeSlots);
        n.maxRecipeSlots = number("maxRecipeSlots").value_or(n.maxRecipeSlots);
        n.pvpFameGainMax = number("pvp_famegainmax").value_or(n.pvpFameGainMax);
        n.pvpFameLossMax = number("pvp_famelossmax").value_or(n.pvpFameLossMax);
        n.pvpTopChefGems = number("pvp_topchefgem").value_or(n.pvpTopChefGems);
        constexpr std::string_view kPerChefPrefix = "startingRecipeSlots_";
        for (auto it = config->begin(); it != config->end(); ++it) {
            // The prefix ends in "_", so the general "startingRecipeSlots" key does not match.
            // "startingRecipeSlots_vedori" set to 12 stores 12 under "vedori" in place of the
            // built-in 10.
            if (it.key().rfind(kPerChefPrefix, 0) == 0) {
                if (auto slots = number(it.key())) {
                    n.startingRecipeSlotsByChef[it.key().substr(kPerChefPrefix.size())] = *slots;
                }
            }
        }
        const std::pair<std::string_view, std::string_view> kConfigPrices[] = {
            {"second_wind", "gameOverSecondWindGems"},
            {"salvage_ingredients", "inventionSalvageGems"},
            {"instalearn_recipe", "instalearnGems"},
            {"pvp_fee", "pvp_gemcost"},
        };
        for (auto [code, key] : kConfigPrices) {
            // A price of 0 is accepted here and makes the good free; a missing key leaves it
            // unsold.
            if (auto price = priceOf(*config, key)) {
                catalogue.offer({std::string(code), GoodKind::Consumable, *price, 0, {}});
            }
        }
    }

    if (auto store = readTableData(folder, "store", warnings)) {
        forEachRow(*store, [&](const Value& row, const std::string& rowId) {
            std::string id = textOf(row, "item_id");
            if (id.empty()) {
                id = rowId;
            }
            std::string code = textOf(row, "gs_shortcode");
            std::string category = textOf(row, "category");
            for (char& c : category) {
                // tolower is defined for unsigned char values, so a byte above 127 must not reach
                // it as a negative char.
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (code.empty()) {
                return;
            }
            // Gem packs are handled before gem_cost is read, because they cost no gems: the price
            // is 0 and gem_received is what the buyer is credited. A pack without a positive count
            // is not offered.
            if (category == "gems") {
                if (auto gems = priceOf(row, "gem_received"); gems && *gems > 0) {
                    catalogue.offer({code, GoodKind::GemPack, 0, *gems, {}});
                }
                return;
            }
            auto price = priceOf(row, "gem_cost");
            if (!price) {
                return;
            }
            // Features are told apart by item id, the other categories by category alone. A row
            // that matches no branch is left unsold.
            if (category == "features" && id == "chef_slot") {
                catalogue.offer({code, GoodKind::ChefSlot, *price, 0, {}});
            } else if (category == "features" && id == "disable_ads") {
                catalogue.offer({code, GoodKind::AdsOff, *price, 0, {}});
            } else if (category == "chefs") {
                // The chef named in the row becomes the allowed detail; for skins it is the item
                // id. A purchase must name one of these.
                catalogue.offer({code, GoodKind::ChefUnlock, *price, 0, {textOf(row, "chef")}});
            } else if (category == "skins") {
                catalogue.offer({code, GoodKind::Skin, *price, 0, {id}});
            } else if (category == "ingredients") {
                catalogue.offer({code, GoodKind::Consumable, *price, 0, {}});
            }
        });
    }

    if (auto trainings = readTableData(folder, "trainings", warnings)) {
        // Maps a training row to the short code it is sold under. Trainings not listed here are
        // skipped.
        const std::pair<std::string_view, std::pair<std::string_view, GoodKind>> kTrainingGoods[] = {
            {"brainboost_1", {"recipe_slot", GoodKind::RecipeSlot}},
            {"resetattribs_50", {"stat_reset", GoodKind::Consumable}},
            {"meditation_60", {"trait_3", GoodKind::Consumable}},
        };
        forEachRow(*trainings, [&](const Value& row, const std::string& rowId) {
            std::string id = textOf(row, "training_ID");
            if (id.empty()) {
                id = rowId;
            }
            for (const auto& [trainingId, good] : kTrainingGoods) {
                if (id == trainingId) {
                    // A training priced at 0 is not offered, unlike a store row, where 0 stands as
                    // a price.
                    if (auto price = priceOf(row, "gem_cost"); price && *price > 0) {
                        catalogue.offer({std::string(good.first), good.second, *price, 0, {}});
                    }
                }
            }
        });
    }

    if (auto market = readTableData(folder, "black_market", warnings)) {
        forEachRow(*market, [&](const Value& row, const std::string&) {
            std::string code = textOf(row, "gs_shortcode");
            if (auto price = priceOf(row, "cost_gems"); price && !code.empty()) {
                catalogue.offer({code, GoodKind::Consumable, *price, 0, {}});
            }
        });
    }

    if (auto locations = readTableData(folder, "locations", warnings)) {
        forEachRow(*locations, [&](const Value& row, const std::string&) {
            // All locations share one code, so offer() keeps the cheapest. Zero must be skipped,
            // or one free location would make every journey free: prices 3, 0 and 2 give 2.
            if (auto price = priceOf(row, "fastTravelGem"); price && *price > 0) {
                catalogue.offer({"fast_travel", GoodKind::Consumable, *price, 0, {}});
            }
        });
    }
    return catalogue;
}

} // namespace brazemire::backend
