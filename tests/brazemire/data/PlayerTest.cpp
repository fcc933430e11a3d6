/*
 * Plays a player profile through new games, saves and restarts, and checks what survives. The
 * PlayerTest fixture puts config, tables and skins on a root; startPlayer hangs a player under it,
 * loads a save if one is given, connects the map stub and starts the player. The chefs kept by the
 * tables are shared by all players of one test, so a restart meets the chef objects of the earlier
 * game unless forgetChefs() is called first. Most cases change the profile, call
 * generateSaveData() and compare either the JSON or a second player loaded from it.
 */
#include "brazemire/objects/player/Player.h"

#include "FixtureTables.h"
#include "brazemire/config/DebugConfig.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/objects/resource/Resource.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/TreeWalk.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

// Hands back whatever a test has put in its public parts, so the state of the map can be changed
// between two saves without a real map.
class MapStub final : public WorldMapSaveSource {
public:
    WorldMapSaveParts currentWorldMapSaveParts() const override { return parts; }
    WorldMapSaveParts parts;
};

/// A root with the fixture tables and the skins, and a way to play a profile from a new game or a save.
class PlayerTest : public ::testing::Test {
protected:
    // The test library makes a new fixture object for each test, so root, tables, skins and map
    // always start fresh here.
    void SetUp() override {
        root->addComponent(tables->config());
        root->addComponent(tables);
        root->addComponent(skins);
    }

    // Starts one more player under the current root. With a save, the data is loaded before the
    // map is connected and the player started; without one, the start leads to a new game. Earlier
    // players stay in place.
    std::shared_ptr<Player> startPlayer(const std::optional<engine::Json>& save = std::nullopt) {
        auto holder = engine::Entity::create("player");
        root->addChild(holder);
        auto player = std::make_shared<Player>();
        holder->addComponent(player);
        if (save) {
            player->loadSaveData(*save);
        }
        // Set on each start, so a location changed by a test is put back here.
        map->parts.playerLocation = MapCoordinate{112, 116};
        player->setWorldMapSceneReferences(map, skins);
        // The walk begins at the new holder and not at the root, so it does not go through players
        // started earlier.
        engine::TreeWalk().start(*holder);
        return player;
    }

    std::shared_ptr<engine::Entity> root = engine::Entity::create("root");
    std::shared_ptr<FixtureTables> tables = std::make_shared<FixtureTables>();
    std::shared_ptr<SkinManager> skins = std::make_shared<SkinManager>();
    std::shared_ptr<MapStub> map = std::make_shared<MapStub>();
};

TEST_F(PlayerTest, EachRunReadsItsOwnDebugSwitches) {
    MemoryTableFiles files;
    // The constant has no extension, so ".json" is added to get the name the file is stored under.
    files.put(std::string(DebugConfig::kFileName) + ".json", R"({"startingChefs": ["maksim"]})");
    auto debug = std::make_shared<DebugConfig>();
    debug->setup(files);
    root->addComponent(debug);
    EXPECT_TRUE(startPlayer()->getSchool()->fetchMember(ChefID("maksim")));

    // The next run in the same process starts from its own switches, not the last run's.
    root = engine::Entity::create("next run");
    // New tables as well, because the old ones still keep the chef objects of the first run.
    tables = std::make_shared<FixtureTables>();
    root->addComponent(tables->config());
    root->addComponent(tables);
    skins = std::make_shared<SkinManager>();
    root->addComponent(skins);
    const auto school = startPlayer()->getSchool();
    EXPECT_FALSE(school->fetchMember(ChefID("maksim")));
    // Without switches the school starts with vedori.
    EXPECT_TRUE(school->fetchMember(ChefID("vedori")));
}

