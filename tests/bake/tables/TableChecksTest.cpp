// Each family of table rules, shown on a small set of tables that keeps them all and then breaks one.

#include "tables/TableChecks.h"

#include "tables/TutorialSections.h"

#include <functional>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace brazemire::bake::tables {

namespace {

using Json = nlohmann::ordered_json;

// Rows the game's code names, which every table set must have whatever it tests.
void addRowsTheCodeAsksFor(std::map<std::string, Json>& t) {
    // Indexing with [] adds a missing row, so these two join the enemy already in the table. One
    // of the faults erases vedoz again and expects the table to be reported for lacking him.
    t["enemies"]["vedoz"] = {{"type", "Boss"}};
    t["enemies"]["giggles"] = {{"type", "Generic"}};
    for (const char* award : {"dish_of_the_year", "geo_hero", "tamer_of_vedozes"}) {
        // The copies take over the contenders, the associated chef and the trigger of the_duzozo,
        // so that row must be in place before this function runs.
        t["awards"][award] = t["awards"]["the_duzozo"];
    }
    // Dishes stand in the order of the contenders, so "savannah, vedori" needs two entries, here
    // the same dish twice. With a single coq_au_vin there is none for vedori, which is what the
    // fault "dish award rival without a dish" shows.
    t["awards"]["dish_of_the_year"]["contender_recipe"] = "coq_au_vin, coq_au_vin";
    for (const char* training : {"resetattribs_50", "meditation_60"}) {
        // Appended behind class_1 and brainboost_1: class_1 has to stay the first training, and
        // the faults reach those two at index 0 and 1.
        t["trainings"].push_back({{"training_ID", training}, {"success_chance", "100%"}});
    }
    for (const char* pack : {"gems_10", "gems_50", "gems_100", "gems_500", "gems_999"}) {
        // A gem pack must use its item_id as its shortcode too. The first pack lands at index 2,
        // behind the two skins, and the fault "gem pack by another code" counts on finding gems_10
        // there.
        t["store"].push_back({{"item_id", pack}, {"category", "gems"}, {"gs_shortcode", pack}, {"gem_received", 10}});
    }
    t["store"].push_back(
        {{"item_id", "chef_slot"}, {"category", "features"}, {"gs_shortcode", "chef_slot"}, {"gem_cost", 10}});
    for (const char* pack : {"ingredient_pack_silver", "ingredient_pack_gold", "ingredient_pack_diamond"}) {
        // The diamond pack has to remain the last row of the store: the fault "pack tier" reaches
        // it through back() and expects the report to name it.
        t["store"].push_back({{"item_id", pack},
                              {"category", "ingredients"},
                              {"gs_shortcode", pack},
                              {"gem_cost", 10},
                              {"max_ingredient_tier", "Rare"}});
    }
}

// The smallest world in which the opening can be played: Paris and Provins, Vedori and her three recipes, one
// judge, one rival, and a row of every other table.
std::map<std::string, Json> validTables() {
    // Built anew on every call and returned by value, so a test can damage its set without
    // touching another's. The rows refer to one another by id, and the faults reach rows of the
    // list tables by position. A row put in the middle of a list therefore shifts what the faults
    // behind it hit.
    std::map<std::string, Json> t;
    auto recipe = [](const char* type, int power, std::vector<const char*> ingredients) {
        Json row = {{"type", type}, {"geography", "french"}, {"startPower", power}, {"tag1", "cheesy"}};
        for (std::size_t i = 0; i < ingredients.size(); ++i) {
            // The columns count from 1 and the list from 0: egg, milk, flour become ingredient1,
            // ingredient2 and ingredient3. Only a recipe with four entries, such as coq_au_vin,
            // gets an ingredient4.
            row["ingredient" + std::to_string(i + 1)] = ingredients[i];
        }
        return row;
    };
    t["ingredients"] = Json::object();
    for (const char* id : {"flour", "egg", "milk", "chicken"}) {
        t["ingredients"][id] = {{"rarity", "Staple"}, {"ingredientType", "starches"}, {"enabled", "X"}};
    }
    // The black market below offers fig, and a staple on offer there is reported, so fig has to
    // keep a rarity other than Staple. Its "enabled" mark counts as well: once cleared, the recipe
    // that uses figs is reported.
    for (const char* id : {"fig", "foie_gras", "vinegar", "wine", "thyme"}) {
        t["ingredients"][id] = {{"rarity", "Rare"}, {"ingredientType", "fruits"}, {"enabled", "X"}};
    }
    // Every recipe has three to five different ingredients, and no two use the same set. The
    // quiche is Vedori's first recipe: its power of 10 is set against tutorial opponents of power
    // 1, and an opponent raised to 10 is already reported as one who may not be beaten. It also
    // has to use one of the starting ingredients, and uses both, egg and flour.
    t["recipes"] = {{"quiche_au_fromage", recipe("bread", 10, {"egg", "milk", "flour"})},
                    {"pan_seared_foie_gras_with_figs_and_port", recipe("meat", 16, {"fig", "foie_gras", "vinegar"})},
                    {"coq_au_vin", recipe("poultry", 14, {"chicken", "wine", "thyme", "flour"})}};
    // No row is called french_artiste, the second trait of Vedori. It is covered by the pattern
    // row "[geo]_artiste", french being a geography of the recipes, while klingon_artiste has the
    // same shape and is reported as unknown. The ingredient cell of sweet_tooth is a list parted
    // by commas.
    t["traits"] = {{"hidden_potential", Json::object()},
                   {"crusader", Json::object()},
                   {"[geo]_artiste", Json::object()},
                   {"sweet_tooth", {{"ingredient", "fig, milk"}, {"tag", "cheesy"}}}};
    // The three traits must differ, and "home" is a list in which each name must be a location.
    // Vedori passes without a recruit battle and without "isPurchaseable". A copy of her row under
    // the id vinny does not, and this is how the faults show the rules for recruited chefs.
    t["chefs"] = {{"vedori",
                   {{"trait_1", "hidden_potential"},
                    {"trait_2", "french_artiste"},
                    {"trait_3", "crusader"},
                    {"start_recipe_1", "quiche_au_fromage"},
                    {"start_recipe_2", nullptr},
                    {"home", "paris, provins"},
                    {"gender", "female"}}}};
    t["enemies"] = {{"savannah", {{"type", "Generic"}}}};
    // A preference is a kind and a value, and the value must exist: bread, cheesy and french come
    // from the recipes, fig from the ingredients. In each level the low bound lies below the high
    // one, though neighbouring levels overlap, such as 3 to 8 and 7 to 22. Equal bounds are not
    // enough: l4_high lowered to 35, the value of l4_low, is reported.
    t["judges"] = {{"anna",
                    {{"preference1", "type: bread"},
                     {"preference2", "tag: cheesy"},
                     {"preference3", "geography: french"},
                     {"preference4", "ingredient: fig"},
                     {"gender", "female"},
                     {"scalePower", 2},
                     {"l1_low", 3},
                     {"l1_high", 8},
                     {"l2_low", 7},
                     {"l2_high", 22},
                     {"l3_low", 20},
                     {"l3_high", 37},
                     {"l4_low", 35},
                     {"l4_high", 62},
                     {"l5_low", 58},
                     {"l5_high", 90},
                     {"l6_low", 70},
                     {"l6_high", 115}}},
                   {"duchess", Json::object()}};
    // The loop hands out references into the table, so the texts are written into the rows
    // themselves, and duchess, still empty at this point, gets hers as well.
    for (auto& [id, judge] : t["judges"].items()) {
        for (const char* reaction : {"orgasmic", "good", "cautious", "disgust"}) {
            for (const char* trigger : {"3_themes_hit", "pref_1_hit", "pref_2_hit", "pref_3_hit", "pref_4_hit",
                                        "1_2_themes_hit", "default"}) {
                // Four reactions by seven triggers make 28 keys for each judge, such as
                // cautious_pref_3_hit. An empty text in that one key is enough for a report.
                judge[std::string(reaction) + "_" + trigger] = "Mm.";
            }
        }
    }
    // Copies every key of anna into duchess, so the two rows end up with equal contents. It comes
    // after the row of anna is complete; done earlier, it would leave out whatever was still to be
    // added to her.
    t["judges"]["duchess"].update(t["judges"]["anna"]);
    t["dialogue"] = Json::object();
    for (const char* key :
         {"announcer_intro", "start_of_new_round", "announcer_player_dish_reveal", "announcer_opponent_dish_reveal"}) {
        // The braces make a list with one text in it, not a bare text. The rule asks for a list,
        // and the empty one that a fault puts into "start_of_new_round" is reported.
        t["dialogue"][key] = {"Aprons on!"};
    }
    // The nested pairs become an object that gives each ingredient its amount. Prices kept in this
    // table are compared with those of the other tables: a fault adds a "pvp_gemcost" of 2 and
    // lets the black market ask 5 gems for the same good.
    t["global_config"] = {{"startingIngredients", {{"egg", 10}, {"flour", 10}}}, {"instalearnGems", 10}};
    // The opening needs a town on the cell (117,117), so Provins cannot move, not even by one cell
    // to 118. Paris sells all nine ingredients through its two market lists, which lets every
    // recipe be made, while Provins sells flour alone. "country" must name a row of the music
    // table. Map cells pass as texts, like "112" here, and as numbers, like 545 in the table of
    // hide-outs.
    t["locations"] = {{"paris",
                       {{"locationType", "major"},
                        {"country", "france"},
                        {"mapX", "112"},
                        {"mapY", "116"},
                        {"citiesUnlocked", "provins"},
                        {"marketStaple", "flour, egg, milk"},
                        {"marketCommon", "fig, foie_gras, vinegar, wine, thyme, chicken"},
                        {"fastTravelGem", "1"}}},
                      {"provins",
                       {{"locationType", "town"},
                        {"country", "france"},
                        {"mapX", "117"},
                        {"mapY", "117"},
                        {"marketStaple", "flour"},
                        {"fastTravelGem", nullptr}}}};
    // The battle from which the others are copied. Costing nothing and having an opponent of power
    // 1, it also meets the stricter rules for the two tutorial battles, where a cost of 50 or a
    // power of 10 is reported.
    Json battle = {{"competitionType", "quest"},
                   {"location_id", "paris"},
                   {"cashCost", 0},
                   {"gemCost", 0},
                   {"opponentPower", 1},
                   {"opponentRef", "savannah"},
                   {"opponentNamePool", "Savannah"},
                   {"judgeIDPool", "anna"},
                   {"dishPool", "quiche_au_fromage"},
                   {"introCharacter", "anna"},
                   {"outroCharacterVictory", "vedori"}};
    // Each copy is a separate value, so the changes below leave the Paris battles alone. The
    // ending "_2" makes provins_fair_2 a later round: it needs provins_fair beside it, held at the
    // same location.
    Json fair = battle;
    fair["location_id"] = "provins";
    fair["competitionType"] = "boss";
    Json fight = battle;
    // tibet is a row of vedoz_locations, not of locations. The hide-out and its fight name each
    // other, and when the fight moves to paris the report falls on the row of the hide-out.
    fight["location_id"] = "tibet";
    t["competition"] = {{"paris_tutorial1", battle},
                        {"paris_tutorial2", battle},
                        {"provins_fair", fair},
                        {"provins_fair_2", fair},
                        {"vedozfight_tibet", fight}};
    // An empty list has to be asked for: a Json value left unset would be written as null and not
    // as a table without rows.
    t["pvp_competitions"] = Json::array();
    // The hide-out must lie on the 850 x 420 map and on no town's cell. Rows of the map end at
    // 419, so a "mapY" of 420 is already off it, and (117,117) would put the hide-out on Provins.
    t["vedoz_locations"] = {{"tibet", {{"vedozfight_id", "vedozfight_tibet"}, {"mapX", 545}, {"mapY", 213}}}};
    // The titles must be among those checked() hands over with setTrackTitles, so a new title has
    // to be added in both places.
    t["music"] = {{"france", {{"pool", "Europe, Flying"}}}};
    // class_1 must come first, which a fault shows by swapping the two rows. The chances show both
    // forms, a plain percentage and a percentage times a stat; "0%" and the stat "charm" are
    // reported. The text "Unlocks Recipe Slot" is accepted for brainboost_1 and reported when
    // class_1 carries it.
    t["trainings"] = {{{"training_ID", "class_1"}, {"success_chance", "80%"}, {"chef_restriction", "any"}},
                      {{"training_ID", "brainboost_1"},
                       {"success_chance", "15%*skill"},
                       {"gem_cost", 15},
                       {"success_others", "Unlocks Recipe Slot"}}};
    // The id of a skin begins with the id of its chef, and vedori_floral needs vedori_default
    // beside it: with index 1 erased, the report falls on the floral row. Rows that share a
    // shortcode must also share a price, so another skin_standard would have to cost 20.
    t["store"] = {{{"item_id", "vedori_floral"},
                   {"category", "skins"},
                   {"gs_shortcode", "skin_standard"},
                   {"gem_cost", 20},
                   {"chef", "vedori"}},
                  {{"item_id", "vedori_default"},
                   {"category", "skins"},
                   {"gs_shortcode", "skin_default"},
                   {"gem_cost", 0},
                   {"chef", "vedori"}}};
    t["black_market"] = Json::array();
    for (int day = 1; day <= 7; ++day) {
        // One offer for each weekday, day 1 at index 0 and day 7 at index 6, so erasing index 6
        // leaves the trader a day short. The offers share one shortcode and therefore keep one
        // price, 5 gems.
        t["black_market"].push_back({{"npc_id", "black_market_france"},
                                     {"day", std::to_string(day)},
                                     {"ingredient", "fig"},
                                     {"gs_shortcode", "black_market_common"},
                                     {"cost_gems", "5"}});
    }
    // The two rows show two ways of having a place. The trader who stands needs a cell in
    // "start_x" and "start_y" and can leave "start_loc" empty; the one who roves needs two
    // different places in "start_loc" and "end_loc". The offers above find their trader by the id
    // black_market_france.
    t["npcs"] = {{"black_market_france",
                  {{"npc_type", "black_market"},
                   {"icon_type", "ingredient"},
                   {"icon_ref", "fig"},
                   {"result1_resourcetype", "cash"},
                   {"result2_resourcetype", nullptr},
                   {"move_type", "stand"},
                   {"start_x", 111},
                   {"start_y", 117},
                   {"start_loc", nullptr}}},
                 {"npc_paris_flour",
                  {{"npc_type", "merchant"},
                   {"move_type", "rove"},
                   {"start_loc", "paris"},
                   {"end_loc", "provins"},
                   {"icon_type", nullptr}}}};
    // The event must fire on a location and have both fame bounds. Its outcomes show a kind with
    // its resource (the ingredient wine), kinds that pass without one (fame and cash) and an empty
    // kind. Gems are refused as an outcome.
    t["world_events"] = {{"event_paris_pigeon",
                          {{"trigger_type", "location"},
                           {"trigger_location", "paris"},
                           {"npc_character", "anna"},
                           {"trigger_famelevel_min", 1},
                           {"trigger_famelevel_max", 6},
                           {"icon_type", "ingredient"},
                           {"icon_ref", "fig"},
                           {"result1a_resourcetype", "ingredient"},
                           {"result1a_resource", "wine"},
                           {"result1b_resourcetype", "fame"},
                           {"result2a_resourcetype", "cash"},
                           {"result2b_resourcetype", nullptr}}}};
    // The contenders may mix enemies and chefs, but one at least must be an enemy, so vedori alone
    // is reported. With CHEF_FAME_POINTS as the trigger "chef_picked" has to be associated_chef,
    // and naming a single chef there is one of the faults.
    t["awards"] = {{"the_duzozo",
                    {{"contender_id", "savannah, vedori"},
                     {"chef_picked", "associated_chef"},
                     {"contender_recipe", "coq_au_vin"},
                     {"trigger_logic", "CHEF_FAME_POINTS"}}}};
    t["news_articles"] = {{"fame_level_2", {{"trigger_type", "fame_level"}, {"chef_recruit", nullptr}}}};
    // "trigger_news_id" may name an article or a trigger, or hold the word default as here. Some
    // row must hold default, so changing this one to fame_level_2 makes the table itself be
    // reported.
    t["news_corner"] = {
        {{"corner_id", "default_corner_1"}, {"trigger_news_id", "default"}, {"corner_portrait", "anna"}}};
    // At least one tip must be global. A market tip has to show something its place sells: fig is
    // sold in paris, so the same tip moved to provins is reported.
    t["tips"] = {
        {"tip_global_1", {{"location", "global"}, {"tip_icon", "anna"}, {"tip_icon_type", "CHARACTER"}}},
        {"tip_paris_1",
         {{"location", "paris"}, {"tip_icon", "fig"}, {"tip_icon_type", "INGREDIENT"}, {"tip_type", "market"}}}};
    t["tutorials"] = Json::array();
    // Walks the list of sections that the header gives, so a section added there gets its pages
    // here without an edit. Page p of section s, with s counted from 0, lands at index 2 * s + p -
    // 1. Index 5 is thus the second page of the third section, the page that the fault "silent
    // page" empties.
    for (std::string_view section : kTutorialSections) {
        for (int page = 1; page <= 2; ++page) {
            // Both arms of the choice for "music" are wrapped in Json, since a text and a null
            // have no common type. Second pages carry null, which shows that a page may leave its
            // music empty.
            t["tutorials"].push_back({{"id", "tutorial_" + std::string(section) + "_" + std::to_string(page)},
                                      {"section", section},
                                      {"sequence", page},
                                      {"music", page == 1 ? Json("Europe") : Json(nullptr)},
                                      {"dialogue", "A line."}});
        }
    }
    // Has to come last, because it copies the_duzozo and appends to the trainings and the store.
    // An assignment to one of those tables after it would throw the added rows away.
    addRowsTheCodeAsksFor(t);
    return t;
}

// Writes each table out as the text of a file, loads it into GameTables and gives back what the
// rules report. The GameTables object is new on every call, so nothing carries over from one fault
// to the next.
Diagnostics checked(const std::map<std::string, Json>& data) {
    GameTables tables;
    tables.setTrackTitles({"Europe", "Flying"});
    // Each kind lists its ids with their skins. floral must stand here for vedori_floral in the
    // store to pass, while vedori_default passes without an entry. A fault adds the judge gordon
    // to the tables alone and is reported for it.
    tables.setCharacters({{"chef", {{"vedori", {"floral"}}}},
                          {"enemy", {{"savannah", {}}, {"vedoz", {}}, {"giggles", {}}}},
                          {"judge", {{"anna", {}}, {"duchess", {}}}}});
    Diagnostics problems;
    for (const auto& [name, rows] : data) {
        // The rows go under "data" beside a version, as in a table file. dump(1) below breaks the
        // text into indented lines, which lets a report give the line of a row instead of 1 for
        // everything.
        Json file = {{"version", "1_0_0"}, {"data", rows}};
        tables.add(name, "tables/" + name + ".json", file.dump(1), problems);
    }
    // Loading must raise no complaint even for a damaged set, so that a fault is found by the
    // rules and not by the reader. It is an EXPECT because an ASSERT cannot leave a function that
    // returns a value.
    EXPECT_TRUE(problems.empty());
    return TableChecks::all(tables);
}

TEST(TableChecksTest, TheSmallWorldKeepsEveryRule) {
    // The fault tests lean on this one: if the undamaged set already broke a rule, the report a
    // fault waits for might be there without it. Each problem becomes a failure of its own, so one
    // run shows them all.
    for (const Diagnostic& problem : checked(validTables())) {
        ADD_FAILURE() << problem.text();
    }
}

// One deliberate break together with the report it has to bring. breakIt changes a fresh valid
// set, and the last three fields say on which table and row the report must fall and what it must
// say.
struct Fault {
    const char* what;
    std::function<void(std::map<std::string, Json>&)> breakIt;
    // The name of the table alone; the test puts "tables/" before it and ".json" after it.
    const char* file;
    const char* row; // "" for a fault of the table as a whole
    // Looked for anywhere in the reason, so a telling part of the message is enough. Rewording a
    // rule's message means changing this text along with it.
    const char* words;
};

// Holds nothing of its own: it ties the test below to Fault values, which GetParam() then hands
// out one at a time.
class TableFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(TableFaultTest, IsReportedWithFileRowAndReason) {
    const Fault& fault = GetParam();
    std::map<std::string, Json> tables = validTables();
    fault.breakIt(tables);
    Diagnostics problems = checked(tables);
    // For the row vedori this gives the words: the row "vedori", with which the reason has to
    // begin. For a fault of the whole table it stays empty.
    std::string row = *fault.row == '\0' ? "" : "the row \"" + std::string(fault.row) + "\"";
    bool found = false;
    for (const Diagnostic& problem : problems) {
        bool inFile = problem.file == "tables/" + std::string(fault.file) + ".json";
        // rfind from position 0 can match at the very start alone, so a reason that mentions the
        // row further along does not count. A row's report must also give a line. For a fault of
        // the whole table neither is asked for, and the file and the words decide.
        bool atRow = row.empty() ? true : problem.reason.rfind(row, 0) == 0 && problem.line > 0;
        // One fitting report is enough, and others beside it are allowed, because a single break
        // can offend several rules at once.
        found = found || (inFile && atRow && problem.reason.find(fault.words) != std::string::npos);
    }
    // Gathers every report for the failure message, so a fault that is missed shows what was said
    // in its place.
    std::string all;
    for (const Diagnostic& problem : problems) {
        all += "\n  " + problem.text();
    }
    EXPECT_TRUE(found) << fault.what << ": expected " << fault.file << " " << row << " \"" << fault.words
                       << "\", got:" << all;
}

// Works on tables keyed by row id; rows of list tables are reached by index in the faults. A key
// that is missing is added, which is how faults bring in columns such as "themePool_tag". A
// misspelt table or row is added too, without an error, and then the intended row stays unbroken.
// Passing nullptr stores null, an empty cell.
void set(std::map<std::string, Json>& t, const char* table, const char* row, const char* key, Json value) {
    t[table][row][key] = std::move(value);
}

// Grouped by family of rules. The row is named by the id its table goes by: the key in most
// tables, and in the lists fields such as "item_id", "training_ID" or "npc_id". An empty row marks
// a fault of the whole table, such as a row that is gone.
const Fault kFaults[] = {
    // references
    {"unknown ingredient", [](auto& t) { set(t, "recipes", "coq_au_vin", "ingredient3", "thyme2"); }, "recipes",
     "coq_au_vin", "unknown ingredient \"thyme2\" in \"ingredient3\""},
    {"unknown trait", [](auto& t) { set(t, "chefs", "vedori", "trait_2", "klingon_artiste"); }, "chefs", "vedori",
     "unknown trait \"klingon_artiste\""},
    {"unknown home", [](auto& t) { set(t, "chefs", "vedori", "home", "atlantis"); }, "chefs", "vedori",
     "unknown location \"atlantis\""},
    {"judge preference", [](auto& t) { set(t, "judges", "anna", "preference2", "tag: fuzion"); }, "judges", "anna",
     "unknown recipe tag \"fuzion\""},
    {"award contender", [](auto& t) { set(t, "awards", "the_duzozo", "contender_id", "savannah, ghost"); }, "awards",
     "the_duzozo", "unknown chef or enemy \"ghost\""},
    {"black-market trader", [](auto& t) { t["black_market"][0]["npc_id"] = "black_market_mars"; }, "black_market",
     "black_market_mars", "unknown NPC"},
    {"competition judge", [](auto& t) { set(t, "competition", "provins_fair", "judgeIDPool", "anna, gordon"); },
     "competition", "provins_fair", "unknown judge \"gordon\""},
    {"competition theme", [](auto& t) { set(t, "competition", "provins_fair", "themePool_tag", "fuzion"); },
     "competition", "provins_fair", "unknown recipe tag \"fuzion\""},
    {"preselected theme",
     [](auto& t) { set(t, "competition", "provins_fair_2", "preselectedThemes_geography", "atlantean"); },
     "competition", "provins_fair_2", "unknown recipe geography \"atlantean\""},
    {"hide-out fight", [](auto& t) { set(t, "vedoz_locations", "tibet", "vedozfight_id", "vedozfight_moon"); },
     "vedoz_locations", "tibet", "unknown competition"},
    {"news corner",
     [](auto& t) {
         // "fame_lvl_2" is close to the article fame_level_2 but is neither an article nor a
         // trigger. The row is added beside the default corner, which stays, so the set does not
         // also lack its default.
         t["news_corner"].push_back({{"corner_id", "x"}, {"trigger_news_id", "fame_lvl_2"}});
     },
     "news_corner", "x", "unknown news article or news trigger"},
    {"news trigger", [](auto& t) { set(t, "news_articles", "fame_level_2", "trigger_type", "fame"); }, "news_articles",
     "fame_level_2", "unknown news trigger"},
    {"tip icon", [](auto& t) { set(t, "tips", "tip_global_1", "tip_icon", "gordon"); }, "tips", "tip_global_1",
     "unknown character \"gordon\""},
    {"event outcome", [](auto& t) { set(t, "world_events", "event_paris_pigeon", "result1a_resource", "wine2"); },
     "world_events", "event_paris_pigeon", "unknown ingredient \"wine2\""},
    {"music track", [](auto& t) { set(t, "music", "france", "pool", "Europe, Polka"); }, "music", "france",
     "unknown music track \"Polka\""},
    {"location music", [](auto& t) { set(t, "locations", "provins", "country", "narnia"); }, "locations", "provins",
     "unknown music row \"narnia\""},
    {"training restriction", [](auto& t) { t["trainings"][1]["chef_restriction"] = "vedori, ghost"; }, "trainings",
     "brainboost_1", "unknown chef \"ghost\""},
    // tutorial
    {"no tutorial town", [](auto& t) { set(t, "locations", "provins", "mapX", "118"); }, "locations", "",
     "no town on (117,117)"},
    {"tutorial town without a battle",
     [](auto& t) {
         // Both rounds have to go: provins_fair_2 is held in Provins too, and if it stayed the
         // town would still have a competition.
         t["competition"].erase("provins_fair");
         t["competition"].erase("provins_fair_2");
     },
     "locations", "provins", "not an open town with a market and a competition"},
    {"tutorial city", [](auto& t) { set(t, "locations", "provins", "locationType", "minor"); }, "locations", "provins",
     "not an open town"},
    {"paid tutorial battle", [](auto& t) { set(t, "competition", "paris_tutorial2", "cashCost", 50); }, "competition",
     "paris_tutorial2", "must cost nothing"},
    {"unwinnable tutorial battle", [](auto& t) { set(t, "competition", "paris_tutorial1", "opponentPower", 10); },
     "competition", "paris_tutorial1", "may not be won"},
    {"first recipe without a starting ingredient",
     [](auto& t) {
         // Replaces egg and flour. fig does go into another recipe, but the quiche is made of egg,
         // milk and flour, so Vedori's first recipe no longer uses anything from the start.
         t["global_config"]["startingIngredients"] = {{"fig", 1}};
     },
     "chefs", "vedori", "uses no starting ingredient"},
    {"taught recipe", [](auto& t) { set(t, "recipes", "coq_au_vin", "ingredient4", "egg"); }, "recipes", "coq_au_vin",
     "exactly those"},
    {"first training", [](auto& t) { std::swap(t["trainings"][0], t["trainings"][1]); }, "trainings", "",
     "must begin with \"class_1\""},
    {"silent page", [](auto& t) { t["tutorials"][5]["dialogue"] = ""; }, "tutorials",
     "tutorial_battle1_beforethemereveal_2", "no line"},
    {"page gap", [](auto& t) { t["tutorials"][1]["sequence"] = 3; }, "tutorials", "", "\"start\" with gaps"},
    {"missing section",
     [](auto& t) {
         // The same index is erased twice on purpose: once the first page of "battle1_start" is
         // gone, its second page moves up from index 3 to 2.
         t["tutorials"].erase(2);
         t["tutorials"].erase(2);
     },
     "tutorials", "", "no page of the section \"battle1_start\""},
    {"unknown section", [](auto& t) { t["tutorials"][0]["section"] = "strat"; }, "tutorials", "tutorial_start_1",
     "section \"strat\", which the game never starts"},
    // rows the code asks for
    {"no villain", [](auto& t) { t["enemies"].erase("vedoz"); }, "enemies", "", "no row \"vedoz\""},
    {"no award for beating him", [](auto& t) { t["awards"].erase("tamer_of_vedozes"); }, "awards", "",
     "no row \"tamer_of_vedozes\""},
    {"gem pack by another code", [](auto& t) { t["store"][2]["gs_shortcode"] = "gems_ten"; }, "store", "gems_10",
     "\"gs_shortcode\" is not its \"item_id\""},
    // prices
    {"two prices for one good",
     [](auto& t) {
         // vedori_floral sells skin_standard for 20 gems, so 25 in this later row contradicts it,
         // and the report falls on the later row. The skin "uniform" is not in the list of
         // characters either, but the test looks for the price alone.
         t["store"].push_back({{"item_id", "vedori_uniform"},
                               {"category", "skins"},
                               {"gs_shortcode", "skin_standard"},
                               {"gem_cost", 25},
                               {"chef", "vedori"}});
     },
     "store", "vedori_uniform", "\"skin_standard\" for 25 gems"},
    {"fast travel", [](auto& t) { set(t, "locations", "provins", "fastTravelGem", "2"); }, "locations", "provins",
     "\"fast_travel\" for 2 gems"},
    {"black market against config",
     [](auto& t) {
         // Neither price is wrong by itself. The clash appears once the first offer of the black
         // market, at 5 gems, gets the shortcode pvp_fee, which the configuration prices at 2. The
         // report names the offer, not the configuration.
         t["global_config"]["pvp_gemcost"] = 2;
         t["black_market"][0]["gs_shortcode"] = "pvp_fee";
     },
     "black_market", "black_market_france", "\"pvp_fee\" for 5 gems"},
    // cast
    {"flat power range", [](auto& t) { set(t, "judges", "anna", "l4_high", 35); }, "judges", "anna",
     "needs \"l4_low\" below \"l4_high\""},
    {"missing comment", [](auto& t) { set(t, "judges", "anna", "cautious_pref_3_hit", ""); }, "judges", "anna",
     "no comment in \"cautious_pref_3_hit\""},
    {"no stand-in judge", [](auto& t) { t["judges"].erase("duchess"); }, "judges", "", "no row \"duchess\""},
    {"announcer without lines", [](auto& t) { t["dialogue"]["start_of_new_round"] = Json::array(); }, "dialogue", "",
     "\"start_of_new_round\", a list of texts"},
    // characters
    {"uncatalogued judge", [](auto& t) { t["judges"]["gordon"] = t["judges"]["anna"]; }, "judges", "gordon",
     "not among the catalogue's judge characters"},
    {"uncatalogued skin", [](auto& t) { t["store"][0]["item_id"] = "vedori_pirate"; }, "store", "vedori_pirate",
     "the skin \"pirate\", which the catalogue does not list"},
    {"skin of another chef", [](auto& t) { t["store"][0]["item_id"] = "floral"; }, "store", "floral",
     "does not begin with \"vedori_\""},
    // cells
    {"off the map", [](auto& t) { set(t, "locations", "provins", "mapY", "420"); }, "locations", "provins",
     "needs a cell of the 850 x 420 map"},
    {"hide-out in a town",
     [](auto& t) {
         set(t, "vedoz_locations", "tibet", "mapX", 117);
         set(t, "vedoz_locations", "tibet", "mapY", 117);
     },
     "vedoz_locations", "tibet", "lies on the cell of \"provins\""},
    {"fight away from the hide-out", [](auto& t) { set(t, "competition", "vedozfight_tibet", "location_id", "paris"); },
     "vedoz_locations", "tibet", "held at \"paris\" rather than here"},
    {"rover with one leg", [](auto& t) { set(t, "npcs", "npc_paris_flour", "end_loc", nullptr); }, "npcs",
     "npc_paris_flour", "two different places"},
    {"trader nowhere", [](auto& t) { set(t, "npcs", "black_market_france", "start_x", nullptr); }, "npcs",
     "black_market_france", "needs a cell of the map"},
    {"chef for sale nowhere", [](auto& t) { set(t, "chefs", "vedori", "isPurchaseable", "true"); }, "chefs", "vedori",
     "the store sells no such chef"},
    {"chef sold but not for sale",
     [](auto& t) {
         // The copy has no "isPurchaseable", just as Vedori's row has none, while the store row
         // below sells vinny. That disagreement is the fault.
         t["chefs"]["vinny"] = t["chefs"]["vedori"];
         t["store"].push_back({{"item_id", "vinny"},
                               {"category", "chefs"},
                               {"gs_shortcode", "chef_unlock_low"},
                               {"gem_cost", 30},
                               {"chef", "vinny"}});
         // Gives vinny the recruit battle he needs at one of his homes, provins, following the
         // pattern <home>_recruit_vinny. Without it he would also break the rule shown by the next
         // chef fault.
         t["competition"]["provins_recruit_vinny"] = t["competition"]["provins_fair"];
         t["competition"]["provins_recruit_vinny"]["competitionType"] = "recruit";
     },
     "chefs", "vinny", "\"isPurchaseable\" is empty"},
    {"chef who cannot be recruited", [](auto& t) { t["chefs"]["vinny"] = t["chefs"]["vedori"]; }, "chefs", "vinny",
     "no recruit battle \"<home>_recruit_vinny\""},
    {"two traits", [](auto& t) { set(t, "chefs", "vedori", "trait_3", "hidden_potential"); }, "chefs", "vedori",
     "three different traits"},
    {"hopeless training", [](auto& t) { t["trainings"][0]["success_chance"] = "0%"; }, "trainings", "class_1",
     "no chance above 0"},
    {"recipe slot for cash", [](auto& t) { t["trainings"][0]["success_others"] = "Unlocks Recipe Slot"; }, "trainings",
     "class_1", "only brainboost_1 can sell"},
    {"award without an enemy", [](auto& t) { set(t, "awards", "the_duzozo", "contender_id", "vedori"); }, "awards",
     "the_duzozo", "no enemy among its contenders"},
    {"school award naming nobody",
     [](auto& t) { set(t, "awards", "geo_hero", "trigger_logic", "SCHOOL_TOWNS_VISITED"); }, "awards", "geo_hero",
     "needs a chef in \"chef_picked\""},
    {"chef award naming one chef", [](auto& t) { set(t, "awards", "the_duzozo", "chef_picked", "vedori"); }, "awards",
     "the_duzozo", "must be associated_chef"},
    {"dish award rival without a dish",
     [](auto& t) { set(t, "awards", "dish_of_the_year", "contender_recipe", "coq_au_vin"); }, "awards",
     "dish_of_the_year", "no dish in \"contender_recipe\" for vedori"},
    {"missing default skin", [](auto& t) { t["store"].erase(1); }, "store", "vedori_floral",
     "no skin row \"vedori_default\""},
    {"no default corner", [](auto& t) { t["news_corner"][0]["trigger_news_id"] = "fame_level_2"; }, "news_corner", "",
     "no row for \"default\""},
    {"no global tip", [](auto& t) { set(t, "tips", "tip_global_1", "location", "paris"); }, "tips", "",
     "no \"global\" tip"},
    // world
    {"istanbul", [](auto& t) { set(t, "locations", "paris", "citiesUnlocked", "provins, istanbul"); }, "locations",
     "paris", "unlocks \"istanbul\""},
    {"market without a staple", [](auto& t) { set(t, "locations", "provins", "marketStaple", nullptr); }, "locations",
     "provins", "without a staple"},
    {"geography with an underscore", [](auto& t) { set(t, "recipes", "coq_au_vin", "geography", "south_french"); },
     "recipes", "coq_au_vin", "geography ids hold no"},
    {"round elsewhere", [](auto& t) { set(t, "competition", "provins_fair_2", "location_id", "paris"); }, "competition",
     "provins_fair_2", "another \"location_id\" than its first round"},
    {"round alone", [](auto& t) { t["competition"].erase("provins_fair"); }, "competition", "provins_fair_2",
     "has no first round"},
    {"no name pool", [](auto& t) { set(t, "competition", "provins_fair", "opponentNamePool", nullptr); }, "competition",
     "provins_fair", "no opponent names"},
    {"announcer speaks", [](auto& t) { set(t, "competition", "provins_fair", "introCharacter", "announcer"); },
     "competition", "provins_fair", "announcer"},
    {"event without fame bounds",
     [](auto& t) { set(t, "world_events", "event_paris_pigeon", "trigger_famelevel_max", nullptr); }, "world_events",
     "event_paris_pigeon", "needs fame bounds"},
    {"event gives gems", [](auto& t) { set(t, "world_events", "event_paris_pigeon", "result1a_resourcetype", "GEM"); },
     "world_events", "event_paris_pigeon", "gives gems"},
    {"trader short of a weekday", [](auto& t) { t["black_market"].erase(6); }, "npcs", "black_market_france",
     "without offers on every weekday"},
    {"staple on the black market", [](auto& t) { t["black_market"][2]["ingredient"] = "flour"; }, "black_market",
     "black_market_france", "sells the staple \"flour\""},
    {"black market day 0", [](auto& t) { t["black_market"][0]["day"] = "0"; }, "black_market", "black_market_france",
     "needs a weekday"},
    {"announcer's line", [](auto& t) { set(t, "competition", "paris_tutorial1", "outroCharacterVictory", "jimmy"); },
     "competition", "paris_tutorial1", "gives \"outroCharacterVictory\" to the announcer"},
    {"NPC gives gems", [](auto& t) { set(t, "npcs", "black_market_france", "result1_resourcetype", "gem"); }, "npcs",
     "black_market_france", "gives gems"},
    // invention
    {"ingredient no market sells",
     [](auto& t) { set(t, "locations", "paris", "marketCommon", "foie_gras, vinegar, wine, thyme, chicken"); },
     "recipes", "pan_seared_foie_gras_with_figs_and_port", "no market sells \"fig\""},
    {"two ingredients", [](auto& t) { set(t, "recipes", "quiche_au_fromage", "ingredient3", nullptr); }, "recipes",
     "quiche_au_fromage", "three to five different ingredients"},
    {"an ingredient twice", [](auto& t) { set(t, "recipes", "quiche_au_fromage", "ingredient3", "egg"); }, "recipes",
     "quiche_au_fromage", "three to five different ingredients"},
    {"disabled ingredient", [](auto& t) { set(t, "ingredients", "fig", "enabled", nullptr); }, "recipes",
     "pan_seared_foie_gras_with_figs_and_port", "\"fig\" is not enabled"},
    {"one pot, two dishes",
     [](auto& t) {
         // The copy holds egg, milk, flour; swapping its first and third makes it flour, milk,
         // egg. The set is the same in another order, so the fault shows that order does not tell
         // two recipes apart.
         t["recipes"]["quiche_lorraine"] = t["recipes"]["quiche_au_fromage"];
         set(t, "recipes", "quiche_lorraine", "ingredient1", "flour");
         set(t, "recipes", "quiche_lorraine", "ingredient3", "egg");
     },
     "recipes", "quiche_lorraine", "same ingredients as \"quiche_au_fromage\""},
    // numbers
    {"power in words", [](auto& t) { set(t, "recipes", "coq_au_vin", "startPower", "lots"); }, "recipes", "coq_au_vin",
     "\"lots\" in \"startPower\", which the game reads as a number"},
    {"no power", [](auto& t) { set(t, "recipes", "coq_au_vin", "startPower", 0); }, "recipes", "coq_au_vin",
     "power above 0"},
    {"threshold in words", [](auto& t) { set(t, "judges", "anna", "l3_low", "twenty"); }, "judges", "anna",
     "in \"l3_low\""},
    {"chance as a percentage", [](auto& t) { set(t, "world_events", "event_paris_pigeon", "chance", 25); },
     "world_events", "event_paris_pigeon", "outside 0 to 1"},
    // tips
    {"market tip", [](auto& t) { set(t, "tips", "tip_paris_1", "location", "provins"); }, "tips", "tip_paris_1",
     "\"fig\" at the market of \"provins\", which does not sell it"},
    {"chef tip",
     [](auto& t) {
         // A chef tip must stand where that chef's recruit battle is held. Vedori has no such
         // battle in the tables, so a tip about her in paris cannot be right.
         t["tips"]["tip_paris_2"] = {{"location", "paris"}, {"tip_icon", "vedori"}, {"tip_type", "chef"}};
     },
     "tips", "tip_paris_2", "recruit battle is held elsewhere"},
    // enumerations
    {"chef gender", [](auto& t) { set(t, "chefs", "vedori", "gender", "robot"); }, "chefs", "vedori",
     "\"robot\" in \"gender\""},
    {"enemy type", [](auto& t) { set(t, "enemies", "savannah", "type", "Minion"); }, "enemies", "savannah",
     "in \"type\""},
    {"rarity", [](auto& t) { set(t, "ingredients", "fig", "rarity", "Legendary"); }, "ingredients", "fig",
     "in \"rarity\""},
    {"resource kind", [](auto& t) { set(t, "world_events", "event_paris_pigeon", "result1b_resourcetype", "gold"); },
     "world_events", "event_paris_pigeon", "in \"result1b_resourcetype\""},
    {"event trigger", [](auto& t) { set(t, "world_events", "event_paris_pigeon", "trigger_type", "LOCATION"); },
     "world_events", "event_paris_pigeon", "fires only on \"location\""},
    {"training stat", [](auto& t) { t["trainings"][1]["success_chance"] = "15%*charm"; }, "trainings", "brainboost_1",
     "\"charm\", which is not skill"},
    {"pack tier", [](auto& t) { t["store"].back()["max_ingredient_tier"] = nullptr; }, "store",
     "ingredient_pack_diamond", "without a rarity"},
    {"award trigger", [](auto& t) { set(t, "awards", "the_duzozo", "trigger_logic", "FAME"); }, "awards", "the_duzozo",
     "in \"trigger_logic\""},
    {"competition icon",
     [](auto& t) {
         set(t, "competition", "provins_fair", "competitionIcon_type", "character");
         set(t, "competition", "provins_fair", "competitionIcon", "nobody");
     },
     "competition", "provins_fair", "unknown character \"nobody\" in \"competitionIcon\""},
    {"second home", [](auto& t) { set(t, "chefs", "vedori", "home", "paris, atlantis"); }, "chefs", "vedori",
     "unknown location \"atlantis\" in \"home\""},
};

// Makes one test of each entry, numbered by its position in the list, so an entry put in the
// middle renumbers those behind it. The "what" text in the failure message tells which fault it
// was.
INSTANTIATE_TEST_SUITE_P(Rules, TableFaultTest, ::testing::ValuesIn(kFaults));

} // namespace

} // namespace brazemire::bake::tables
