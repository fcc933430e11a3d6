/*
 * Checks text fields of the game's tables against fixed sets of allowed names and reports the rows
 * that fall outside them. TableChecks::enumerations builds one EnumerationCheck and runs it:
 * field() covers the plain table-and-column pairs, and three further methods cover rules that hang
 * on another column, on exact case or on part of a value. The name sets are built once at
 * namespace scope and only read afterwards. A table that find() does not return is passed over.
 */
#include "brazemire/enums/EnemyType.h"
#include "brazemire/enums/Gender.h"
#include "brazemire/enums/IconType.h"
#include "brazemire/enums/IngredientTypes.h"
#include "brazemire/enums/ItemStoreCategory.h"
#include "brazemire/enums/RarityType.h"
#include "brazemire/enums/ResourceType.h"
#include "brazemire/enums/TriggerLogicType.h"
#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <algorithm>
#include <cctype>

namespace brazemire::bake::tables {

namespace {

// The game matches these fields against the names of its enumerations, after upper-casing them; a value that
// matches none silently becomes nothing (a chef without a gender, an event without its reward).
using Names = std::set<std::string>;

// Takes the accepted names from EnumNames, so a name added to the enumeration's list there is
// accepted here without a change.
template <typename E>
Names namesOf() {
    return Names(EnumNames<E>::names.begin(), EnumNames<E>::names.end());
}

const Names kGenders = namesOf<Gender>();
const Names kEnemyTypes = namesOf<EnemyType>();
const Names kRarities = namesOf<RarityType>();
const Names kIngredientTypes = namesOf<IngredientTypes>();
const Names kStoreCategories = namesOf<ItemStoreCategory>();
const Names kIconTypes = namesOf<IconType>();
const Names kResourceTypes = namesOf<ResourceType>();
// Spelled out here instead of being read from an enumeration, and in upper case because field()
// looks up the upper-cased value: a lower-case entry could never match.
const Names kNpcTypes = {"BLACK_MARKET", "MERCHANT", "INFO"};
const Names kLocationTypes = {"MAJOR", "MINOR", "TOWN", "RARE_TOWN"};
const Names kTriggerLogics = namesOf<TriggerLogicType>();
const Names kStats = {"SKILL", "CREATIVITY", "TENACITY"};

// World events fire only when their trigger reads "location" exactly; "login" rows are kept for the server.
const Names kEventTriggers = {"location", "login"};

std::string upper(std::string text) {
    // std::toupper is undefined for negative values other than EOF, and a plain char can be
    // negative for non-ASCII bytes, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string namesOf(const Names& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

class EnumerationCheck {
public:
    EnumerationCheck(const GameTables& tables, Diagnostics& out) : _tables(tables), _problems(out) {}

    // The last argument of field() says whether a row may leave the field empty: an NPC may lack
    // an "icon_type", a world event may not.
    void run() {
        field("chefs", "gender", kGenders, false);
        field("judges", "gender", kGenders, false);
        field("enemies", "type", kEnemyTypes, false);
        field("ingredients", "rarity", kRarities, false);
        field("ingredients", "ingredientType", kIngredientTypes, false);
        field("store", "category", kStoreCategories, false);
        field("awards", "trigger_logic", kTriggerLogics, false);
        field("locations", "locationType", kLocationTypes, false);
        field("npcs", "npc_type", kNpcTypes, false);
        field("npcs", "icon_type", kIconTypes, true);
        field("tips", "tip_icon_type", kIconTypes, true);
        field("world_events", "icon_type", kIconTypes, false);
        for (const char* key : {"result1_resourcetype", "result2_resourcetype"}) {
            field("npcs", key, kResourceTypes, true);
        }
        for (const char* key :
             {"result1a_resourcetype", "result1b_resourcetype", "result2a_resourcetype", "result2b_resourcetype"}) {
            field("world_events", key, kResourceTypes, true);
        }
        checkPackTiers();
        checkEventTriggers();
        checkTrainingStats();
    }

private:
    void field(std::string_view tableName, std::string_view key, const Names& names, bool nullable) {
        const GameTable* table = _tables.find(tableName);
        if (table == nullptr) {
            return;
        }
        for (const TableRow& row : table->rows()) {
            std::string value = textOf(*row, key);
            // textOf gives empty text for an absent, null or non-text field, so the nullable flag
            // alone decides that case. Other values are judged upper-cased: "merchant" in
            // "npc_type" passes as "MERCHANT".
            if (value.empty() ? !nullable : !names.contains(upper(value))) {
                _problems.row(*table, row,
                              "has \"" + value + "\" in \"" + std::string(key) + "\", which is none of " +
                                  namesOf(names));
            }
        }
    }

    // An ingredient pack deals ingredients up to its tier.
    void checkPackTiers() {
        const GameTable* store = _tables.find("store");
        if (store == nullptr) {
            return;
        }
        for (const TableRow& row : store->rows()) {
            std::string tier = textOf(*row, "max_ingredient_tier");
            // The tier is required only in rows of one category, which field() cannot express;
            // other store rows may leave it out. A missing tier is looked up as empty text.
            if (upper(textOf(*row, "category")) == "INGREDIENTS" && !kRarities.contains(upper(tier))) {
                _problems.row(*store, row, "is an ingredient pack without a rarity in \"max_ingredient_tier\"");
            }
        }
    }

    void checkEventTriggers() {
        const GameTable* events = _tables.find("world_events");
        if (events == nullptr) {
            return;
        }
        for (const TableRow& row : events->rows()) {
            // Looked up without upper(), unlike the other fields, so "Location" is reported.
            if (!kEventTriggers.contains(textOf(*row, "trigger_type"))) {
                _problems.row(*events, row,
                              "has the trigger \"" + textOf(*row, "trigger_type") +
                                  "\"; an event fires only on \"location\" in lower case");
            }
        }
    }

    // A chance may scale with a stat ("15%*skill"); a stat the game does not know leaves the bare percentage.
    void checkTrainingStats() {
        const GameTable* trainings = _tables.find("trainings");
        if (trainings == nullptr) {
            return;
        }
        for (const TableRow& row : trainings->rows()) {
            std::string formula = textOf(*row, "success_chance");
            std::size_t star = formula.find('*');
            // In "15%*skill" the star is at 3, so the text from 4 on, "skill", is looked up as
            // "SKILL". A formula without a star names no stat and passes. The whole rest must be
            // the name: "15%* skill" is reported because of its space.
            if (star != std::string::npos && !kStats.contains(upper(formula.substr(star + 1)))) {
                _problems.row(*trainings, row,
                              "scales its chance with \"" + formula.substr(star + 1) +
                                  "\", which is not skill, creativity or tenacity");
            }
        }
    }

    // Held by reference, so the tables must outlive the check; run() finishes within the statement
    // that creates it.
    const GameTables& _tables;
    TableProblems _problems;
};

} // namespace

void TableChecks::enumerations(const GameTables& tables, Diagnostics& out) {
    EnumerationCheck(tables, out).run();
}

} // namespace brazemire::bake::tables
