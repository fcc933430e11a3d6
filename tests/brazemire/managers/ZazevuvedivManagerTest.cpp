/*
 * Checks a meter that runs from 0 to 10, rises on fixed days of the year and starts the lost
 * ending when full. Day changes reach it directly or through a calendar; it then saves its count
 * with the mark it last ticked on and announces the count by signal. MapScene supplies the endings
 * and pop-ups and notes each one, and an ending goes on until a test ends it. The last test adds
 * the news manager, which answers a tick with an article before the meter's pop-up follows.
 */
#include "brazemire/managers/ZazevuvedivManager.h"

#include "CampaignRun.h"
#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/ZazevuvedivHost.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "gantrel/SceneProbes.h"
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
        // A single empty step is enough, since the tests look at whether the ending runs and not
        // at what it shows.
        auto ending = std::make_shared<pallimo::SequenceHandler>(std::vector<pallimo::SequenceHandler::Step>{[] {}});
        endings.push_back(ending);
        return ending;
    }
    std::shared_ptr<gantrel::SceneComponent> makeZazevuvedivPopUp(bool firstTick) override {
        // The flag is kept for each pop-up, so the list tells both how many were made and which of
        // them was for a first tick.
        popUps.push_back(firstTick);
        return std::make_shared<gantrel::testing::Probe>("MeterPopUp", journal);
    }

    std::vector<std::shared_ptr<pallimo::SequenceHandler>> endings;
    std::vector<bool> popUps;
    gantrel::testing::Journal journal;

private:
    std::shared_ptr<engine::Entity> _entity = engine::Entity::create("world map");
};

class ZazevuvedivManagerTest : public ::testing::Test {
protected:
    ZazevuvedivManagerTest()
        : run([](testing::TestPacks& packs) {
              packs.addScene("Newspaper", "news");
              packs.addScene("MeterPopUp", "meter");
          }) {}

    // The meter reads the stored status as it is added, so a test must store its record first. The
    // signal is connected afterwards, so announced holds what changes from then on.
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
    // Marks lie on days 90 and 180. After a tick the meter remembers the mark and not the day it
    // was reached: a jump from day 0 to 91.5 gives one tick and stores 90. From day 180 of year 1
    // to day 90 of year 2 is one tick as well.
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
        // Position 1 is just after the opening brace, so the count becomes the first key of each
        // case's record.
        record.insert(1, R"("currentTickCount":3,)");
        run.storeRecord(SaveManager::kZazevuvedivStatus, record.c_str());
        // A new meter for each case, so that nothing carries over from the case before; it starts
        // from the stored 3.
        startMeter();
        meter->onDayChanged(DayChange(c.year, c.day, 0));
        EXPECT_EQ(meter->getCurrentTickCount(), 3 + c.ticks);
        EXPECT_EQ(meter->getLastDayTicked().year, c.markYear);
        EXPECT_EQ(meter->getLastDayTicked().day, c.markDay);
    }
}

TEST_F(ZazevuvedivManagerTest, TheCalendarDrivesItAndEveryChangeIsSaved) {
    auto calendar = run.add(std::make_shared<CalendarManager>());
    // Half a day short of the mark, so the two days of a fast travel end on 91.5, past day 90.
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
    // 91.5 + 88.5 is exactly 180, the next mark, so 8 becomes 9. Lowering the count has not moved
    // the remembered mark.
    calendar->increaseDaysBy(88.5);
    EXPECT_EQ(meter->getCurrentTickCount(), 9);
    EXPECT_EQ(meter->getLastDayTicked().day, 180);
}

TEST_F(ZazevuvedivManagerTest, TheMeterStaysWithinItsLimitsAndAlwaysAnnouncesItsCount) {
    startMeter();
    // The three calls give 0, 4 and 0: lowering an empty meter still announces 0, and an amount of
    // -3 is raised to 0.
    meter->decreaseTickBy();
    meter->increaseTickBy(4);
    meter->setCurrentTickAmount(-3);
    EXPECT_EQ(announced, (std::vector<int>{0, 4, 0}));
    meter->increaseTickBy(12);
    // 0 + 12 is cut to the upper limit of 10.
    EXPECT_EQ(meter->getCurrentTickCount(), 10);
}

