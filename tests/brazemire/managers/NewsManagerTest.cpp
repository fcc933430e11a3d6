/*
 * Asks the news desk for newspapers and checks what gets printed, when the caller's callback runs
 * and when the next default article is due. The desk picks an article by trigger, adds a corner
 * and hands both to a factory, which here records them and returns a probe scene. Closing a paper
 * is left to the test, so it can look at the state while the paper is still open. Dates come from
 * a calendar set to year 2, day 14, and the desk's own dates go to the save store.
 */
#include "brazemire/managers/NewsManager.h"

#include "CampaignRun.h"
#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "gantrel/SceneProbes.h"
#include "gantrel/scenes/SceneManager.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <vector>

namespace brazemire::test {
namespace {

// The villain articles differ by vedoz_tick, which is matched with the meter's count. No article
// has a default trigger, and the last test relies on that.
constexpr const char* kArticles = R"({"version": "1_0_0", "data": {
    "villain_1": {"trigger_type": "zazevuvediv_increase", "vedoz_tick": 1, "article_headline": "He stirs"},
    "villain_2": {"trigger_type": "zazevuvediv_increase", "vedoz_tick": 2, "article_headline": "He grows"},
    "announce_1": {"trigger_type": "announce", "article_headline": "Big news"},
    "recruit_maksim": {"trigger_type": "recruit_chef", "chef_recruit": "maksim", "article_headline": "Maksim joins"}}})";
// c1 belongs to villain_2 alone; c2 is in the general pool for articles without a corner.
constexpr const char* kCorners = R"({"version": "1_0_0", "data": [
    {"corner_id": "c1", "trigger_news_id": "villain_2", "corner_headline": "Own corner"},
    {"corner_id": "c2", "trigger_news_id": "default", "corner_headline": "Anna's Corner"}]})";

/// One newspaper the desk asked for: what it prints, and the close it is waiting for.
struct Printed {
    std::string headline;
    std::string corner;
    CalendarDate date;
    bool isAnnouncement;
    std::shared_ptr<gantrel::testing::Probe> screen;
    // Held here instead of being run by the scene, so a test decides when the caller hears of the
    // close.
    NewsManager::Callback close;
};

class NewsManagerTest : public ::testing::Test {
protected:
    NewsManagerTest() : run([](testing::TestPacks& packs) { packs.addScene("Newspaper", "news"); }) {
        run.screen.showScreen();
    }

    // Records and factory are set before the desk joins the run, and calendar and meter are
    // already running when setup connects them. The last frames let the desk start and read the
    // store.
    void startDesk(const char* articles = kArticles) {
        MemoryTableFiles files;
        files.put("news_articles.json", articles);
        files.put("news_corner.json", kCorners);
        news->setNewsRecords(std::make_shared<NewsRecords>(files, engine::Json(), engine::Json()));
        news->setNewspaperFactory([this](const std::shared_ptr<NewsArticle>& article,
                                         const std::shared_ptr<NewsCorner>& corner, CalendarDate date,
                                         bool isAnnouncement, NewsManager::Callback onClosed) {
            auto screen = std::make_shared<gantrel::testing::Probe>("Newspaper", journal);
            // Both headlines are read without a null check, so the desk must ask for a paper only
            // when it has an article and a corner.
            printed.push_back({article->getHeadlineText(), corner->getHeadlineText(), date, isAnnouncement, screen,
                               std::move(onClosed)});
            return screen;
        });
        // Nothing is stored for the calendar in this run, so the loaded date stands once it
        // starts; 14.6 is printed as day 14.
        calendar->loadSaveData(engine::Json::parse(R"({"currentYear":2,"currentDay":14.6})").value());
        run.add(calendar);
        run.add(meter);
        news->setup(calendar, {}, meter);
        run.screen.root().addComponent(news);
        run.screen.run->frames(3);
    }

    /// The reader closes the paper on top.
    void closeTopPaper(std::size_t index) {
        // The probe knows nothing of the callback, so closing the scene and reporting the close
        // are two steps. The second that follows gives a waiting paper time to arrive.
        run.screen.manager->closeScene(*printed.at(index).screen);
        printed.at(index).close();
        run.screen.run->runFor(1);
    }

    CampaignRun run;
    gantrel::testing::Journal journal;
    std::shared_ptr<CalendarManager> calendar = std::make_shared<CalendarManager>();
    std::shared_ptr<ZazevuvedivManager> meter = std::make_shared<ZazevuvedivManager>(std::weak_ptr<ZazevuvedivHost>());
    std::shared_ptr<NewsManager> news = std::make_shared<NewsManager>();
    std::vector<Printed> printed;
};

