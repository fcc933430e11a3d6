/*
 * Checks that the game tables hold what the scripted opening relies on: a town to shop and fight
 * in, the heroine and her first recipe, the opening battles, the taught recipes, the first
 * training and the dialogue pages. One TutorialCheck runs them all in turn and sends their faults
 * through one TableProblems. They pass a single value on: the start power of the heroine's first
 * recipe, which the battle check compares with the opponents. A check whose table is absent ends
 * without a fault.
 */
#include "tables/TableChecks.h"
#include "tables/TableProblems.h"
#include "tables/TutorialSections.h"

#include <array>
#include <fmt/format.h>

namespace brazemire::bake::tables {

namespace {

// The cell where the opening sends the player to shop and fight, and the battles and recipes it plays.
constexpr int kTutorialColumn = 117;
constexpr int kTutorialRow = 117;
constexpr std::array<std::string_view, 2> kTutorialBattles = {"paris_tutorial1", "paris_tutorial2"};
constexpr std::string_view kHeroine = "vedori";
constexpr std::string_view kFirstTraining = "class_1";
// A recipe the tutorial teaches, with the whole set of ingredients it must be made of.
struct TaughtRecipe {
    std::string_view id;
    // A set, so the order of the ingredient columns in the table does not matter.
    std::set<std::string> ingredients;
};

const std::array<TaughtRecipe, 2> kTaughtRecipes = {{
    {"pan_seared_foie_gras_with_figs_and_port", {"fig", "foie_gras", "vinegar"}},
    {"coq_au_vin", {"wine", "thyme", "chicken", "flour"}},
}};

// The first match wins, and null means that no row has the id. The result points into the vector
// passed in, so callers keep that vector in a local for as long as they use the row.
const TableRow* rowWithId(const std::vector<TableRow>& rows, std::string_view id) {
    for (const TableRow& row : rows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Empty cells are left out and repeats fall together: "wine", "", "thyme", "wine" gives the set of
// thyme and wine.
std::set<std::string> ingredientsOf(const nlohmann::ordered_json& recipe) {
    std::set<std::string> ingredients;
    for (const char* key : {"ingredient1", "ingredient2", "ingredient3", "ingredient4", "ingredient5"}) {
        if (std::string id = textOf(recipe, key); !id.empty()) {
            ingredients.insert(id);
        }
    }
    return ingredients;
}

// One filled list of the four is enough to make a market.
bool hasMarket(const nlohmann::ordered_json& location) {
    for (const char* key : {"marketStaple", "marketCommon", "marketUncommon", "marketRare"}) {
        if (!listOf(location, key).empty()) {
            return true;
        }
    }
    return false;
}

// A town or rare town starts unlocked; cities wait for their boss chain.
bool startsOpen(const nlohmann::ordered_json& location) {
    std::string type = textOf(location, "locationType");
    return type == "town" || type == "rare_town";
}

class TutorialCheck {
public:
    TutorialCheck(const GameTables& tables, Diagnostics& out) : _tables(tables), _problems(out) {}

    // checkHeroine must come before checkBattles, which needs its result. The order of the others
    // only settles the order of the diagnostics.
    void run() {
        checkTutorialTown();
        int firstPower = checkHeroine();
        checkBattles(firstPower);
        checkTaughtRecipes();
        checkFirstTraining();
        checkPages();
    }

private:
    void checkTutorialTown() {
        const GameTable* locations = _tables.find("locations");
        if (locations == nullptr) {
            return;
        }
        std::vector<std::string> here;
        for (const TableRow& row : locations->rows()) {
            // numberOf gives an optional, and an empty one equals no number, so a row without
            // coordinates is simply passed over.
            if (numberOf(*row, "mapX") == kTutorialColumn && numberOf(*row, "mapY") == kTutorialRow) {
                // Counted before it is judged, so a faulty town on the cell gets its own fault and
                // not the "no town" one as well.
                here.push_back(row.id);
                if (!startsOpen(*row) || !hasMarket(*row) || !hasCompetition(row.id)) {
                    _problems.row(*locations, row,
                                  "stands on the tutorial's cell (117,117) but is not an open town with a market "
                                  "and a competition");
                }
            }
        }
        if (here.empty()) {
            _problems.table(*locations, "has no town on (117,117), where the tutorial sends the player to shop and "
                                        "fight");
        }
    }

    bool hasCompetition(const std::string& location) const {
        const GameTable* competitions = _tables.find("competition");
        if (competitions == nullptr) {
            // Without the table there is nothing to judge by, so the town is not blamed.
            return true;
        }
        for (const TableRow& row : competitions->rows()) {
            if (textOf(*row, "location_id") == location) {
                return true;
            }
        }
        return false;
    }

    // The upgrade tutorial spends starting ingredients on Vedori's first recipe, so one of them must be in it.
    int checkHeroine() {
        // The result is the start power of her first recipe, or 0 when it cannot be known;
        // checkBattles takes 0 as the sign to leave out its comparison of powers.
        const GameTable* chefs = _tables.find("chefs");
        const GameTable* recipes = _tables.find("recipes");
        const GameTable* config = _tables.find("global_config");
        if (chefs == nullptr || recipes == nullptr || config == nullptr) {
            return 0;
        }
        std::vector<TableRow> chefRows = chefs->rows();
        const TableRow* heroine = rowWithId(chefRows, kHeroine);
        if (heroine == nullptr) {
            _problems.table(*chefs, "has no row \"vedori\", the heroine");
            return 0;
        }
        // The first star follows the pointer to the row, the second takes the row's JSON.
        std::string first = textOf(**heroine, "start_recipe_1");
        std::vector<TableRow> recipeRows = recipes->rows();
        const TableRow* recipe = rowWithId(recipeRows, first);
        if (recipe == nullptr) {
            // A first recipe that is not in the table is not reported here; its power just stays
            // unknown.
            return 0;
        }
        // When the config has no such key the default is a JSON null, which is no object, so no
        // ingredient matches and the fault below is raised.
        const nlohmann::ordered_json& starting = config->data.value("startingIngredients", nlohmann::ordered_json());
        bool usesStarting = false;
        for (const std::string& ingredient : ingredientsOf(**recipe)) {
            // One shared ingredient is enough: with flour and egg to start with, a recipe of flour
            // and milk passes.
            usesStarting = usesStarting || (starting.is_object() && starting.contains(ingredient));
        }
        if (!usesStarting) {
            _problems.row(*chefs, *heroine,
                          "starts with \"" + first +
                              "\", which uses no starting ingredient, so the upgrade tutorial "
                              "cannot end");
        }
        // The cast drops a fraction, and a missing power becomes 0.
        return static_cast<int>(numberOf(**recipe, "startPower").value_or(0));
    }

    // The opening battles are fought before the player can earn anything, with Vedori's first recipe alone.
    void checkBattles(int firstPower) {
        const GameTable* competitions = _tables.find("competition");
        if (competitions == nullptr) {
            return;
        }
        std::vector<TableRow> rows = competitions->rows();
        for (std::string_view id : kTutorialBattles) {
            const TableRow* row = rowWithId(rows, id);
            if (row == nullptr) {
                _problems.table(*competitions, "has no competition \"" + std::string(id) + "\" for the tutorial");
                continue;
            }
            // A cost that is not given counts as 0, so only a stated price is a fault.
            if (numberOf(**row, "cashCost").value_or(0) != 0 || numberOf(**row, "gemCost").value_or(0) != 0) {
                _problems.row(*competitions, *row, "is a tutorial battle and must cost nothing to enter");
            }
            double power = numberOf(**row, "opponentPower").value_or(0);
            // Equal power is a fault too: against a first recipe of 100, an opponent of 99 passes
            // and one of 100 is reported. A missing opponent power counts as 0 and passes.
            if (firstPower > 0 && power >= firstPower) {
                _problems.row(*competitions, *row,
                              fmt::format("is a tutorial battle, but its opponent's power {} is not below the {} of "
                                          "Vedori's first recipe, so it may not be won",
                                          power, firstPower));
            }
        }
    }

    void checkTaughtRecipes() {
        const GameTable* recipes = _tables.find("recipes");
        if (recipes == nullptr) {
            return;
        }
        std::vector<TableRow> rows = recipes->rows();
        for (const TaughtRecipe& taught : kTaughtRecipes) {
            const TableRow* row = rowWithId(rows, taught.id);
            if (row == nullptr) {
                _problems.table(*recipes, "has no recipe \"" + std::string(taught.id) +
                                              "\", which the tutorial "
                                              "teaches");
            } else if (ingredientsOf(**row) != taught.ingredients) {
                // The sets are compared whole, so an extra ingredient is as much a fault as a
                // missing one: "coq_au_vin" with an onion added is reported just like one without
                // thyme.
                _problems.row(*recipes, *row,
                              "is taught by the tutorial from the ingredients it hands out, so it "
                              "must be made of exactly those");
            }
        }
    }

    void checkFirstTraining() {
        const GameTable* trainings = _tables.find("trainings");
        if (trainings == nullptr) {
            return;
        }
        std::vector<TableRow> rows = trainings->rows();
        // The test for an empty table comes first, since front() may not be called on an empty
        // vector.
        if (rows.empty() || rows.front().id != kFirstTraining) {
            _problems.table(*trainings, "must begin with \"class_1\", the training the tutorial shows first");
        }
    }

    // Each section's pages are numbered from 1 without gaps, and every page has a line for Vedori to say.
    void checkPages() {
        const GameTable* tutorials = _tables.find("tutorials");
        if (tutorials == nullptr) {
            return;
        }
        // The page numbers met so far, by section.
        std::map<std::string, std::set<int>> pages;
        for (const TableRow& row : tutorials->rows()) {
            if (textOf(*row, "dialogue").empty()) {
                _problems.row(*tutorials, row, "has no line in \"dialogue\"");
            }
            // A row without a number counts as page 0, which makes its section fail the test for
            // starting at 1.
            int sequence = static_cast<int>(numberOf(*row, "sequence").value_or(0));
            // The section's set is made when its first row is met; insert() reports false in
            // "second" when the number is there already.
            if (!pages[textOf(*row, "section")].insert(sequence).second) {
                _problems.row(*tutorials, row, fmt::format("repeats page {} of its section", sequence));
            }
        }
        for (const auto& [section, numbers] : pages) {
            // The numbers in a set are distinct, so if they start at 1 and the greatest equals
            // their count there can be no gap: 1, 2, 3 passes, while 1, 2, 4 holds three numbers
            // but ends at 4.
            if (numbers.empty() || *numbers.begin() != 1 || *numbers.rbegin() != static_cast<int>(numbers.size())) {
                _problems.table(*tutorials,
                                "numbers the pages of the section \"" + section + "\" with gaps or not from 1");
            }
        }
        // The sections are compared both ways: this loop finds those the game starts that have no
        // page, the next one finds pages of sections it does not start.
        for (std::string_view section : kTutorialSections) {
            if (!pages.contains(std::string(section))) {
                _problems.table(*tutorials,
                                "has no page of the section \"" + std::string(section) + "\", which the game starts");
            }
        }
        for (const TableRow& row : tutorials->rows()) {
            if (!isTutorialSection(textOf(*row, "section"))) {
                _problems.row(*tutorials, row,
                              "belongs to the section \"" + textOf(*row, "section") +
                                  "\", which the game never starts");
            }
        }
    }

    const GameTables& _tables;
    // Built on the caller's Diagnostics, so faults land there as they are found.
    TableProblems _problems;
};

} // namespace

void TableChecks::tutorial(const GameTables& tables, Diagnostics& out) {
    TutorialCheck(tables, out).run();
}

} // namespace brazemire::bake::tables
