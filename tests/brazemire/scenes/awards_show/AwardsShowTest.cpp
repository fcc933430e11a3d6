/*
 * Plays the awards show from the choice of winners to the result that is handed home. An
 * AwardGivingBody decides the categories from the fixture's tables, the scene presents them on a
 * test screen, and taps move the dialogue on until the scene's callback fills in the result. The
 * awards have to be in the tables before the body is set up, because the show only presents what
 * was decided there. One test skips the show and sums hand-made categories directly.
 */
#include "brazemire/data/FixtureTables.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/school/AwardCategory.h"
#include "brazemire/objects/school/AwardGivingBody.h"
#include "brazemire/objects/school/AwardNominee.h"
#include "brazemire/save_state/DuzozoResultState.h"
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsScene.h"
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsSequence.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/dialogue/DialogueWindow.h"
#include "engine/Entity.h"
#include "engine/Json.h"
#include "engine/LayoutBuilder.h"
#include "engine/Random.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TreeWalk.h"
#include "gantrel/scenes/EzScene.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "pallimo/creator/ui/EditorControls.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire::test {
namespace {

// A file that cannot be opened gives an empty string and no error, so a wrong path first shows
// when the layout is used.
std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The fixture's chefs and dishes, two rivals from the enemies table and the awards a test writes.
class ShowTables final : public GameTables {
public:
    // The rivals are kept apart from the fixture's chefs but share their config. The members are
    // constructed before this body runs, so that config is ready to use.
    ShowTables() {
        for (const auto& [id, name] : {std::pair{"luigi", "Luigi"}, std::pair{"madame", "Madame Rouge"}}) {
            Chef::Row row;
            row.chefID = id;
            row.fullName = name;
            _enemies[id] = std::make_shared<Chef>(std::move(row), *_chefs.config());
        }
    }

    std::shared_ptr<Chef> fetchChefData(const ChefID& id) override { return _chefs.fetchChefData(id); }
    bool doesChefExist(const ChefID& id) override { return _chefs.doesChefExist(id); }
    std::shared_ptr<Chef> fetchEnemyData(const ChefID& id) override {
        // Looking up with find leaves the map unchanged for an unknown id, where the index
        // operator would add an empty rival that doesEnemyExist would then report as real.
        auto kept = _enemies.find(id.chefIDString);
        return kept != _enemies.end() ? kept->second : nullptr;
    }
    bool doesEnemyExist(const ChefID& id) override { return _enemies.contains(id.chefIDString); }
    bool doesJudgeExist(const JudgeID&) override { return false; }
    std::optional<std::string> getJudgeFullName(const JudgeID&) override { return std::nullopt; }
    std::shared_ptr<Recipe> createRecipeInstance(const RecipeID& id) override {
        return _chefs.createRecipeInstance(id);
    }
    std::shared_ptr<Ingredient> fetchIngredient(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<ChefTrait> createTraitInstance(const std::string& id) override {
        return _chefs.createTraitInstance(id);
    }
    // The row is parsed again on each call, so a test can change it at any time before the next
    // fetch. It has to be well-formed JSON, because the parse result is dereferenced directly.
    std::shared_ptr<Award> getAwardByID(const std::string& id) override {
        auto row = awards.find(id);
        return row != awards.end() ? Award::createFromJSON(id, *engine::Json::parse(row->second)) : nullptr;
    }
    std::shared_ptr<const FameLevel> getFameLevelByID(int level) override { return _chefs.getFameLevelByID(level); }

    // The map is sorted by id, so the awards come out as best_beard, dish_of_the_year, the_duzozo,
    // whatever order they were written in.
    std::vector<std::shared_ptr<Award>> allAwards() {
        std::vector<std::shared_ptr<Award>> all;
        for (const auto& [id, row] : awards) {
            all.push_back(getAwardByID(id));
        }
        return all;
    }

    // Award id to the JSON text of its row.
    std::map<std::string, std::string> awards;

private:
    FixtureTables _chefs;
    std::map<std::string, std::shared_ptr<Chef>> _enemies;
};

/// The stage's shipped layout over grey stand-ins of its pictures, with the award sheet and two portraits.
void fillPacks(testing::TestPacks& packs) {
    packs.addFile("show", "DuzozoAwardsScene.scene", shipped("duzozo_awards_scene/DuzozoAwardsScene.scene"));
    packs.catalogue().setRequiredPacks("DuzozoAwardsScene", {"show"});
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"images/bg/awardshow_stage", 1800, 830},
                                                        {"images/objects/awardshow_spotlight", 400, 700},
                                                        {"images/objects/awardshow_podium", 320, 240},
                                                        {"ui/chat/chatbox_bg", 820, 210}}) {
        packs.addPicture("show", name + ".png", width, height);
    }
    packs.addPicture("show", "objects/awards/awards.png", 600, 500);
    // The three frames lie side by side, each 200 wide from 0, 200 and 400, and so fill the 600 of
    // the sheet above. Their names are the award ids.
    packs.addFile("show", "objects/awards/awards.json",
                  R"({"texturepacker": 1, "atlases": [{"image": "awards.png", "items": [
                      {"name": "the_duzozo", "frame": [0, 0, 200, 500]},
                      {"name": "best_beard", "frame": [200, 0, 200, 250]},
                      {"name": "dish_of_the_year", "frame": [400, 0, 200, 250]}]}]})");
    packs.addPicture("show", "recipes/recipes.png", 600, 300);
    packs.addFile("show", "recipes/recipes.json",
                  R"({"texturepacker": 1, "atlases": [{"image": "recipes.png", "items": [
                      {"name": "coq_au_vin", "frame": [0, 0, 600, 300]}]}]})");
    // Only the announcer and Vedori have a portrait in this sheet; the two rivals have none.
    packs.addPicture("show", "portraits/portraits.png", 240, 120);
    packs.addFile("show", "portraits/portraits.json",
                  R"({"texturepacker": 1, "atlases": [{"image": "portraits.png", "items": [
                      {"name": "announcer_jimmy_portrait", "frame": [0, 0, 120, 120]},
                      {"name": "chef_vedori_portrait", "frame": [120, 0, 120, 120]}]}]})");
}