TEST_F(ZazevuvedivManagerTest, OnlyOneLostEndingPlaysAtATime) {
    startMeter();
    // This fills the meter and starts the ending; the next two calls find it full with the ending
    // still playing and must not ask for another.
    meter->increaseTickBy(10);
    meter->increaseTickBy();
    meter->setCurrentTickAmount(10);
    ASSERT_EQ(scene->endings.size(), 1U);
    EXPECT_TRUE(meter->isLostEndingRunning());
    // The manager has to hang the ending on the scene's own entity.
    EXPECT_EQ(scene->endings[0]->entity()->parent(), scene->sceneEntity());

    // Once the player has been through it, a full meter loses the game again.
    scene->endings[0]->endSequence();
    EXPECT_FALSE(meter->isLostEndingRunning());
    // The count is still 10 here, so a further tick changes nothing in it and yet starts a second
    // ending.
    meter->increaseTickBy();
    EXPECT_EQ(scene->endings.size(), 2U);
}

TEST_F(ZazevuvedivManagerTest, AFullMeterInTheSaveStartsTheLostEndingAsTheMapLoads) {
    run.storeRecord(SaveManager::kZazevuvedivStatus,
                    R"({"currentTickCount":10,"lastDayIncreasedYear":5,"lastDayIncreasedDay":180})");
    startMeter();
    EXPECT_EQ(meter->getCurrentTickCount(), 10);
    // The ending comes from adding the meter alone, without a tick or a day change.
    EXPECT_EQ(scene->endings.size(), 1U);
}

TEST_F(ZazevuvedivManagerTest, ANewGameHasAnEmptyMeterAndNoEnding) {
    startMeter();
    EXPECT_EQ(meter->getCurrentTickCount(), 0);
    EXPECT_TRUE(scene->endings.empty());
    EXPECT_TRUE(announced.empty());
}

TEST_F(ZazevuvedivManagerTest, TheFirstTickBringsItsArticleAndThenTheMetersPopUp) {
    run.screen.showScreen();
    MemoryTableFiles files;
    // An article is picked by the direction of the change and the count it lands on: one for
    // rising to 1, one for falling to 0.
    files.put("news_articles.json", R"({"version": "1_0_0", "data": {
        "tick_1": {"trigger_type": "zazevuvediv_increase", "vedoz_tick": 1, "article_headline": "He stirs"},
        "back_0": {"trigger_type": "zazevuvediv_reduce", "vedoz_tick": 0, "article_headline": "He sleeps"}}})");
    files.put("news_corner.json", R"({"version": "1_0_0", "data": [{"trigger_news_id": "default"}]})");
    auto news = std::make_shared<NewsManager>();
    news->setNewsRecords(std::make_shared<NewsRecords>(files, engine::Json(), engine::Json()));
    std::vector<std::string> headlines;
    news->setNewspaperFactory([&](const std::shared_ptr<NewsArticle>& article, const std::shared_ptr<NewsCorner>&,
                                  CalendarDate, bool, const NewsManager::Callback&) {
        headlines.push_back(article->getHeadlineText());
        return std::make_shared<gantrel::testing::Probe>("Newspaper", scene->journal);
    });
    run.screen.root().addComponent(news);
    // Its page lookup gives null for every name, so no tutorial has pages to show here.
    run.screen.root().addComponent(
        std::make_shared<TutorialManager>([](const std::string&) -> const TutorialRecords::Pages* { return nullptr; }));
    startMeter();
    // The meter must exist by now, since the news manager is handed it here.
    news->setup({}, {}, meter);

    // The second argument asks for the newspaper. The article is not there after 0.2 seconds but
    // is by 0.3, and the pop-up has followed by 0.6.
    meter->increaseTickBy(1, true);
    run.screen.run->runFor(0.2);
    EXPECT_TRUE(headlines.empty());
    run.screen.run->runFor(0.1);
    EXPECT_EQ(headlines, (std::vector<std::string>{"He stirs"}));
    run.screen.run->runFor(0.3);
    EXPECT_EQ(scene->popUps, (std::vector<bool>{true}));

    // Lowering an empty meter still shows its paper for the count it lands on; a world event's change none.
    meter->decreaseTickBy(2, true);
    meter->increaseTickBy(1);
    meter->decreaseTickBy(1);
    run.screen.run->runFor(1);
    // The count went 1 to 0 with the newspaper, then to 1 and back to 0 without it. Both counts
    // have an article, so the missing headlines come from the flag and not from the table.
    EXPECT_EQ(headlines, (std::vector<std::string>{"He stirs", "He sleeps"}));
    EXPECT_EQ(scene->popUps.size(), 1U);
}

} // namespace
} // namespace brazemire::test
