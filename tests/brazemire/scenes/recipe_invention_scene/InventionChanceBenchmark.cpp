// Prints what one recomputation of the invention chance costs when the inventing chef knows every recipe of the
// packaged table, the slowest case the rule meets: every candidate has to be weighed and then dropped.

#include "InventionFixture.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/OfflineDatabaseReaderWriter.h"
#include "brazemire/data/records/RecipeRecords.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/records/RealTables.h"
#include "engine/Json.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace brazemire::test {
namespace {

// The printed mean divides by this count, so more runs steady the mean but also give the worst
// value more chances to catch an outlier.
constexpr int kRuns = 200;
// Has to be at least the number of recipes in the table, or the slots could not hold them all. The
// "recipes known" figure in the output shows how many the chef really learned.
constexpr int kAllTheSlots = 5000;

class Benchmark final : public InventionFixture {
public:
    // gtest declares this as pure virtual. The empty override lets main create the fixture as a
    // plain object, without the test runner.
    void TestBody() override {}

    /// A chef whose slots hold the whole recipes table.
    std::shared_ptr<Chef> chefWhoKnowsEverything() {
        const auto& files = *testing::loadRealTables().files;
        engine::Json table = OfflineDatabaseReaderWriter::getData(GlobalConfig::kTableName, files);
        engine::Json data = table["data"];
        data.set("startingRecipeSlots", kAllTheSlots);
        // Both the starting and the maximum count are raised, and the edited section goes back
        // under "data" before setup reads the table. The config stays local to this chef, so the
        // shared tables keep their normal limits.
        data.set("maxRecipeSlots", kAllTheSlots);
        table.set("data", data);
        GlobalConfig roomy;
        roomy.setup(files, table, nullptr);
        Chef::Row row;
        row.chefID = "polymath";
        row.fullName = "Polymath";
        row.baseCreativity = 5;
        auto chef = std::make_shared<Chef>(std::move(row), roomy);
        for (const auto& recipe : tables().recipes->getRecipeArray()) {
            chef->learnRecipeByID(recipe->get_recipeID(), tables());
        }
        return chef;
    }

    void measure(const char* label, const std::vector<IngredientID>& pot) {
        auto rules = makeRules();
        rules->setCurrentChef(chefWhoKnowsEverything());
        fillPot(*rules, pot);
        double worst = 0;
        double total = 0;
        for (int run = 0; run < kRuns; ++run) {
            // Only the recomputation sits between the two clock readings; building the chef and
            // filling the pot are left out. Debug lines sent during the call are stored in the
            // fixture's overlay, so that cost is counted. No warm-up run is dropped, so a slow
            // first call shows up in the worst value.
            const auto start = std::chrono::steady_clock::now();
            rules->calculateSuccessChance();
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            worst = std::max(worst, spent.count());
            total += spent.count();
        }
        fmt::print("{}: {} recipes known, chance {}; mean {:.3f} ms, worst {:.3f} ms over {} runs\n", label,
                   rules->getCurrentChef()->getCurrentRecipes().size(), rules->getPercentText(), total / kRuns, worst,
                   kRuns);
    }
};

} // namespace
} // namespace brazemire::test

int main() {
    using brazemire::IngredientID;
    brazemire::test::Benchmark bench;
    bench.measure("a recipe's own set",
                  {IngredientID("chicken"), IngredientID("wine"), IngredientID("thyme"), IngredientID("flour")});
    // Five ingredients are the most a pot takes. fillPot leaves out a refused ingredient without a
    // word, so a sixth would not change what is measured.
    bench.measure("in no recipe", {IngredientID("moon_dust"), IngredientID("comet_tail"), IngredientID("star_dust"),
                                   IngredientID("sea_glass"), IngredientID("sky_salt")});
    return 0;
}