TEST_F(PlayerTest, NewGameSavesTheStartingProfileInKeyOrder) {
    auto player = startPlayer();
    const engine::Json save = player->generateSaveData();

    // Comparing the whole list checks the order of the keys as well as their names. A key added to
    // the save must also be added here, at the place where it is written.
    const std::vector<std::string> keys = {"playerID",
                                           "fameLevel",
                                           "fameResourceAmount",
                                           "cashResourceAmount",
                                           "currentGemAmount",
                                           "clearedEvents",
                                           "clearedCompetitions",
                                           "recentlyClearedCompetitions",
                                           "currentChefSlotCount",
                                           "recruitedChefs",
                                           "gainedAwards",
                                           "visitedLocations",
                                           "tipsLogArray",
                                           "ingredients",
                                           "hasDefeatedVedoz",
                                           "unlockedLocations",
                                           "pendingUnlockedLocations",
                                           "playerLocation",
                                           "campersLastDateGenerated",
                                           "campersUnconsumed",
                                           "notifiedSpecialCompetition",
                                           "lastDateAnnouncementShown",
                                           "clearedMilestones",
                                           "finalScore",
                                           "chefsBought",
                                           "skinsBought",
                                           "equippedSkins",
                                           "adsDisabled"};
    EXPECT_EQ(save.keys(), keys);
    EXPECT_EQ(save["playerID"].text(), "");
    // Cash, chef slots and ingredients come from makeFixtureConfig: 3000, 5, and six kinds of 10
    // each.
    EXPECT_EQ(save["cashResourceAmount"].integer(), 3000);
    EXPECT_EQ(save["fameLevel"].integer(), 1);
    EXPECT_EQ(save["fameResourceAmount"].integer(), 0);
    EXPECT_EQ(save["currentChefSlotCount"].integer(), 5);
    ASSERT_EQ(save["ingredients"].size(), 6u);
    for (const auto& entry : save["ingredients"].elements()) {
        EXPECT_EQ(entry["quantity"].integer(), 10) << entry.dump();
    }
    ASSERT_EQ(save["recruitedChefs"].size(), 1u);
    const engine::Json vedori = save["recruitedChefs"][0];
    EXPECT_EQ(vedori["chefID"].text(), "vedori");
    // Her own config key gives 10; the general value would be 5.
    EXPECT_EQ(vedori["recipeSlotCount"].integer(), 10);
    EXPECT_EQ(vedori["completeLearnedRecipes"][0]["recipeID"].text(), "quiche_au_fromage");
    EXPECT_EQ(vedori["completeLearnedRecipes"][0]["learnedBy"].text(), "vedori");
    // The stub's location from startPlayer, which shows that the save asks the map for it.
    EXPECT_EQ(save["playerLocation"].dump(), R"({"col":112,"row":116})");
    EXPECT_EQ(save["equippedSkins"]["vedori"].text(), "vedori_default");
}

TEST_F(PlayerTest, PowerAndTagsOfAForgottenRecipeComeBackAfterARestart) {
    auto player = startPlayer();
    auto vedori = player->getSchool()->fetchMember(ChefID("vedori"));
    const RecipeID quiche("quiche_au_fromage");
    // The quiche starts at 15, so this makes 15.4, a value that the table alone could not give
    // back.
    vedori->getRecipe(quiche)->upgradeByPoints(0.4);
    player->getSchool()->unlockTag(quiche, std::make_shared<ThemeTag>("cheesy"));
    // Forgetting comes before the save, so the power and the tag must be saved even though the
    // recipe is no longer a learned one.
    vedori->forgetRecipeByID(quiche);
    const engine::Json save = player->generateSaveData();

    // Without this the restarted player would get the same chef object, and the power could come
    // from memory instead of the save.
    tables->forgetChefs();
    auto restarted = startPlayer(save);
    auto restored = restarted->getSchool()->fetchMember(ChefID("vedori"));
    EXPECT_FALSE(restored->hasAlreadyLearnedRecipeByID(quiche));
    restored->learnRecipeByID(quiche, *tables);
    EXPECT_TRUE(restored->hasAlreadyLearnedRecipeByID(quiche));
    // Learning the recipe again brings back the saved 15.4 and not the table's 15.
    EXPECT_DOUBLE_EQ(restored->getRecipe(quiche)->currentPower, 15.4);
    EXPECT_EQ(restarted->getSchool()->getUnlockedTagsString(quiche), "Cheesy");
}

TEST_F(PlayerTest, DismissedChefRecruitedAgainKeepsPlaceLevelAndOneSaveEntry) {
    auto player = startPlayer();
    auto& school = *player->getSchool();
    // Makes maksim the second member, so that a vedori who lost her place would come back behind
    // him.
    school.addMember(tables->fetchChefData(ChefID("maksim")), *tables, skins.get());
    auto vedori = school.fetchMember(ChefID("vedori"));
    // Four levels up from level 1, which gives the 5 expected below.
    vedori->levelUp(4);
    school.removeMember(ChefID("vedori"));
    EXPECT_FALSE(school.isMember(ChefID("vedori")));

    school.addMember(tables->fetchChefData(ChefID("vedori")), *tables, skins.get());
    const auto members = school.getRecruitedChefsArray();
    ASSERT_EQ(members.size(), 2u);
    // The tables return the kept chef, so this is the same object. She is back in front of maksim,
    // which means that her dismissal did not give up her place.
    EXPECT_EQ(members[0], vedori);
    EXPECT_EQ(vedori->getCurrentLevel(), 5);
    const engine::Json chefs = player->generateSaveData()["recruitedChefs"];
    // Coming back must reuse her entry; a second one would make the size 3.
    ASSERT_EQ(chefs.size(), 2u);
    EXPECT_EQ(chefs[0]["chefID"].text(), "vedori");
    EXPECT_EQ(chefs[1]["chefID"].text(), "maksim");
}

