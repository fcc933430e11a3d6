/*
 * Checks how a world event is chosen for a player and how a meter outcome is applied. Eligibility
 * and picking are static calls that take the player and the random generator as arguments, so
 * those tests need no manager object. Seeds are searched for by the rolls they give, which makes
 * each draw predictable. Only the meter test builds a manager, with a host that hands it the
 * player and the meter.
 */
#include "brazemire/scenes/world_map_scene/WorldEventsManager.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/records/WorldEventData.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/world_map_scene/WorldEventsHost.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/TreeWalk.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

// The defaults describe an event that the fixture's player qualifies for and that has chance 1, so
// a test names only the fields that matter to it. Designated initialisers must follow the order of
// declaration here.
struct EventPlan {
    std::string id = "event";
    std::string chef = "any";
    std::optional<int> chefMin = 1;
    std::optional<int> chefMax = 10;
    std::optional<int> fameMin = 1;
    std::optional<int> fameMax = 6;
    double chance = 1;
};

// Each call makes a new object, and pickEvent results are compared by pointer, so a test must keep
// the event it expects back.
std::shared_ptr<WorldEventData> event(const EventPlan& plan) {
    WorldEventData::Fields fields;
    fields.worldEventID = plan.id;
    fields.triggerLocation = "lyon";
    fields.triggerChef = plan.chef;
    fields.chefLevelMin = plan.chefMin;
    fields.chefLevelMax = plan.chefMax;
    fields.fameLevelMin = plan.fameMin;
    fields.fameLevelMax = plan.fameMax;
    fields.chance = plan.chance;
    return std::make_shared<WorldEventData>(std::move(fields));
}

/// The first seed whose first two rolls meet the test, so that a test names the rolls it relies on.
std::uint64_t seedWhere(const std::function<bool(double first, double second)>& wanted) {
    // There is no upper limit: a condition that no pair of rolls can meet would loop forever. The
    // rolls are drawn from a throwaway generator, so a new one built from the returned seed gives
    // the same two again.
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random random(seed);
        const double first = random.next();
        const double second = random.next();
        if (wanted(first, second)) {
            return seed;
        }
    }
}

// Both pointers are null until a test sets them, and the getters return them as they are.
class Host final : public WorldEventsHost {
public:
    const std::shared_ptr<Player>& get_player() const override { return player; }
    const std::shared_ptr<ZazevuvedivManager>& getZazevuvedivManager() const override { return meter; }
    std::shared_ptr<Player> player;
    std::shared_ptr<ZazevuvedivManager> meter;
};

/// A profile of the fixture tables: Vedori at level 1, fame level 1, and Maksim's level as the test sets it.
class WorldEventsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root->addComponent(tables->config());
        root->addComponent(tables);
        root->addComponent(std::make_shared<SkinManager>());
        auto holder = engine::Entity::create("player");
        root->addChild(holder);
        holder->addComponent(player);
        // Starting comes last, when the config, the tables and the player are all in the tree and
        // can find each other.
        engine::TreeWalk().start(*root);
    }
    void recruitMaksim(int level) {
        auto maksim = tables->fetchChefData(ChefID("maksim"));
        // levelUp takes a number of levels, not a target, so the current level is subtracted: from
        // level 1, a wanted level 4 means 3 more.
        maksim->levelUp(level - maksim->getCurrentLevel());
        player->getSchool()->addMember(maksim, *tables, nullptr);
    }

    std::shared_ptr<engine::Entity> root = engine::Entity::create("root");
    std::shared_ptr<test::FixtureTables> tables = std::make_shared<test::FixtureTables>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
};

TEST_F(WorldEventsManagerTest, AnEventNeedsItsChefAtTheRightLevelTheFameLevelAndNotToBeCleared) {
    recruitMaksim(4);
    player->addClearedEvent("cleared");
    struct Case {
        const char* name;
        EventPlan plan;
        bool eligible;
    };
    // Apart from the first, each row changes only what its name tells, so a failure points to one
    // rule. Maksim is at level 4, which is the top of 3..4 and just above 1..3.
    const Case cases[] = {
        {"any chef, fame 1 of 1..6", {}, true},
        {"cleared", {.id = "cleared"}, false},
        {"chef not in the school", {.chef = "anna"}, false},
        {"chef within 3..4", {.chef = "maksim", .chefMin = 3, .chefMax = 4}, true},
        {"chef above 1..3", {.chef = "maksim", .chefMin = 1, .chefMax = 3}, false},
        {"any chef ignores the chef bounds", {.chefMin = 50, .chefMax = 60}, true},
        {"fame level below 2..6", {.fameMin = 2}, false},
        {"a row without fame bounds never fires", {.fameMin = std::nullopt, .fameMax = std::nullopt}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldEventsManager::isEligible(*event(c.plan), *player), c.eligible) << c.name;
    }
}