/// What the audience saw when a line was on screen: the line and the caption under the picture.
struct Moment {
    std::string line;
    std::string caption;
};

// Sets up a running screen and a player whose school has one chef, Vedori, and holds everything
// the show shares with the tests. The result stays null until the scene's callback sets it, which
// is how the helpers and tests know that the show is over.
class AwardsShowTest : public ::testing::Test {
protected:
    AwardsShowTest() : screen({1025, 771}, fillPacks) {
        // The control classes are registered before any show is pushed, so the layout builder
        // already knows them when it comes to the stage's layout.
        pallimo::creator::registerEditorControls(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        screen.root().addComponent(std::make_shared<CharacterUtils>(tables));
        screen.showScreen();
        auto holder = engine::Entity::create("player");
        screen.root().addChild(holder);
        holder->addComponent(player);
        // The holder joins a tree that is already showing, so its player is started by hand before
        // the school is set.
        engine::TreeWalk().start(*holder);
        player->setSchool(std::make_shared<School>(5, 10));
        player->getSchool()->addMember(tables->fetchChefData(ChefID("vedori")), *tables, nullptr);

        // The school's chef is up for two awards, wins the award of the year and loses her roll for the
        // beard, which has no rival; the dish award is between two rivals and their dishes.
        tables->awards["the_duzozo"] = R"({"name": "The Duzozo", "annual": "Y", "trigger_logic": "CHEF_FAME_POINTS",
            "chef_picked": "associated_chef", "contender_id": "madame", "reward_cash": 5000, "reward_fame": 100,
            "announcer_description": "\"The greatest honour of all!\""})";
        // A chance_win of 0 makes the lost roll certain, whatever the random source gives. The
        // contender is vedori, who is not in the rivals table, so nobody else is nominated.
        tables->awards["best_beard"] = R"({"name": "Best Beard", "trigger_logic": "CHEF_FAME_POINTS",
            "chef_picked": "associated_chef", "chance_win": 0, "contender_id": "vedori", "reward_cash": 800,
            "reward_fame": 20})";
        // A chance_nomination of 0 keeps the school's chef out. Contenders and recipes are paired
        // by position: luigi with coq_au_vin, madame with nothing_known.
        tables->awards["dish_of_the_year"] = R"({"name": "Dish of the Year", "trigger_logic": "CHEF_DISH_WON",
            "chance_nomination": 0, "chef_picked": "associated_chef", "contender_id": "luigi, madame",
            "contender_recipe": "coq_au_vin, nothing_known", "reward_cash": 2000, "reward_fame": 40})";
    }

    // Settles all winners before a show exists. The override names two awards and the award of the
    // year joins them by itself, which makes three categories. The tables and the random source
    // are passed as plain pointers and remain the fixture's own.
    std::shared_ptr<AwardGivingBody> decide() {
        auto body = std::make_shared<AwardGivingBody>(player, stats, kYear);
        AwardGivingBody::Sources sources;
        sources.allAwards = tables->allAwards();
        sources.tables = tables.get();
        sources.random = &random;
        sources.awardsOverride = {"best_beard", "dish_of_the_year"};
        body->setup(sources);
        return body;
    }

    // A missing or hidden label reads as an empty text, so callers can join several labels without
    // checking them. The show must already stand inside a laid-out scene, since the layout is used
    // without a null check.
    std::string textOf(const char* name) {
        auto shown = show->entity()->getComponentFromParents<engine::SceneLayout>();
        auto label = shown->find<engine::TextSprite>(name);
        return label && label->isVisible() ? label->text() : "";
    }

    /// Taps through the show to its end, noting each line and the caption beneath the picture meanwhile.
    std::vector<Moment> watchToTheEnd() {
        std::vector<Moment> seen;
        // The limit of 80 taps keeps a stuck show from looping forever. The result is then still
        // null, and the caller's ASSERT_TRUE on it fails.
        for (int tap = 0; tap < 80 && !result; ++tap) {
            const auto& window = show->getDialogueWindow();
            // Hidden labels read as empty, so joining the two gives the caption of whichever one
            // is showing.
            seen.push_back({window->textSprite()->text(), textOf("single_label") + textOf("main_label")});
            screen.tap(500, 300);
            screen.run->runFor(1.5);
        }
        return seen;
    }

    // Merges repeats that follow each other, because a line that outlasts a tap is noted more than
    // once. A line that returns later counts again: A, A, B, A becomes A, B, A. The counts in the
    // tests rely on this.
    static std::vector<std::string> linesOf(const std::vector<Moment>& seen) {
        std::vector<std::string> lines;
        for (const auto& moment : seen) {
            if (lines.empty() || lines.back() != moment.line) {
                lines.push_back(moment.line);
            }
        }
        return lines;
    }

    // A failed ASSERT leaves only this helper and not the test that called it. The run afterwards
    // gives the show time to open before the first tap.
    void start(std::shared_ptr<AwardGivingBody> body) {
        show = std::make_shared<DuzozoAwardsScene>(
            std::move(body), [this](std::shared_ptr<DuzozoResultState> state) { result = std::move(state); });
        ASSERT_TRUE(screen.manager->pushScene(show));
        screen.run->runFor(2);
    }

    // Passed to the giving body and expected back as the year on each award won.
    static constexpr int kYear = 2;
    testing::ScreenRun screen;
    std::shared_ptr<ShowTables> tables = std::make_shared<ShowTables>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<DuzozoStatsManager> stats = std::make_shared<DuzozoStatsManager>();
    // The fixed seed makes the random choices the same on each run.
    engine::Random random{11};
    std::shared_ptr<DuzozoAwardsScene> show;
    std::shared_ptr<DuzozoResultState> result;
};