TEST_F(PlayerTest, CriticalRecordSetsGemsAndCapsSlotsWhileTheSaveAloneGivesNoGems) {
    auto player = startPlayer();
    engine::Json save = player->generateSaveData();
    // The amount is written into the save by hand to show that loading it has no effect: gems
    // count only when they come from the critical record.
    save.set("currentGemAmount", 50);
    auto loaded = startPlayer(save);
    EXPECT_EQ(loaded->getGemResource().getCurrentAmount(), 0);

    engine::Json record = engine::Json::object();
    record.set("currentGemAmount", 50);
    // The config allows at most 10 chef slots, so 12 is cut down to 10.
    record.set("currentChefSlotCount", 12);
    loaded->loadCriticalData(record);
    EXPECT_EQ(loaded->getGemResource().getCurrentAmount(), 50);
    EXPECT_EQ(loaded->getSchool()->getCurrentChefSlotCount(), 10);
    EXPECT_TRUE(loaded->getUnlockedChefs().empty());

    // A record without the slot count leaves the current 10 alone.
    engine::Json withoutSlots = engine::Json::object();
    withoutSlots.set("currentGemAmount", 7);
    loaded->loadCriticalData(withoutSlots);
    EXPECT_EQ(loaded->getSchool()->getCurrentChefSlotCount(), 10);
    // The amount is replaced and not added to: 7, not 57.
    EXPECT_EQ(loaded->getGemResource().getCurrentAmount(), 7);
}

TEST_F(PlayerTest, LoadingOneSaveTwiceIntoKeptChefsGivesTheSameSchool) {
    auto player = startPlayer();
    auto vedori = player->getSchool()->fetchMember(ChefID("vedori"));
    vedori->getCurrentSkill().set(6, 50);
    // Index 1 is "sweet_tooth". Index 0 is unlocked from the start, so the save now lists two
    // traits.
    vedori->unlockTraitByIndex(1);
    const engine::Json save = player->generateSaveData();

    auto first = startPlayer(save);
    // Changes the shared chef after the first load, so the second load has to undo it: the power
    // goes up by 9 here and must return to the saved one.
    vedori->getRecipe(RecipeID("quiche_au_fromage"))->upgradeByPoints(9);
    vedori->unlockTraitByIndex(2);
    auto second = startPlayer(save);
    // Both players hold the same chef objects, so this also shows the state after the second load.
    // Equal texts mean that loading replaces the chef's state and does not add to it.
    EXPECT_EQ(first->generateSaveData()["recruitedChefs"].dump(), save["recruitedChefs"].dump());
    EXPECT_EQ(second->generateSaveData()["recruitedChefs"].dump(), save["recruitedChefs"].dump());
}

TEST_F(PlayerTest, ASavedChefWithoutUnlockedTraitsStillHasTheFirstOneUnlockedKeptOrNew) {
    auto player = startPlayer();
    // Unlocks a second trait so that the list in the save is [0,1], a text that can be found and
    // emptied below.
    player->getSchool()->fetchMember(ChefID("vedori"))->unlockTraitByIndex(1);
    std::string text = player->generateSaveData().dump();
    const std::string listed = R"("unlockedTraitIDs":[0,1])";
    // Stops the test if the text is not there; the replace below would throw when given npos as
    // its position.
    ASSERT_NE(text.find(listed), std::string::npos);
    text.replace(text.find(listed), listed.size(), R"("unlockedTraitIDs":[])");
    const engine::Json save = *engine::Json::parse(text);

    // The order of the passes matters. The first needs the kept chef, who still has trait 1
    // unlocked in memory and must lose it; the second drops the kept chefs and starts from the
    // table row.
    for (const bool keptChef : {true, false}) {
        SCOPED_TRACE(keptChef ? "the chef kept from the earlier game" : "a chef new from the table");
        if (!keptChef) {
            tables->forgetChefs();
        }
        auto loaded = startPlayer(save);
        EXPECT_EQ(loaded->getSchool()->fetchMember(ChefID("vedori"))->getUnlockedTraitIDs(), std::vector<int>{0});
    }
}

