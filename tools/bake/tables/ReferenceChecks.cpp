/*
 * Reports each table field that names an id or word no row provides. The constructor first turns
 * the tables into Kind sets, one for each sort of thing a field may name, and run() then holds the
 * referring fields against them. Plain fields go through field() and fields whose kind stands
 * beside them through typedField(); both end in entries(), which writes the fault against the row.
 * Judge preferences and the starting ingredients have a shape of their own and are matched by
 * hand. The sets must be complete before run(), and nothing changes them afterwards.
 */
#include "tables/TableChecks.h"
#include "tables/TableProblems.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>

namespace brazemire::bake::tables {

namespace {

// What a referring field may name; a kind may stand for the rows of several tables (a character is a chef, an
// enemy or a judge), and words that stand for no row ("any", "global") are allowed where the game reads them.
// A kind made from a table that is not there knows nothing, and its references are passed over rather than all
// reported: the table's absence is a fault of its own.
struct Kind {
    // Goes into the fault text after "unknown", so it reads as a noun: "names the unknown chef or
    // enemy ...".
    std::string name;
    std::set<std::string> ids;
    // Stays true for a kind built from a fixed word list, which needs no table. Kinds built from
    // tables pass the result of haveAll() here instead.
    bool complete = true;

    // Matches the id exactly, case included; lowered() is applied to kind words only, not to ids.
    bool knows(const std::string& id) const { return ids.contains(id); }
};

// An absent table gives an empty set, the same as a table without rows. Callers pair this with
// haveAll() to tell the two apart.
std::set<std::string> idsOf(const GameTables& tables, std::string_view name) {
    const GameTable* table = tables.find(name);
    return table != nullptr ? table->ids() : std::set<std::string>();
}

// The predicate returns the pointer from find(), and a null one counts as false, so one absent
// table makes the whole answer false.
bool haveAll(const GameTables& tables, std::initializer_list<std::string_view> names) {
    return std::all_of(names.begin(), names.end(), [&](std::string_view name) { return tables.find(name); });
}

// An id found in several of the sets is kept once, so a kind can tell that an id exists but not
// which table it came from.
std::set<std::string> joined(std::initializer_list<std::set<std::string>> sets) {
    std::set<std::string> all;
    for (const std::set<std::string>& set : sets) {
        all.insert(set.begin(), set.end());
    }
    return all;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The news triggers the campaign asks for, and the corner keys that stand for a kind of news, not an article.
const std::set<std::string> kNewsTriggers = {"fame_level",         "zazevuvediv_increase",
                                             "zazevuvediv_reduce", "recruit_chef",
                                             "purchase_chef",      "win_award",
                                             "announce",           "default",
                                             "vedoz_win",          "vedoz_escape",
                                             "vedoz_gameover"};

// The announcer's id, and the word authors use for it.
const std::set<std::string> kAnnouncerIds = {"jimmy", "announcer"};

class ReferenceCheck {
public:
    // Each joined kind asks haveAll() for every table it draws ids from. If "judges" were absent
    // and _character still counted as complete, each judge named in a character field would be
    // reported as unknown.
    ReferenceCheck(const GameTables& tables, Diagnostics& out) : _tables(tables), _problems(out) {
        std::set<std::string> chefs = idsOf(tables, "chefs");
        std::set<std::string> enemies = idsOf(tables, "enemies");
        std::set<std::string> judges = idsOf(tables, "judges");
        std::set<std::string> locations = idsOf(tables, "locations");
        _ingredient = {"ingredient", idsOf(tables, "ingredients"), haveAll(tables, {"ingredients"})};
        _recipe = {"recipe", idsOf(tables, "recipes"), haveAll(tables, {"recipes"})};
        _chef = {"chef", chefs, haveAll(tables, {"chefs"})};
        _judge = {"judge", judges, haveAll(tables, {"judges"})};
        _contender = {"chef or enemy", joined({chefs, enemies}), haveAll(tables, {"chefs", "enemies"})};
        _character = {"character", joined({chefs, enemies, judges}), haveAll(tables, {"chefs", "enemies", "judges"})};
        _location = {"location", locations, haveAll(tables, {"locations"})};
        _place = {"location or hide-out", joined({locations, idsOf(tables, "vedoz_locations")}),
                  haveAll(tables, {"locations", "vedoz_locations"})};
        _competition = {"competition", joined({idsOf(tables, "competition"), idsOf(tables, "pvp_competitions")}),
                        haveAll(tables, {"competition", "pvp_competitions"})};
        _npc = {"NPC", idsOf(tables, "npcs"), haveAll(tables, {"npcs"})};
        _article = {"news article or news trigger", joined({idsOf(tables, "news_articles"), kNewsTriggers}),
                    haveAll(tables, {"news_articles"})};
        // Takes its ids from the constant alone, so it is complete whatever tables are loaded.
        // _article accepts these words too, next to the article ids.
        _newsTrigger = {"news trigger", kNewsTriggers};
        // Tracks are known by title and do not come from a table's ids, so an empty title set
        // stands in for the absent table and turns the track checks off.
        _track = {"music track", tables.trackTitles(), !tables.trackTitles().empty()};
        _musicRow = {"music row", idsOf(tables, "music"), haveAll(tables, {"music"})};
        // Must run before collectTraits(), which builds the concrete trait names from the
        // geographies gathered here.
        collectRecipeWords();
        collectTraits();
    }

    void run() {
        checkFood();
        checkPeople();
        checkShops();
        checkStory();
        checkEncounters();
        checkWorld();
    }

private:
    // Types, tags and geographies have no table of their own: a word exists if at least one recipe
    // carries it. A misspelt word in a recipe therefore becomes a known word here.
    void collectRecipeWords() {
        bool haveRecipes = haveAll(_tables, {"recipes"});
        _type = {"recipe type", {}, haveRecipes};
        _tag = {"recipe tag", {}, haveRecipes};
        _geography = {"recipe geography", {}, haveRecipes};
        if (const GameTable* recipes = _tables.find("recipes")) {
            for (const TableRow& row : recipes->rows()) {
                _type.ids.insert(textOf(*row, "type"));
                _geography.ids.insert(textOf(*row, "geography"));
                for (const char* key : {"tag1", "tag2", "tag3"}) {
                    _tag.ids.insert(textOf(*row, key));
                }
            }
        }
        // A recipe with an unused tag slot puts an empty word in the set. Left there, a judge
        // preference of "tag: " with nothing after it would count as known.
        _tag.ids.erase("");
    }

    // Geography traits stand in the table as templates ("[geo]_artiste"); chefs carry them made concrete for a
    // recipe geography ("french_artiste").
    void collectTraits() {
        // Needs "recipes" as well as "traits": without geographies no template could be expanded,
        // and each chef with such a trait would be reported.
        _trait = {"trait", {}, haveAll(_tables, {"traits", "recipes"})};
        constexpr std::string_view kGeo = "[geo]";
        for (const std::string& id : idsOf(_tables, "traits")) {
            // rfind with position 0 looks only at the start of the id, so this asks whether the id
            // begins with "[geo]".
            if (id.rfind(kGeo, 0) != 0) {
                _trait.ids.insert(id);
                continue;
            }
            for (const std::string& geography : _geography.ids) {
                // Drops the five characters of "[geo]" and puts the geography in their place:
                // "[geo]_artiste" leaves "_artiste", and "french" makes "french_artiste". The
                // template itself is not added, so a chef that names it unexpanded is reported.
                _trait.ids.insert(geography + id.substr(kGeo.size()));
            }
        }
    }

    // Checks one referring field of every row: a single id, or a comma list when `list` is set. Null and
    // empty values name nothing; the words in `allowed` stand for no row and are accepted as they are.
    void field(std::string_view tableName, std::string_view key, const Kind& kind, bool list = false,
               const std::set<std::string>& allowed = {}) {
        const GameTable* table = _tables.find(tableName);
        if (table == nullptr || !kind.complete) {
            return;
        }
        for (const TableRow& row : table->rows()) {
            entries(*table, row, key, *row, kind, list, allowed);
        }
    }

    // Shared end of field() and typedField(). It does not look at kind.complete, so callers must
    // do that first. Each unknown name in a list gets a fault of its own; without `list` the whole
    // text is looked up as one id, commas included.
    void entries(const GameTable& table, const TableRow& row, std::string_view key,
                 const nlohmann::ordered_json& values, const Kind& kind, bool list,
                 const std::set<std::string>& allowed) {
        std::vector<std::string> names = list ? listOf(values, key) : std::vector<std::string>{textOf(values, key)};
        for (const std::string& name : names) {
            if (!name.empty() && !kind.knows(name) && !allowed.contains(name)) {
                _problems.row(table, row,
                              "names the unknown " + kind.name + " \"" + name + "\" in \"" + std::string(key) + "\"");
            }
        }
    }

    // Icons and outcomes name an id whose kind another field gives ("ingredient" and "sugar").
    const Kind* kindNamedBy(const std::string& word) const {
        std::string kind = lowered(word);
        if (kind == "ingredient") {
            return &_ingredient;
        }
        if (kind == "recipe") {
            return &_recipe;
        }
        if (kind == "character") {
            return &_character;
        }
        return nullptr;
    }

    // Unlike field(), the kind can change from row to row, so completeness is tested for each row
    // and not once for the table.
    void typedField(std::string_view tableName, std::string_view kindKey, std::string_view idKey) {
        const GameTable* table = _tables.find(tableName);
        if (table == nullptr) {
            return;
        }
        for (const TableRow& row : table->rows()) {
            if (const Kind* kind = kindNamedBy(textOf(*row, kindKey)); kind != nullptr && kind->complete) {
                entries(*table, row, idKey, *row, *kind, false, {});
            }
        }
    }

    void checkFood() {
        for (const char* key : {"ingredient1", "ingredient2", "ingredient3", "ingredient4", "ingredient5"}) {
            field("recipes", key, _ingredient);
        }
        // "[rare]" is accepted as it stands, though no ingredient row has that id.
        field("traits", "ingredient", _ingredient, true, {"[rare]"});
        field("traits", "tag", _tag, true);
        if (const GameTable* config = _tables.find("global_config")) {
            // The value is an object whose keys are the ingredient ids, so field() cannot read it.
            // An absent key gives a null value, whose loop ends at once. The is_object() test
            // keeps arrays out, since key() throws on an iterator that is not over an object.
            const nlohmann::ordered_json& starting =
                config->data.value("startingIngredients", nlohmann::ordered_json());
            for (auto it = starting.begin(); starting.is_object() && it != starting.end(); ++it) {
                if (_ingredient.complete && !_ingredient.knows(it.key())) {
                    // The config has no row to point at, so the fault is laid on the table.
                    _problems.table(*config,
                                    "\"startingIngredients\" names the unknown ingredient \"" + it.key() + "\"");
                }
            }
        }
    }

    void checkPeople() {
        for (const char* key : {"trait_1", "trait_2", "trait_3"}) {
            field("chefs", key, _trait);
        }
        for (const char* key : {"start_recipe_1", "start_recipe_2", "start_recipe_3", "start_recipe_4"}) {
            field("chefs", key, _recipe);
        }
        field("chefs", "home", _location, true);
        checkJudgePreferences();
        // Contenders are chefs or enemies; a judge's id is reported here, although _character
        // would accept it.
        field("awards", "contender_id", _contender, true);
        field("awards", "contender_recipe", _recipe, true);
        field("awards", "chef_picked", _chef, false, {"associated_chef"});
    }

    // A preference reads "kind: value"; its value must be a word of that kind, or the judge never rewards it.
    void checkJudgePreferences() {
        const GameTable* judges = _tables.find("judges");
        if (judges == nullptr) {
            return;
        }
        // Points at the members instead of copying the sets. The keys are lower case to match
        // lowered().
        const std::map<std::string, const Kind*> kinds = {
            {"type", &_type}, {"tag", &_tag}, {"geography", &_geography}, {"ingredient", &_ingredient}};
        for (const TableRow& row : judges->rows()) {
            for (const char* key : {"preference1", "preference2", "preference3", "preference4"}) {
                std::string preference = textOf(*row, key);
                std::size_t colon = preference.find(": ");
                // The end iterator stands for both failures, no ": " in the text and a word that
                // is not a kind. An empty preference has no colon either, so all four fields must
                // be filled, unlike the fields that field() checks.
                auto kind = colon == std::string::npos ? kinds.end() : kinds.find(lowered(preference.substr(0, colon)));
                if (kind == kinds.end()) {
                    _problems.row(*judges, row,
                                  "has \"" + std::string(key) + "\" \"" + preference +
                                      "\", which is not \"type\", \"tag\", \"geography\" or "
                                      "\"ingredient\", a colon and a value");
                    continue;
                }
                // Skips the colon and the space. In "Tag: spicy" the colon is at 3, the kind is
                // "tag" and the value starts at 5, "spicy".
                std::string value = preference.substr(colon + 2);
                if (kind->second->complete && !kind->second->knows(value)) {
                    _problems.row(*judges, row, "prefers the unknown " + kind->second->name + " \"" + value + "\"");
                }
            }
        }
    }

    void checkShops() {
        field("black_market", "npc_id", _npc);
        field("black_market", "ingredient", _ingredient);
        field("store", "chef", _chef);
        field("trainings", "chef_restriction", _chef, true, {"any"});
    }

    void checkStory() {
        // Names a track by its title, whereas "country" in checkWorld() names a row of "music".
        field("tutorials", "music", _track);
        field("news_articles", "trigger_type", _newsTrigger);
        field("news_articles", "chef_recruit", _chef);
        // May hold an article id or a trigger word, while "trigger_type" above takes a trigger
        // word only.
        field("news_corner", "trigger_news_id", _article);
        field("news_corner", "corner_portrait", _character);
        field("tips", "location", _location, false, {"global"});
        typedField("tips", "tip_icon_type", "tip_icon");
        field("vedoz_locations", "vedozfight_id", _competition);
    }

    void checkEncounters() {
        field("npcs", "start_loc", _location);
        field("npcs", "end_loc", _location);
        typedField("npcs", "icon_type", "icon_ref");
        for (const char* outcome : {"result1", "result2"}) {
            // Builds the pair "result1_resourcetype" and "result1_resource". The joined strings
            // are temporaries that live until the call returns, which is long enough for the
            // string_view parameters.
            typedField("npcs", std::string(outcome) + "_resourcetype", std::string(outcome) + "_resource");
        }
        field("world_events", "trigger_location", _location);
        field("world_events", "npc_character", _character);
        typedField("world_events", "icon_type", "icon_ref");
        for (const char* outcome : {"result1a", "result1b", "result2a", "result2b"}) {
            typedField("world_events", std::string(outcome) + "_resourcetype", std::string(outcome) + "_resource");
        }
    }

    void checkWorld() {
        field("locations", "citiesUnlocked", _location, true);
        for (const char* key : {"marketStaple", "marketCommon", "marketUncommon", "marketRare"}) {
            field("locations", key, _ingredient, true);
        }
        field("locations", "visit_reward_ingredient", _ingredient);
        // The country is looked up as a row id of "music"; that row's "pool" in turn lists track
        // titles, checked next.
        field("locations", "country", _musicRow);
        field("music", "pool", _track, true);
        for (std::string_view table : {"competition", "pvp_competitions"}) {
            // Only "competition" may be set in a hide-out; a row of "pvp_competitions" must name a
            // row of "locations".
            field(table, "location_id", table == "competition" ? _place : _location);
            field(table, "judgeIDPool", _judge, true);
            field(table, "opponentRef", _character);
            field(table, "dishPool", _recipe, true);
            // The announcer is no character of a table; the world rules report a round that gives it a line.
            field(table, "introCharacter", _character, false, kAnnouncerIds);
            field(table, "outroCharacterVictory", _character, false, kAnnouncerIds);
            typedField(table, "competitionIcon_type", "competitionIcon");
            field(table, "themePool_ingredient", _ingredient, true);
            field(table, "preselectedThemes_ingredients", _ingredient, true);
            // A theme no recipe carries can never be hit.
            for (const auto& [pool, preselected, kind] :
                 {std::tuple{"themePool_tag", "preselectedThemes_tag", &_tag},
                  std::tuple{"themePool_geography", "preselectedThemes_geography", &_geography},
                  std::tuple{"themePool_type", "preselectedThemes_type", &_type}}) {
                field(table, pool, *kind, true);
                field(table, preselected, *kind, true);
            }
            field(table, "ingredientsRewardPool", _ingredient, true);
            field(table, "chefRestrictions", _chef, true, {"any"});
        }
    }

    const GameTables& _tables;
    TableProblems _problems;
    // kindNamedBy() and the preference map hand out pointers to these, so they must stay in place
    // while run() works.
    Kind _ingredient, _recipe, _chef, _judge, _contender, _character, _location, _place, _competition, _npc;
    Kind _article, _newsTrigger, _track, _musicRow, _type, _tag, _geography, _trait;
};

} // namespace

// The checker lives for this one call, so its sets are built afresh from the tables passed in.
void TableChecks::references(const GameTables& tables, Diagnostics& out) {
    ReferenceCheck(tables, out).run();
}

} // namespace brazemire::bake::tables
