#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fmt/format.h>
#include <set>

namespace brazemire::bake::tables {

namespace {

constexpr std::array<const char*, 3> kTraitKeys = {"trait_1", "trait_2", "trait_3"};
constexpr std::string_view kDefaultSkin = "_default";
constexpr std::string_view kRecipeSlotTraining = "brainboost_1";

// A training's chance is a percentage, optionally times a stat ("80%", "15%*skill").
std::optional<double> percentOf(const std::string& formula) {
    std::string text = formula.substr(0, formula.find('*'));
    std::size_t percent = text.find('%');
    if (percent == std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    std::string number = text.substr(0, percent);
    double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str()) {
        return std::nullopt;
    }
    return value;
}

void checkChefs(const GameTable& chefs, TableProblems& problems) {
    for (const TableRow& row : chefs.rows()) {
        std::set<std::string> traits;
        for (const char* key : kTraitKeys) {
            if (std::string trait = textOf(*row, key); !trait.empty()) {
                traits.insert(trait);
            }
        }
        if (traits.size() != kTraitKeys.size()) {
            problems.row(chefs, row, "needs three different traits in \"trait_1\" to \"trait_3\"");
        }
    }
}

// The game reads the reward by its name in any case, or by the table's own wording.
bool grantsRecipeSlot(const nlohmann::ordered_json& row) {
    std::string reward = textOf(row, "success_others");
    std::transform(reward.begin(), reward.end(), reward.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return reward == "unlock_recipe_slot" || reward == "unlocks recipe slot";
}

void checkTrainings(const GameTable& trainings, TableProblems& problems) {
    for (const TableRow& row : trainings.rows()) {
        std::optional<double> chance = percentOf(textOf(*row, "success_chance"));
        if (!chance || *chance <= 0) {
            problems.row(trainings, row, "has no chance above 0 in \"success_chance\", so it can never succeed");
        }
        // A recipe slot is the server's, bought with gems as brainboost_1; any other row would take its price
        // and announce a slot the chef never gets.
        if (grantsRecipeSlot(*row) && row.id != kRecipeSlotTraining) {
            problems.row(trainings, row,
                         fmt::format("promises a recipe slot, which only {} can sell", kRecipeSlotTraining));
        }
    }
}

// A chef of the school is nominated by a rule about each chef or by one about the whole school, which names its
// nominee; a rule and a nominee that do not go together nominate nobody of the school, ever. The dish award's
// rivals present the dish listed beside them.
void checkAwardNomination(const GameTable& awards, const TableRow& row, TableProblems& problems) {
    static const std::set<std::string> kSchoolRules = {"SCHOOL_TOWNS_VISITED", "SCHOOL_CHEFS_RECRUITED"};
    static const std::set<std::string> kChefRules = {
        "CHEF_FAME_POINTS",      "CHEF_DISH_WON",    "CHEF_FEMALE_LEVEL", "CHEF_MALE_LEVEL",
        "CHEF_INVENTED_RECIPES", "INGREDIENTS_RARE", "GIGGLES_FIGHT",     "LEARNED_GEO"};
    const std::string rule = textOf(*row, "trigger_logic");
    const bool perChef = textOf(*row, "chef_picked") == "associated_chef";
    if (kSchoolRules.contains(rule) && perChef) {
        problems.row(awards, row, fmt::format("needs a chef in \"chef_picked\" to nominate for {}", rule));
    } else if (kChefRules.contains(rule) && !perChef) {
        problems.row(awards, row,
                     fmt::format("tests each chef by {}, so \"chef_picked\" must be associated_chef", rule));
    }
    if (row.id != "dish_of_the_year") {
        return;
    }
    const auto contenders = listOf(*row, "contender_id");
    const auto dishes = listOf(*row, "contender_recipe");
    for (std::size_t at = dishes.size(); at < contenders.size(); ++at) {
        problems.row(awards, row, fmt::format("lists no dish in \"contender_recipe\" for {}", contenders[at]));
    }
}

// The awards show draws the rival nominees from the contenders; one of them must be an enemy, or a school that
// has recruited every chef would face no rival at all.
void checkAwards(const GameTable& awards, const GameTable* enemies, TableProblems& problems) {
    if (enemies == nullptr) {
        return;
    }
    std::set<std::string> enemyIds = enemies->ids();
    for (const TableRow& row : awards.rows()) {
        bool hasEnemy = false;
        for (const std::string& contender : listOf(*row, "contender_id")) {
            hasEnemy = hasEnemy || enemyIds.contains(contender);
        }
        if (!hasEnemy) {
            problems.row(awards, row, "has no enemy among its contenders in \"contender_id\"");
        }
        checkAwardNomination(awards, row, problems);
    }
}

// A chef the store dresses must have its own outfit as a skin row, which is always owned and lets the player
// change back.
void checkSkins(const GameTable& store, TableProblems& problems) {
    std::set<std::string> items = store.ids();
    std::set<std::string> reported;
    for (const TableRow& row : store.rows()) {
        std::string chef = textOf(*row, "chef");
        if (textOf(*row, "category") != "skins" || chef.empty()) {
            continue;
        }
        std::string defaultSkin = chef + std::string(kDefaultSkin);
        if (!items.contains(defaultSkin) && reported.insert(chef).second) {
            problems.row(store, row, fmt::format("dresses \"{}\", who has no skin row \"{}\"", chef, defaultSkin));
        }
    }
}

// Each trader has offers on every weekday, since the screen shows the device's weekday; staples are sold at
// every market and have no place there.
void checkBlackMarket(const GameTable& market, const GameTable* npcs, const GameTable* ingredients,
                      TableProblems& problems) {
    constexpr int kWeekdays = 7;
    std::map<std::string, std::set<int>> days;
    std::set<std::string> staples;
    if (ingredients != nullptr) {
        for (const TableRow& row : ingredients->rows()) {
            if (textOf(*row, "rarity") == "Staple") {
                staples.insert(row.id);
            }
        }
    }
    for (const TableRow& row : market.rows()) {
        std::optional<double> day = numberOf(*row, "day");
        if (!day || *day < 1 || *day > kWeekdays) {
            problems.row(market, row, "needs a weekday from 1 (Monday) to 7 (Sunday) in \"day\"");
        } else {
            days[row.id].insert(static_cast<int>(*day));
        }
        if (staples.contains(textOf(*row, "ingredient"))) {
            problems.row(market, row, "sells the staple \"" + textOf(*row, "ingredient") + "\"");
        }
    }
    if (npcs == nullptr) {
        return;
    }
    for (const TableRow& row : npcs->rows()) {
        if (textOf(*row, "npc_type") == "black_market" && days[row.id].size() != kWeekdays) {
            problems.row(*npcs, row, "is a black-market trader without offers on every weekday in black_market.json");
        }
    }
}

// The battle scores a dish by the judge's power range of the competition's level, cut into as many steps as
// the judge's power scale, and then picks one of the judge's comments for the reaction and what the dish hit.
void checkJudges(const GameTable& judges, TableProblems& problems) {
    constexpr int kLevels = 6;
    static const std::array<const char*, 4> kReactions = {"orgasmic", "good", "cautious", "disgust"};
    static const std::array<const char*, 7> kTriggers = {"3_themes_hit", "pref_1_hit",     "pref_2_hit", "pref_3_hit",
                                                         "pref_4_hit",   "1_2_themes_hit", "default"};
    for (const TableRow& row : judges.rows()) {
        if (numberOf(*row, "scalePower").value_or(0) <= 0) {
            problems.row(judges, row, "needs a power scale above 0 in \"scalePower\"");
        }
        for (int level = 1; level <= kLevels; ++level) {
            std::string low = fmt::format("l{}_low", level);
            std::string high = fmt::format("l{}_high", level);
            if (!(numberOf(*row, low).value_or(0) < numberOf(*row, high).value_or(0))) {
                problems.row(judges, row, fmt::format("needs \"{}\" below \"{}\"", low, high));
            }
        }
        for (const char* reaction : kReactions) {
            for (const char* trigger : kTriggers) {
                std::string key = std::string(reaction) + "_" + trigger;
                if (textOf(*row, key).empty()) {
                    problems.row(judges, row, "has no comment in \"" + key + "\"");
                }
            }
        }
    }
    if (!judges.ids().contains("duchess")) {
        problems.table(judges, "has no row \"duchess\", who takes the seat of a judge the table lacks");
    }
}

// The announcer's stock lines that the arena asks for by key.
void checkDialogue(const GameTable& dialogue, TableProblems& problems) {
    for (const char* key :
         {"announcer_intro", "start_of_new_round", "announcer_player_dish_reveal", "announcer_opponent_dish_reveal"}) {
        const nlohmann::ordered_json* lines = dialogue.data.contains(key) ? &dialogue.data[key] : nullptr;
        bool spoken = lines != nullptr && lines->is_array() && !lines->empty();
        for (std::size_t i = 0; spoken && i < lines->size(); ++i) {
            spoken = (*lines)[i].is_string() && !(*lines)[i].get_ref<const std::string&>().empty();
        }
        if (!spoken) {
            problems.table(dialogue, "needs the announcer's lines under \"" + std::string(key) + "\", a list of texts");
        }
    }
}

// The store sells the chefs whose rows say they are for sale, and only those.
void checkChefsForSale(const GameTable& chefs, const GameTable& store, TableProblems& problems) {
    std::set<std::string> sold;
    for (const TableRow& row : store.rows()) {
        if (textOf(*row, "category") == "chefs") {
            sold.insert(textOf(*row, "chef"));
        }
    }
    for (const TableRow& row : chefs.rows()) {
        const nlohmann::ordered_json& flag = row->value("isPurchaseable", nlohmann::ordered_json());
        const bool emptyText = flag.is_string() && flag.get_ref<const std::string&>().empty();
        bool forSale = !(flag.is_null() || flag == false || flag == 0 || emptyText);
        if (forSale != sold.contains(row.id)) {
            problems.row(chefs, row,
                         forSale ? "is for sale in \"isPurchaseable\", but the store sells no such chef"
                                 : "is sold in the store, but \"isPurchaseable\" is empty");
        }
    }
}

// Every chef but the heroine joins the school by a recruit battle at one of its homes.
void checkRecruits(const GameTable& chefs, const GameTable& competitions, TableProblems& problems) {
    constexpr std::string_view kHeroine = "vedori";
    std::map<std::string, std::set<std::string>> recruitedAt;
    const std::string marker = "_recruit_";
    for (const TableRow& row : competitions.rows()) {
        std::size_t at = row.id.rfind(marker);
        if (textOf(*row, "competitionType") == "recruit" && at != std::string::npos) {
            recruitedAt[row.id.substr(at + marker.size())].insert(textOf(*row, "location_id"));
        }
    }
    for (const TableRow& row : chefs.rows()) {
        if (row.id == kHeroine) {
            continue;
        }
        bool recruitable = false;
        for (const std::string& home : listOf(*row, "home")) {
            recruitable = recruitable || recruitedAt[row.id].contains(home);
        }
        if (!recruitable) {
            problems.row(chefs, row,
                         "has no recruit battle \"<home>_recruit_" + row.id + "\" at a place of its \"home\"");
        }
    }
}

bool anyRow(const GameTable& table, std::string_view key, std::string_view value) {
    for (const TableRow& row : table.rows()) {
        if (textOf(*row, key) == value) {
            return true;
        }
    }
    return false;
}

} // namespace

void TableChecks::cast(const GameTables& tables, Diagnostics& out) {
    TableProblems problems(out);
    if (const GameTable* chefs = tables.find("chefs")) {
        checkChefs(*chefs, problems);
    }
    if (const GameTable* trainings = tables.find("trainings")) {
        checkTrainings(*trainings, problems);
    }
    if (const GameTable* awards = tables.find("awards")) {
        checkAwards(*awards, tables.find("enemies"), problems);
    }
    if (const GameTable* store = tables.find("store")) {
        checkSkins(*store, problems);
    }
    const GameTable* chefs = tables.find("chefs");
    const GameTable* store = tables.find("store");
    const GameTable* competitions = tables.find("competition");
    if (chefs != nullptr && store != nullptr) {
        checkChefsForSale(*chefs, *store, problems);
    }
    if (chefs != nullptr && competitions != nullptr) {
        checkRecruits(*chefs, *competitions, problems);
    }
    if (const GameTable* judges = tables.find("judges")) {
        checkJudges(*judges, problems);
    }
    if (const GameTable* dialogue = tables.find("dialogue")) {
        checkDialogue(*dialogue, problems);
    }
    if (const GameTable* market = tables.find("black_market")) {
        checkBlackMarket(*market, tables.find("npcs"), tables.find("ingredients"), problems);
    }
    const GameTable* corner = tables.find("news_corner");
    if (corner != nullptr && !anyRow(*corner, "trigger_news_id", "default")) {
        problems.table(*corner, "has no row for \"default\", the corner of every article without one of its own");
    }
    const GameTable* tips = tables.find("tips");
    if (tips != nullptr && !anyRow(*tips, "location", "global")) {
        problems.table(*tips, "has no \"global\" tip, which the tavern tells anywhere");
    }
}

} // namespace brazemire::bake::tables
