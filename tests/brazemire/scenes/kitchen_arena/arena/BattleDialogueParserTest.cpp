/*
 * Checks how battle dialogue is filled in: tags in double square brackets are replaced with names
 * and dishes read from the current battlers of two groups. The fixture sets one battler in each
 * group, and the tests choose recipes on them and fill the same line in different states. A recipe
 * name tag whose recipe is not known yet is left in the text as written.
 */
#include "brazemire/ui/dialogue/BattleDialogueParser.h"

#include "brazemire/data/records/TableFiles.h"
#include "brazemire/objects/School.h"
#include "brazemire/scenes/kitchen_arena/objects/Battler.h"
#include "brazemire/scenes/kitchen_arena/objects/BattlerGroup.h"
#include "brazemire/scenes/kitchen_arena/objects/EnemyBattler.h"
#include "brazemire/computations/BattleFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {
namespace {

class BattleDialogueParserTest : public ::testing::Test {
protected:
    BattleDialogueParserTest() : files(test::smallTables()), world(*files) {
        auto school = std::make_shared<School>(5, 10);
        player = std::make_shared<Battler>(school, world.chef("Vedori Lanza", Gender::FEMALE, 6), nullptr);
        // fill() is handed the groups and not these battlers, so each group must know its current
        // one for the names to be found.
        players.setCurrentBattler(player);
        opponent = std::make_shared<EnemyBattler>(world.chef("Krimson Vale", Gender::MALE, 5), nullptr);
        opponents.setCurrentBattler(opponent);
    }

    std::string fill(const std::string& text, const Battler* current = nullptr) const {
        return BattleDialogueParser::fill(text, &players, &opponents, current);
    }

    // Declared before world, which is built from it; members are built in this order.
    std::shared_ptr<TableFiles> files;
    test::BattleWorld world;
    BattlerGroup players;
    BattlerGroup opponents;
    std::shared_ptr<Battler> player;
    std::shared_ptr<Battler> opponent;
};

TEST_F(BattleDialogueParserTest, NamesAreFilledAtOnceAndRecipesOnceChosen) {
    const std::string line = "[[player_chef_name]] meets [[opponent_chef_name]]: [[player_recipe_name]] "
                             "[[player_recipe_descriptive_name]] against [[opponent_recipe_name]] "
                             "[[opponent_recipe_descriptive_name]]!";
    // The descriptive tags vanish together with the space before them, both here and once the
    // recipes are chosen.
    EXPECT_EQ(fill(line), "Vedori Lanza meets Krimson Vale: [[player_recipe_name]] against [[opponent_recipe_name]]!");

    player->setSelectedRecipe(world.recipe("coq_au_vin"));
    opponent->setSelectedRecipe(world.recipe("honey_cake"));
    EXPECT_EQ(fill(line), "Vedori Lanza meets Krimson Vale: Coq au Vin against Honey Cake!");
}

TEST_F(BattleDialogueParserTest, TheDishBeingJudgedFillsTheCurrentRecipeTags) {
    player->setSelectedRecipe(world.recipe("coq_au_vin"));
    opponent->setSelectedRecipe(world.recipe("honey_cake"));
    const std::string line = "A [[current_recipe_geo]] [[current_recipe_type]]: [[current_recipe_name]].";
    // Both recipes are chosen, but with no current battler the line comes back unchanged.
    EXPECT_EQ(fill(line), line);
    EXPECT_EQ(fill(line, player.get()), "A French stew: Coq au Vin.");
    EXPECT_EQ(fill(line, opponent.get()), "A Russian confection: Honey Cake.");
}

} // namespace
} // namespace brazemire
