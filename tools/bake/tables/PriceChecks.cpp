#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <array>
#include <fmt/format.h>

namespace brazemire::bake::tables {

namespace {

// The server charges each good by its short code and takes its price from the tables; a purchase names the
// good alone. Two rows that sell one good for two prices would show the player one price and charge another.
struct Offer {
    const GameTable* table;
    TableRow row;
    double price;
};

// Goods that global_config prices by a key of its own, and trainings that sell a good.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kConfigGoods = {{
    {"second_wind", "gameOverSecondWindGems"},
    {"salvage_ingredients", "inventionSalvageGems"},
    {"instalearn_recipe", "instalearnGems"},
    {"pvp_fee", "pvp_gemcost"},
}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kTrainingGoods = {{
    {"brainboost_1", "recipe_slot"},
    {"resetattribs_50", "stat_reset"},
    {"meditation_60", "trait_3"},
}};
constexpr std::string_view kFastTravel = "fast_travel";

class PriceCheck {
public:
    PriceCheck(const GameTables& tables, Diagnostics& out) : _tables(tables), _problems(out) {}

    void run() {
        collectConfig();
        collect("store", "gs_shortcode", "gem_cost",
                [](const nlohmann::ordered_json& row) { return textOf(row, "category") != "gems"; });
        collectTrainings();
        collect("black_market", "gs_shortcode", "cost_gems", [](const nlohmann::ordered_json&) { return true; });
        collectFastTravel();
        report();
    }

private:
    template <typename Sells>
    void collect(std::string_view tableName, std::string_view codeKey, std::string_view priceKey, Sells sells) {
        const GameTable* table = _tables.find(tableName);
        if (table == nullptr) {
            return;
        }
        for (const TableRow& row : table->rows()) {
            std::string code = textOf(*row, codeKey);
            std::optional<double> price = numberOf(*row, priceKey);
            if (!code.empty() && price && sells(*row)) {
                _offers[code].push_back({table, row, *price});
            }
        }
    }

    void collectConfig() {
        const GameTable* config = _tables.find("global_config");
        if (config == nullptr) {
            return;
        }
        // A config price is a key of its own; the key stands for the row, so the fault names its line.
        for (auto [code, key] : kConfigGoods) {
            if (std::optional<double> price = numberOf(config->data, key)) {
                _offers[std::string(code)].push_back({config, {std::string(key), 0, &config->data}, *price});
            }
        }
    }

    void collectTrainings() {
        const GameTable* trainings = _tables.find("trainings");
        if (trainings == nullptr) {
            return;
        }
        for (const TableRow& row : trainings->rows()) {
            for (auto [training, code] : kTrainingGoods) {
                std::optional<double> price = numberOf(*row, "gem_cost");
                if (row.id == training && price && *price > 0) {
                    _offers[std::string(code)].push_back({trainings, row, *price});
                }
            }
        }
    }

    void collectFastTravel() {
        const GameTable* locations = _tables.find("locations");
        if (locations == nullptr) {
            return;
        }
        for (const TableRow& row : locations->rows()) {
            std::optional<double> price = numberOf(*row, "fastTravelGem");
            if (price && *price > 0) {
                _offers[std::string(kFastTravel)].push_back({locations, row, *price});
            }
        }
    }

    // The first offer of a good sets its price; every other that differs is a fault of its own row.
    void report() {
        for (const auto& [code, offers] : _offers) {
            const Offer& first = offers.front();
            for (const Offer& offer : offers) {
                if (offer.price == first.price) {
                    continue;
                }
                std::string reason =
                    fmt::format("sells the gem good \"{}\" for {} gems, but {} \"{}\" sells it for {}", code,
                                offer.price, first.table->file.filename().string(), first.row.id, first.price);
                _problems.row(*offer.table, offer.row, reason);
            }
        }
    }

    const GameTables& _tables;
    TableProblems _problems;
    std::map<std::string, std::vector<Offer>> _offers;
};

} // namespace

void TableChecks::prices(const GameTables& tables, Diagnostics& out) {
    PriceCheck(tables, out).run();
}

} // namespace brazemire::bake::tables