TEST_F(AwardsShowTest, TheShowPresentsEveryAwardAndCarriesHomeOnlyWhatTheSchoolWon) {
    auto body = decide();
    ASSERT_EQ(body->getAwardCategories().size(), 3u);
    start(body);
    const auto seen = watchToTheEnd();
    ASSERT_TRUE(result) << "the show hands its result back at its end";
    const auto lines = linesOf(seen);

    EXPECT_EQ(lines.front(), DuzozoAwardsSequence::kIntroLine);
    EXPECT_EQ(lines.back(), DuzozoAwardsSequence::kOutroLine);
    std::vector<std::string> introduced;
    for (const auto& line : lines) {
        // A search from the end that may only match at position 0 is a test for how the line
        // starts.
        if (line.rfind("Here are the nominations for the award, ", 0) == 0) {
            introduced.push_back(line);
        }
    }
    ASSERT_EQ(introduced.size(), 3u);
    // The award of the year comes last, and its name, "The Duzozo" in the table, is spoken in
    // capitals.
    EXPECT_EQ(introduced.back(), "Here are the nominations for the award, THE DUZOZO!");
    const auto said = [&lines](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(said("The greatest honour of all!"), 1) << "the award's own announcer line follows its introduction";

    // The beard had nobody who could win: its rundown ends the block, with no drum-roll and no winner.
    EXPECT_EQ(said("And the BEST BEARD goes to..."), 0);
    EXPECT_EQ(said("Congratulations! The winner receives 800 cash and 20 fame!"), 0);
    EXPECT_EQ(said("And the THE DUZOZO goes to..."), 1);
    // The winner is called with an exclamation mark and a nominee with a full stop, so "Vedori!"
    // and "Vedori." are counted apart.
    EXPECT_EQ(said("Vedori!"), 1);
    EXPECT_EQ(said("Congratulations! The winner receives 5000 cash and 100 fame!"), 1);
    // A rival's prize is named all the same.
    EXPECT_EQ(said("Congratulations! The winner receives 2000 cash and 40 fame!"), 1);

    // The rivals for the dish: one with his dish, one whose dish the tables do not know and who comes as herself.
    EXPECT_EQ(said("Luigi, for Coq au Vin."), 1);
    EXPECT_EQ(said("Madame Rouge."), 2) << "once for the dish, once for the award of the year";
    EXPECT_EQ(said("Vedori."), 2) << "the school's chef is up for the beard and the award of the year";
    for (const auto& moment : seen) {
        if (moment.line == "Luigi, for Coq au Vin.") {
            EXPECT_EQ(moment.caption, "Coq au Vin") << "a nominated dish is shown with its name";
        }
        if (moment.line == "Vedori.") {
            EXPECT_EQ(moment.caption, "Vedori") << "a nominee without a dish is shown in person";
        }
    }

    // Only the award of the year was won by the school. The 2000 cash and 40 fame of the dish
    // award went to a rival and must not be added.
    EXPECT_EQ(result->duzozoRewardCash, 5000);
    EXPECT_EQ(result->duzozoRewardFame, 100);
    ASSERT_EQ(result->awardsWon.size(), 1u);
    EXPECT_EQ(result->awardsWon.front()->getAwardID(), "the_duzozo");
    EXPECT_EQ(result->awardsWon.front()->getYearAwarded(), kYear);
    // The packs hold no sounds, so the cheer can be traced by the missing file it asks for.
    EXPECT_EQ(screen.missingWith("audio/sfx/achievement").size(), 1u) << "only the school's own win is cheered";
}

TEST_F(AwardsShowTest, AShowOfOnlyTheAwardOfTheYearPassesTheMissingBlocks) {
    auto single = std::make_shared<AwardGivingBody>(player, stats, kYear);
    // Neither a list of awards nor an override is given here, so the award of the year is the only
    // category; its row is reached through the tables.
    AwardGivingBody::Sources sources;
    sources.tables = tables.get();
    sources.random = &random;
    single->setup(sources);
    ASSERT_EQ(single->getAwardCategories().size(), 1u);
    start(single);
    const auto lines = linesOf(watchToTheEnd());
    ASSERT_TRUE(result) << "the show still runs to its end";
    const auto prize =
        std::find(lines.begin(), lines.end(), "Congratulations! The winner receives 5000 cash and 100 fame!");
    // These two checks guard the iterator: the prize line has to be found, and another line has to
    // follow it, before the next one is read.
    ASSERT_NE(prize, lines.end());
    ASSERT_NE(std::next(prize), lines.end());
    // The outro directly after the prize shows that the absent blocks leave no lines behind.
    EXPECT_EQ(*std::next(prize), DuzozoAwardsSequence::kOutroLine);
    EXPECT_EQ(result->duzozoRewardCash, 5000);
}

TEST_F(AwardsShowTest, AStageWithoutItsLayoutEndsTheShowWithTheDecidedAwards) {
    show = std::make_shared<DuzozoAwardsScene>(
        decide(), [this](std::shared_ptr<DuzozoResultState> state) { result = std::move(state); });
    // The stage on the stack with nothing laid out around it.
    auto scene = std::make_shared<gantrel::EzScene>("bare stage");
    auto host = engine::Entity::create("bare stage");
    host->addComponent(scene);
    // The host is pushed straight onto the director and not through the screen's manager as in
    // start(), so the show is handed its scene by hand before it joins the host.
    show->assignScene(scene);
    host->addComponent(show);
    screen.root().getComponent<engine::SceneDirector>()->push(host);
    screen.run->runFor(2);
    ASSERT_TRUE(result) << "the show goes home rather than waiting for a sequence that never starts";
    // The winners were settled in decide(), so the result is complete although no award was
    // presented.
    EXPECT_EQ(result->duzozoRewardCash, 5000);
    ASSERT_EQ(result->awardsWon.size(), 1u);
    EXPECT_EQ(result->awardsWon.front()->getAwardID(), "the_duzozo");
}

TEST_F(AwardsShowTest, TheResultSumsTheSchoolsWinsInTheOrderOfTheShow) {
    // Vedori is the nominee and the winner in each of these categories, so the own flag alone says
    // whether a win belongs to the school.
    const auto decided = [this](const char* awardID, bool own) {
        auto category = std::make_shared<AwardCategory>(tables->getAwardByID(awardID));
        auto nominee = std::make_shared<AwardNominee>(tables->fetchChefData(ChefID("vedori")), own);
        category->setupNominees({nominee});
        category->setWinner(nominee);
        return category;
    };
    // Has a nominee of the school's own but no winner, so it must add nothing to the sums.
    auto undecided = std::make_shared<AwardCategory>(tables->getAwardByID("best_beard"));
    undecided->setupNominees({std::make_shared<AwardNominee>(tables->fetchChefData(ChefID("vedori")), true)});
    // Only the dish award and the award of the year count: 2000 + 5000 is 7000 cash, and 40 + 100
    // is 140 fame. The beard's 800 and 20 stay out, once for lack of a winner and once because the
    // win is not the school's.
    const auto summed = DuzozoAwardsScene::makeResult(
        {decided("dish_of_the_year", true), undecided, decided("best_beard", false), decided("the_duzozo", true)});
    EXPECT_EQ(summed->duzozoRewardCash, 7000);
    EXPECT_EQ(summed->duzozoRewardFame, 140);
    ASSERT_EQ(summed->awardsWon.size(), 2u);
    // The awards won keep the order in which the categories were passed in, with the skipped ones
    // leaving no gap.
    EXPECT_EQ(summed->awardsWon[0]->getAwardID(), "dish_of_the_year");
    EXPECT_EQ(summed->awardsWon[1]->getAwardID(), "the_duzozo");

    // Without a win of its own the school still gets a result, with zero sums and an empty list,
    // and not a null pointer.
    const auto nothing = DuzozoAwardsScene::makeResult({decided("the_duzozo", false)});
    EXPECT_EQ(nothing->duzozoRewardCash, 0);
    EXPECT_EQ(nothing->duzozoRewardFame, 0);
    EXPECT_TRUE(nothing->awardsWon.empty());
}

} // namespace
} // namespace brazemire::test
