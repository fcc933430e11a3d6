/*
 * Checks which open fights the log announces as notifications, and which it remembers so as not to
 * announce them again. The log combines the competition table, the unlocked places and the
 * player's fame level, puts its toasts on the panel and keeps the announced IDs in the save store.
 * The tests read both ends, the panel's texts and the stored record.
 */
#include "brazemire/managers/EventsLogManager.h"

#include "CampaignRun.h"
#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/managers/CampaignLocations.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/ui/notification/NotificationBox.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace brazemire::test {
namespace {

/// Paris is open and Rome waits for its unlocking notice.
class Locations final : public CampaignLocations {
public:
    std::optional<bool> isTownLocation(const std::string&) const override { return false; }
    std::vector<std::string> getUnlockedLocationIDs(bool includePending) const override {
        return includePending ? std::vector<std::string>{"paris", "rome"} : std::vector<std::string>{"paris"};
    }
};

// At fame level 2 mission_easy is within reach and mission_hard, at level 4, is not. Rome's fights
// are found because places waiting for their notice are included.
constexpr const char* kCompetitions = R"({"version": "1_0_0", "data": {
    "boss_low": {"location_id": "paris", "competitionType": "boss", "competitionLevel": 5, "rounds": 1},
    "boss_high": {"location_id": "rome", "competitionType": "boss", "competitionLevel": 6, "rounds": 1},
    "mission_easy": {"location_id": "paris", "competitionType": "mission", "competitionLevel": 1, "rounds": 1,
                     "chefRestrictions": "any"},
    "mission_hard": {"location_id": "paris", "competitionType": "mission", "competitionLevel": 4, "rounds": 1,
                     "chefRestrictions": "any"},
    "boss_and_mission": {"location_id": "rome", "competitionType": "mission", "competitionLevel": 1, "rounds": 1,
                         "chefRestrictions": "any"},
    "boss_and_mission_2": {"location_id": "rome", "competitionType": "boss", "competitionLevel": 1, "rounds": 2},
    "hideout": {"location_id": "rome", "competitionType": "vedozloc", "competitionLevel": 1, "rounds": 1}}})";

class EventsLogManagerTest : public ::testing::Test {
protected:
    EventsLogManagerTest() {
        run.screen.root().addComponent(panel);
        run.screen.showScreen();
        player->setupPlayerSchool();
        // This level is what separates the two Paris missions, so changing it changes the expected
        // lists.
        player->getFameManager().setFameCountLevel(2);
        MemoryTableFiles files;
        files.put("competition.json", kCompetitions);
        competitions = std::make_shared<CompetitionRecords>(files, engine::Json(), random);
    }

    // The table is handed over before the log joins the run and starts. It is taken from the
    // member at this point, so a test wanting another table replaces the member first.
    std::shared_ptr<EventsLogManager> startLog() {
        log = std::make_shared<EventsLogManager>(player, std::make_shared<Locations>());
        log->setCompetitionRecords(competitions);
        return run.add(log);
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& box : panel->boxes()) {
            // The panel's list can hold empty entries, which are passed over.
            if (box) {
                texts.push_back(box->text());
            }
        }
        return texts;
    }

    CampaignRun run;
    engine::Random random{3};
    std::shared_ptr<NotificationPanel> panel = std::make_shared<NotificationPanel>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<CompetitionRecords> competitions;
    std::shared_ptr<EventsLogManager> log;
};

TEST_F(EventsLogManagerTest, EachKindOfNewFightGetsOneToastAndEveryFightIsRemembered) {
    startLog()->notifyOfNewEvents();
    // Five fights give three toasts, because fights of one kind share one: boss_low and boss_high
    // are both bosses, mission_easy and boss_and_mission both missions.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"NEW BOSS BATTLE!", "NEW MISSION!", "NEW VEDOZLOC FIGHT!"}));
    std::vector<std::string> announced = log->getAlreadyNotifiedArray();
    // Sorts a copy, so the test does not depend on the order in which the log remembers the
    // fights.
    std::sort(announced.begin(), announced.end());
    // A boss at a place still waiting for its notice counts at any fame level; a mission above it does not.
    EXPECT_EQ(announced,
              (std::vector<std::string>{"boss_and_mission", "boss_high", "boss_low", "hideout", "mission_easy"}));
    // The check stores the remembered IDs itself; nothing here asks for a save.
    EXPECT_EQ(run.stored(SaveManager::kEventsLogManagerData)["alreadyNotifiedArray"].size(), 5U);
}

TEST_F(EventsLogManagerTest, AFightStillOpenIsNotAnnouncedAgainUntilItIsWon) {
    // Must be in the store before startLog, which lets the log read it while starting.
    run.storeRecord(SaveManager::kEventsLogManagerData,
                    R"({"alreadyNotifiedArray":["boss_and_mission","boss_high","boss_low","hideout","mission_easy",)"
                    R"("gone_for_good"]})");
    startLog()->notifyOfNewEvents();
    EXPECT_TRUE(toasts().empty());
    // The sixth ID, gone_for_good, has no row in the table. The check keeps such an ID and does
    // not prune it.
    EXPECT_EQ(log->getAlreadyNotifiedArray().size(), 6U);

    // Winning forgets the announcement; the fight, open again, is announced at the next check.
    log->clearNotifiedEvent("hideout");
    log->clearNotifiedEvent("never_announced");
    // Six minus hideout leaves five; clearing an ID that was not remembered changes nothing. The
    // removal is stored right away.
    EXPECT_EQ(run.stored(SaveManager::kEventsLogManagerData)["alreadyNotifiedArray"].size(), 5U);
    log->notifyOfNewEvents();
    EXPECT_EQ(toasts(), (std::vector<std::string>{"NEW VEDOZLOC FIGHT!"}));
    // A newly announced fight goes to the end of the list.
    EXPECT_EQ(log->getAlreadyNotifiedArray().back(), "hideout");
}

TEST_F(EventsLogManagerTest, ACheckWithNothingNewLeavesTheSaveAlone) {
    // The record has no list of announced fights, which must read as an empty one.
    run.storeRecord(SaveManager::kEventsLogManagerData, R"({"somethingElse":true})");
    // Without any table file there are no fights, so the check finds nothing to announce.
    competitions = std::make_shared<CompetitionRecords>(MemoryTableFiles(), engine::Json(), random);
    startLog()->notifyOfNewEvents();
    EXPECT_TRUE(log->getAlreadyNotifiedArray().empty());
    // The foreign record survives unchanged only if the check writes nothing; a save would show up
    // as a difference in this text.
    EXPECT_EQ(run.stored(SaveManager::kEventsLogManagerData).dump(), R"({"somethingElse":true})");
}

} // namespace
} // namespace brazemire::test