TEST_F(NewsManagerTest, TheMeterGetsTheArticleOfItsCountAndTheCallerHearsOnceThePaperCloses) {
    startDesk();
    // A count of 2 selects villain_2, the article with its own corner.
    meter->setCurrentTickAmount(2);
    int done = 0;
    news->showNewsArticle(ZazevuvedivManager::kIncreaseNews, [&] { ++done; });
    run.screen.run->runFor(1);
    ASSERT_EQ(printed.size(), 1U);
    EXPECT_EQ(printed[0].headline, "He grows");
    EXPECT_EQ(printed[0].corner, "Own corner");
    EXPECT_EQ(printed[0].date.year, 2);
    EXPECT_EQ(printed[0].date.day, 14);
    // The paper is up but still open, so the caller must not have been told yet.
    EXPECT_EQ(done, 0);
    closeTopPaper(0);
    EXPECT_EQ(done, 1);

    // An article without corners of its own borrows one of the general pool.
    meter->setCurrentTickAmount(1);
    news->showNewsArticle(ZazevuvedivManager::kIncreaseNews);
    run.screen.run->runFor(1);
    ASSERT_EQ(printed.size(), 2U);
    EXPECT_EQ(printed[1].corner, "Anna's Corner");
}

TEST_F(NewsManagerTest, WithNothingToPrintTheCallerGoesOnAtOnce) {
    startDesk();
    struct Case {
        const char* trigger;
        std::optional<std::string> chef;
    };
    // No article has a vedoz_tick of 7, so even the known trigger finds nothing. The chef cases
    // miss too: the ID is compared with its case, so Maksim is not maksim, and a missing chef
    // matches no recruit article.
    meter->setCurrentTickAmount(7);
    const Case cases[] = {{ZazevuvedivManager::kIncreaseNews, std::nullopt},
                          {"recruit_chef", std::string("Maksim")},
                          {"recruit_chef", std::nullopt},
                          {"no_such_trigger", std::nullopt}};
    for (const auto& c : cases) {
        int done = 0;
        news->showNewsArticle(
            c.trigger, [&] { ++done; }, c.chef);
        // Checked before any frame runs, so the callback has to come from within the call itself;
        // waiting for a paper that never opens would leave the caller stuck.
        EXPECT_EQ(done, 1) << c.trigger;
    }
    run.screen.run->runFor(1);
    EXPECT_TRUE(printed.empty());
}

TEST_F(NewsManagerTest, PapersAskedForTogetherAreShownInTurn) {
    startDesk();
    int done = 0;
    news->showNewsArticle(
        "recruit_chef", [&] { ++done; }, std::string("maksim"));
    // Asking again for the same article prints it a second time; repeats are not merged.
    news->showNewsArticle(
        "recruit_chef", [&] { ++done; }, std::string("maksim"));
    run.screen.run->runFor(1);
    // Both papers are built before either is closed, each with its own callback, which lets them
    // be closed in order.
    ASSERT_EQ(printed.size(), 2U);
    closeTopPaper(0);
    closeTopPaper(1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(journal.count("Newspaper"), 2);
}

TEST_F(NewsManagerTest, DefaultArticlesAreSpacedByInGameDays) {
    startDesk();
    // Days are counted across years of 180: from year 1, day 175 to year 2, day 14 is 180 + 14 -
    // 175 = 19, one short of the 20 required, and day 174 gives exactly 20, which is enough. A
    // last date later than today is due at once, so it cannot hold articles back.
    struct Case {
        const char* what;
        int lastYear;
        int lastDay;
        bool due;
    };
    // Today is year 2, day 14.
    const Case cases[] = {{"19 days across the year's end", 1, 175, false},
                          {"20 days across the year's end", 1, 174, true},
                          {"19 days within the year", 2, 0, false},
                          {"a day of the same year ahead of today", 2, 30, true},
                          {"a later year", 3, 1, true}};
    for (const auto& c : cases) {
        engine::Json date = engine::Json::object();
        date.set("year", c.lastYear);
        date.set("day", c.lastDay);
        engine::Json record = engine::Json::object();
        record.set("lastTimeDefaultNewsShown", date);
        // Loading replaces the date left by the previous case, so the cases do not affect each
        // other.
        news->loadSaveData(record);
        EXPECT_EQ(news->canShowDefaultNewsArticle(), c.due) << c.what;
    }
}

TEST_F(NewsManagerTest, TheAnnouncementComesOnceADayAndADefaultArticleOtherwise) {
    startDesk();
    int done = 0;
    // The first call finds the announcement article. The second, on the same day, falls through to
    // a default article.
    news->showNewsAnnouncement([&] { ++done; });
    run.screen.run->runFor(1);
    ASSERT_EQ(printed.size(), 1U);
    EXPECT_TRUE(printed[0].isAnnouncement);
    closeTopPaper(0);

    // The table has no default article: nothing shows, and the date is recorded all the same.
    news->showNewsAnnouncement([&] { ++done; });
    EXPECT_EQ(done, 2);
    // The count stays at 1 and the callback has already run, so the second call ended without
    // opening a paper.
    EXPECT_EQ(printed.size(), 1U);
    const engine::Json stored = run.stored(SaveManager::kNewsManagerSave);
    EXPECT_EQ(stored["lastTimeDefaultNewsShown"].dump(), R"({"year":2,"day":14})");
    EXPECT_EQ(stored["lastDateAnnouncmentShown"].integer(), news->getLastDateAnnouncementShown());
    // The date just recorded is today, a gap of 0 days, so the 20-day wait starts over although
    // nothing was printed.
    EXPECT_FALSE(news->canShowDefaultNewsArticle());
}

} // namespace
} // namespace brazemire::test