TEST_F(PlayerTest, SaveMadeAfterTheMapIsGoneKeepsTheMapsState) {
    auto player = startPlayer();
    map->parts.unlockedLocations = {"paris", "lyon"};
    map->parts.notifiedSpecialCompetition = {"paris_boss"};
    // The result is not used. This call is made for its effect: while the map is still there, the
    // player takes over its state and can repeat it later.
    player->generateSaveData();
    // Lets go of the fixture's map, so the next save has to use what the call above took over.
    map.reset();

    const engine::Json save = player->generateSaveData();
    EXPECT_EQ(save["playerLocation"].dump(), R"({"col":112,"row":116})");
    EXPECT_EQ(save["unlockedLocations"].dump(), R"(["paris","lyon"])");
    EXPECT_EQ(save["notifiedSpecialCompetition"].dump(), R"(["paris_boss"])");
}

TEST_F(PlayerTest, DisabledSavedIngredientIsKeptAndEmptySlotsAreNotSaved) {
    auto player = startPlayer();
    // Saffron is disabled, so it has to be asked for with true; false would give null here.
    player->getInventory().addIngredient(tables->fetchIngredient("saffron", true), 3);
    player->getInventory().getIngredientSlotByID("flour")->setQuantity(0);
    const engine::Json save = player->generateSaveData();
    // Six starting ingredients, less the empty flour slot, plus saffron make six again.
    EXPECT_EQ(save["ingredients"].size(), 6u);

    auto loaded = startPlayer(save);
    ASSERT_NE(loaded->getInventory().getIngredientSlotByID("saffron"), nullptr);
    EXPECT_EQ(loaded->getInventory().getIngredientSlotByID("saffron")->getQuantity(), 3);
    // An ingredient left out of the save has no slot after loading, so callers must expect null
    // and not a quantity of 0.
    EXPECT_EQ(loaded->getInventory().getIngredientSlotByID("flour"), nullptr);
}

TEST_F(PlayerTest, UnknownSavedChefIsSkipped) {
    auto player = startPlayer();
    engine::Json save = player->generateSaveData();
    engine::Json chefs = save["recruitedChefs"];
    // Copies vedori's valid entry and changes just the ID, so the unknown ID is the only reason
    // for skipping it.
    engine::Json stranger = chefs[0];
    stranger.set("chefID", "nobody");
    chefs.push(stranger);
    save.set("recruitedChefs", chefs);
    auto loaded = startPlayer(save);
    EXPECT_EQ(loaded->getSchool()->getRecruitedChefsArray(true).size(), 1u);
}

TEST_F(PlayerTest, FameRisesOneLevelACallAndNeverFallsOrPassesFive) {
    auto player = startPlayer();
    FameManager& fame = player->getFameManager();
    // Sets the points directly, so the level is still 1 when the increase below starts.
    fame.getFameCount().setAmount(150);
    // 150 + 500 = 650 passes the 200 for level 2 and the 600 for level 3, but one call goes up by
    // a single level.
    fame.increaseFameCount(500);
    EXPECT_EQ(fame.getFameCount().getCurrentAmount(), 650);
    EXPECT_EQ(fame.getFameLevelAmount(), 2);
    // Adding nothing still checks the level, and with 650 points this second call reaches level 3.
    fame.increaseFameCount(0);
    EXPECT_EQ(fame.getFameLevelAmount(), 3);
    // The points stop at 0 instead of going negative, and the level already gained stays.
    fame.increaseFameCount(-5000);
    EXPECT_EQ(fame.getFameCount().getCurrentAmount(), 0);
    EXPECT_EQ(fame.getFameLevelAmount(), 3);
    // Level 6 asks for 2500 points, so 99999 would be enough; the level still stays at 5, because
    // points do not lead past it.
    fame.getFameLevel().setAmount(5);
    fame.increaseFameCount(99999);
    EXPECT_EQ(fame.getFameLevelAmount(), 5);
    // Level 6 can only be set directly, as this call does.
    fame.setFameCountLevel(6);
    EXPECT_EQ(fame.getFameLevelAmount(), 6);
}