TEST_F(WorldEventsManagerTest, EventsAreRolledInOrderAndOnlyThoseThatQualifyTakeARoll) {
    // The first roll is below one half and the second above it.
    engine::Random random(seedWhere([](double first, double second) { return first < 0.5 && second >= 0.5; }));
    // Anna is not in the school. If this event used up the first roll, the next one would get the
    // second roll, at or above 0.5, and miss.
    const auto out = event({.id = "out", .chef = "anna"});
    const auto half = event({.id = "half", .chance = 0.5});
    EXPECT_EQ(WorldEventsManager::pickEvent({out, half}, *player, 0, random), half)
        << "the event the school cannot have takes no roll";

    engine::Random missThenHit(seedWhere([](double first, double) { return first >= 0.5; }));
    const auto never = event({.id = "never", .chance = 0});
    const auto always = event({.id = "always", .chance = 1});
    EXPECT_EQ(WorldEventsManager::pickEvent({half, always}, *player, 0, missThenHit), always)
        << "the second is rolled when the first misses";
    // The generator is already past its known rolls, which does not matter here: chance 1 is
    // expected to hit and chance 0 to miss on whatever comes next.
    EXPECT_EQ(WorldEventsManager::pickEvent({always, never}, *player, 0, missThenHit), always);
    EXPECT_EQ(WorldEventsManager::pickEvent({never}, *player, 0, missThenHit), nullptr);
}

TEST_F(WorldEventsManagerTest, TheTraitBonusAddsToEveryChance) {
    // The roll lies between the bare chance of 0.05 and the 0.15 that a bonus of 0.1 makes of it,
    // so it misses without the bonus and hits with it.
    const auto seed = seedWhere([](double first, double) { return first >= 0.05 && first < 0.15; });
    const auto rare = event({.chance = 0.05});
    engine::Random without(seed);
    EXPECT_EQ(WorldEventsManager::pickEvent({rare}, *player, 0, without), nullptr);
    // The same seed gives the same roll, which leaves the bonus as the only difference.
    engine::Random with(seed);
    EXPECT_EQ(WorldEventsManager::pickEvent({rare}, *player, 0.1, with), rare);
}

TEST_F(WorldEventsManagerTest, AMeterOutcomeMovesTheMeterOneTickWhateverItsSize) {
    auto host = std::make_shared<Host>();
    host->player = player;
    // The meter gets an empty weak pointer, so it runs without a host of its own.
    host->meter = std::make_shared<ZazevuvedivManager>(std::weak_ptr<ZazevuvedivHost>());
    auto holder = engine::Entity::create("managers");
    root->addChild(holder);
    holder->addComponent(host->meter);
    auto manager = std::make_shared<WorldEventsManager>(host);
    auto own = engine::Entity::create("events");
    root->addChild(own);
    own->addComponent(manager);
    // SetUp started the tree before these two entities were added, so it is walked again to start
    // them.
    engine::TreeWalk().start(*root);
    host->meter->setCurrentTickAmount(4);

    // From 4, an outcome of 3 gives 5 and not 7; two outcomes of -2 then give 4 and 3. Only the
    // sign counts, and 0 leaves the meter alone.
    manager->onZazevuvedivReceived(3);
    EXPECT_EQ(host->meter->getCurrentTickCount(), 5);
    manager->onZazevuvedivReceived(-2);
    manager->onZazevuvedivReceived(-2);
    EXPECT_EQ(host->meter->getCurrentTickCount(), 3);
    manager->onZazevuvedivReceived(0);
    EXPECT_EQ(host->meter->getCurrentTickCount(), 3);
}

} // namespace
} // namespace brazemire
