#include "brazemire/managers/ZazevuvedivManager.h"

#include "CampaignRun.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/ZazevuvedivHost.h"
#include "pallimo/sequence/SequenceHandler.h"

#include <gtest/gtest.h>
#include <vector>

namespace brazemire::test {
namespace {

/// The world map as the meter sees it: its endings are counted and stay playing until a test ends them.
class MapScene final : public ZazevuvedivHost {
public:
    explicit MapScene(engine::Entity& root) { root.addChild(_entity); }
    std::shared_ptr<engine::Entity> sceneEntity() const override { return _entity; }
    std::shared_ptr<pallimo::SequenceHandler> makeLostEnding() override {
        auto ending = std::make_shared<pallimo::SequenceHandler>(std::vector<pallimo::SequenceHandler::Step>{[] {}});
        endings.push_back(ending);
        return ending;
    }
    std::shared_ptr<gantrel::SceneComponent> makeZazevuvedivPopUp(bool) override { return nullptr; }

    std::vector<std::shared_ptr<pallimo::SequenceHandler>> endings;

private:
    std::shared_ptr<engine::Entity> _entity = engine::Entity::create("world map");
};

class ZazevuvedivManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<ZazevuvedivManager> startMeter() {
        meter = std::make_shared<ZazevuvedivManager>(scene);
        run.add(meter);
        meter->signalOnTickChanged.connect(*meter, [this](int count) { announced.push_back(count); });
        return meter;
    }

    CampaignRun run;
    std::shared_ptr<MapScene> scene = std::make_shared<MapScene>(run.screen.root());
    std::shared_ptr<ZazevuvedivManager> meter;
    std::vector<int> announced;
};

TEST_F(ZazevuvedivManagerTest, TicksFallOnTheMarksOfTheYear) {
    struct Case {
        const char* what;
        const char* lastTicked;
        int year;
        double day;
        int ticks;
        int markYear;
        int markDay;
    };
    const Case cases[] = {
        {"short of the mark", R"({"lastDayIncreasedYear":1,"lastDayIncreasedDay":0})", 1, 89.9, 0, 1, 0},
        {"on the mark", R"({"lastDayIncreasedYear":1,"lastDayIncreasedDay":0})", 1, 90, 1, 1, 90},
        {"a fast travel past the mark", R"({"lastDayIncreasedYear":1,"lastDayIncreasedDay":0})", 1, 91.5, 1, 1, 90},
        {"across the year's end", R"({"lastDayIncreasedYear":1,"lastDayIncreasedDay":180})", 2, 90, 1, 2, 90},
        {"the year's last mark", R"({"lastDayIncreasedYear":2,"lastDayIncreasedDay":90})", 2, 180.3, 1, 2, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string record = c.lastTicked;
        record.insert(1, R"("currentTickCount":3,)");
        run.storeRecord(SaveManager::kZazevuvedivStatus, record.c_str());
        startMeter();
        meter->onDayChanged(DayChange(c.year, c.day, 0));
        EXPECT_EQ(meter->getCurrentTickCount(), 3 + c.ticks);
        EXPECT_EQ(meter->getLastDayTicked().year, c.markYear);
        EXPECT_EQ(meter->getLastDayTicked().day, c.markDay);
    }
}

TEST_F(ZazevuvedivManagerTest, TheCalendarDrivesItAndEveryChangeIsSaved) {
    auto calendar = run.add(std::make_shared<CalendarManager>());
    calendar->loadSaveData(engine::Json::parse(R"({"currentYear":1,"currentDay":89.5,"lastDayIncreased":89})").value());
    startMeter()->listenToCalendarManager(*calendar);
    calendar->increaseAfterFastTravel();
    EXPECT_EQ(meter->getCurrentTickCount(), 1);
    EXPECT_EQ(run.stored(SaveManager::kZazevuvedivStatus).dump(),
              R"({"currentTickCount":1,"lastDayIncreasedYear":1,"lastDayIncreasedDay":90})");

    // The second chance takes two ticks off; the next comes on the next mark, not 90 days later.
    meter->setCurrentTickAmount(10);
    meter->decreaseTickBy(2);
    EXPECT_EQ(meter->getCurrentTickCount(), 8);
    calendar->increaseDaysBy(88.5);
    EXPECT_EQ(meter->getCurrentTickCount(), 9);
    EXPECT_EQ(meter->getLastDayTicked().day, 180);
}

TEST_F(ZazevuvedivManagerTest, TheMeterStaysWithinItsLimitsAndAlwaysAnnouncesItsCount) {
    startMeter();
    meter->decreaseTickBy();
    meter->increaseTickBy(4);
    meter->setCurrentTickAmount(-3);
    EXPECT_EQ(announced, (std::vector<int>{0, 4, 0}));
    meter->increaseTickBy(12);
    EXPECT_EQ(meter->getCurrentTickCount(), 10);
}

TEST_F(ZazevuvedivManagerTest, OnlyOneLostEndingPlaysAtATime) {
    startMeter();
    meter->increaseTickBy(10);
    meter->increaseTickBy();
    meter->setCurrentTickAmount(10);
    ASSERT_EQ(scene->endings.size(), 1U);
    EXPECT_TRUE(meter->isLostEndingRunning());
    EXPECT_EQ(scene->endings[0]->entity()->parent(), scene->sceneEntity());

    // Once the player has been through it, a full meter loses the game again.
    scene->endings[0]->endSequence();
    EXPECT_FALSE(meter->isLostEndingRunning());
    meter->increaseTickBy();
    EXPECT_EQ(scene->endings.size(), 2U);
}

TEST_F(ZazevuvedivManagerTest, AFullMeterInTheSaveStartsTheLostEndingAsTheMapLoads) {
    run.storeRecord(SaveManager::kZazevuvedivStatus,
                    R"({"currentTickCount":10,"lastDayIncreasedYear":5,"lastDayIncreasedDay":180})");
    startMeter();
    EXPECT_EQ(meter->getCurrentTickCount(), 10);
    EXPECT_EQ(scene->endings.size(), 1U);
}

TEST_F(ZazevuvedivManagerTest, ANewGameHasAnEmptyMeterAndNoEnding) {
    startMeter();
    EXPECT_EQ(meter->getCurrentTickCount(), 0);
    EXPECT_TRUE(scene->endings.empty());
    EXPECT_TRUE(announced.empty());
}

} // namespace
} // namespace brazemire::test