TEST_F(PlayerTest, BoundedListsKeepTheirLengths) {
    auto player = startPlayer();
    // Of 22 events, 21 stay with the configured count of 20, and the oldest, "event0", is the one
    // dropped.
    for (int i = 0; i < 22; ++i) {
        player->addClearedEvent("event" + std::to_string(i));
    }
    EXPECT_EQ(player->getClearedEvents().size(), 21u);
    EXPECT_EQ(player->getClearedEvents().front(), "event1");
    for (int i = 0; i < 101; ++i) {
        player->addToTipsLog("tip" + std::to_string(i), "paris");
    }
    // A tip for the global location is not logged, so it never counts as used and takes no place
    // from the others.
    player->addToTipsLog("everywhere", Player::kGlobalTipLocation);
    EXPECT_EQ(player->getTipsLogArray().size(), 100u);
    EXPECT_FALSE(player->isTipAlreadyUsed("everywhere"));

    engine::Random random(1);
    engine::Json row = engine::Json::object();
    // Gives the round a type of its own, since a row without one would be read as DEFAULT.
    row.set("competitionType", "mission");
    const auto mission = CompetitionRound::createFromJSON("rome_mission", row, random);
    player->addAClearedCompetition(*mission);
    // Clearing the same mission again adds nothing to the cleared list but does add a second entry
    // to the recent one.
    player->addAClearedCompetition(*mission);
    EXPECT_EQ(player->getClearedCompetitions().size(), 1u);
    EXPECT_EQ(player->getRecentlyClearedCompetitions().size(), 2u);
    // The config tracks five recent battles, so five newer ones push out both entries of the
    // mission.
    for (int i = 0; i < 5; ++i) {
        player->addAsRecentlyClearedCompetition("other" + std::to_string(i));
    }
    EXPECT_FALSE(player->isARecentlyClearedCompetition("rome_mission"));
}

TEST_F(PlayerTest, BeatingTheVillainAwardsVedori) {
    auto player = startPlayer();
    // The 3 passed here comes back as yearAwarded in the saved award.
    player->onVedozDefeated(3);
    ASSERT_EQ(player->getSchool()->getAwardsManager().getAwardsArray().size(), 1u);
    const engine::Json award = player->generateSaveData()["gainedAwards"][0];
    // The whole text is compared, so the order of the award's keys is checked too.
    EXPECT_EQ(
        award.dump(),
        R"({"awardID":"tamer_of_vedozes","awardInternalID":"tamer_of_vedozes","yearAwarded":3,"awardOwner":"vedori"})");
    EXPECT_EQ(player->getClearedMilestones(), std::vector<MilestoneType>{MilestoneType::DEFEATED_VEDOZ});
}

TEST_F(PlayerTest, ChefSlotsTraitsAndLearningLimits) {
    auto player = startPlayer();
    auto maksim = tables->fetchChefData(ChefID("maksim"));
    EXPECT_EQ(maksim->getRecipeSlotCount(), 5);
    // 25 is above the maximum of 20 and is ignored, not cut down: the count stays at 5.
    maksim->setSlotCountTo(25);
    EXPECT_EQ(maksim->getRecipeSlotCount(), 5);
    // From 19 the first increase reaches 20, and the second has no effect at the maximum.
    maksim->setSlotCountTo(19);
    maksim->increaseSlotCountBy();
    maksim->increaseSlotCountBy();
    EXPECT_EQ(maksim->getRecipeSlotCount(), 20);
    // Unlike the slot count, a level that is too high is lowered to the maximum.
    maksim->setCurrentLevel(150);
    EXPECT_EQ(maksim->getCurrentLevel(), Chef::kMaxLevel);

    auto vedori = player->getSchool()->fetchMember(ChefID("vedori"));
    // By index a locked trait gives null, while by ID the same trait is found, locked or not.
    EXPECT_EQ(vedori->getTraitByIndex(1), nullptr);
    EXPECT_NE(vedori->getTraitByID("sweet_tooth"), nullptr);
    // The artiste trait goes by the ID of its shared row, so the regional ID from the chef's own
    // list does not find it.
    EXPECT_NE(vedori->getTraitByID("[geo]_artiste"), nullptr);
    EXPECT_EQ(vedori->getTraitByID("french_artiste"), nullptr);
    // Index 2 is the null trait from the unknown "nobody_knows", so there is nothing to unlock and
    // the list stays as it was.
    vedori->unlockTraitByIndex(2);
    EXPECT_EQ(vedori->getUnlockedTraitIDs(), std::vector<int>{0});
    // When no chef has the trait the result has no value, so it must be checked before use.
    EXPECT_FALSE(player->getSchool()->getChefsWithTrait("cassanova").has_value());

    // She already knows the quiche, so a single slot leaves no room and the recipe learned below
    // is refused.
    vedori->setSlotCountTo(1);
    EXPECT_FALSE(vedori->canLearnMoreRecipes());
    vedori->learnRecipeByID(RecipeID("coq_au_vin"), *tables);
    EXPECT_FALSE(vedori->hasAlreadyLearnedRecipeByID(RecipeID("coq_au_vin")));
    EXPECT_EQ(vedori->learnRecipeByID(RecipeID("no_such_dish"), *tables), nullptr);
}

} // namespace
} // namespace brazemire::test
