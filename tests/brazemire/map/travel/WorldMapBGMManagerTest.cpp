/*
 * Checks which country's music the world map plays and when it may change. Tests lay out fake
 * locations, then start the manager, which takes the region from the locations round a cell and
 * looks up that country's pool of titles. A pick leaves out the title played last and sets a 30 s
 * guard, during which a new region is ignored. A separate switch is tried after 300 s. As picks
 * may fall on either title of a pool, several tests branch on what was actually played.
 */
#include "brazemire/map/travel/music/WorldMapBGMManager.h"

#include "TravelFixture.h"
#include "brazemire/data/records/MusicRecords.h"
#include "brazemire/data/records/TableFiles.h"
#include "engine/Entity.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace brazemire::testing {
namespace {

// Five countries with two titles each, Flying being in every pool. France and Germany have equal
// pools, while France and Spain share only Flying, which gives the tests both an unchanged and a
// partly changed pool. Other file names get null.
class MusicTable final : public TableFiles {
public:
    std::shared_ptr<const std::string> readFile(const std::string& fileName) const override {
        if (fileName != "music.json") {
            return nullptr;
        }
        return std::make_shared<const std::string>(R"({"version": 1, "data": {
            "france": {"pool": "Europe, Flying"}, "germany": {"pool": "Europe, Flying"},
            "spain": {"pool": "Latin, Flying"}, "japan": {"pool": "Asia, Flying"},
            "turkey": {"pool": "Middle East, Flying"}}})");
    }
};

using Pool = WorldMapBGMManager::Pool;

struct RegionalMusic : ::testing::Test, TravelWorld {
    // Call country() before this, since the first region and title are settled here from the
    // locations present. The frame lets the added component start before a test reads its state.
    void start(MapCoordinate cell) {
        music = std::make_shared<WorldMapBGMManager>(cell, scene,
                                                     std::make_shared<MusicRecords>(MusicTable(), engine::Json()));
        auto holder = engine::Entity::create("music");
        holder->addComponent(music);
        harness->runtime->root()->addChild(holder);
        harness->frames(1);
    }
    /// A cluster of locations of one country round a cell, far from the others.
    void country(const std::string& name, int col, int row, int count = 1) {
        for (int index = 0; index < count; ++index) {
            // The index restarts at 0 on each call, so two calls for one country produce the same
            // id, such as france0 at columns 100 and 104.
            scene->locations.push_back(
                std::make_shared<FakeLocation>(name + std::to_string(index), name, name, false, col + index, row));
        }
    }

    std::shared_ptr<WorldMapBGMManager> music;
};

TEST_F(RegionalMusic, TheRegionIsTheCountryWithMostLocationsAndTheLaterOfTwoEqual) {
    // In list order the tally runs france 1, germany 2, france 2, spain 1. The tie at two goes to
    // france, which got there last.
    country("france", 100, 100, 1);
    country("germany", 102, 100, 2);
    country("france", 104, 100, 1);
    country("spain", 106, 100, 1);
    start({100, 100});
    EXPECT_EQ(music->getDominantCountry({100, 100}), "france") << "france reached two after germany did";
    // From column 90 only the location at column 100 is in reach, as the next one stands at 102.
    // From 89 even that one is eleven away.
    EXPECT_EQ(music->getDominantCountry({90, 100}), "france") << "a location ten cells away counts";
    EXPECT_EQ(music->getDominantCountry({89, 100}), std::nullopt) << "eleven does not";
}

TEST_F(RegionalMusic, PoolsAreEqualWhenTheirTitlesPairUp) {
    struct Case {
        Pool a;
        Pool b;
        bool equal;
    };
    for (const Case& pair :
         {Case{{"Europe", "Flying"}, {"Flying", "Europe"}, true}, Case{{"Europe"}, {"Europe", "Flying"}, false},
          Case{{}, {}, true}, Case{{"Latin", "Flying"}, {"Europe", "Flying"}, false}}) {
        EXPECT_EQ(WorldMapBGMManager::arePoolsEqual(pair.a, pair.b), pair.equal)
            << pair.a.size() << " against " << pair.b.size();
    }
}

TEST_F(RegionalMusic, ARegionChangeWaitsForTheGuardAndNeverRepeatsTheTitleJustPlayed) {
    country("france", 100, 100);
    // Forty columns apart, so with a reach of ten no cell sees both countries.
    country("spain", 140, 100);
    start({100, 100});
    EXPECT_EQ(music->get_currentCountry(), "france");
    ASSERT_TRUE(music->get_previousMusicPool());
    EXPECT_EQ(*music->get_previousMusicPool(), (Pool{"Europe", "Flying"})) << "nothing played before";
    const auto first = music->get_previouslyPlayed();

    music->onPlayerReachedNewTile({140, 100});
    EXPECT_EQ(music->get_currentCountry(), "france") << "within 30 s of the last pick";
    // Slightly more than the 30 s guard, so that it has surely run out. The countdown stops at 0
    // and does not go negative.
    wait(30.1);
    EXPECT_DOUBLE_EQ(music->get_countdownCount(), 0);
    music->onPlayerReachedNewTile({140, 100});
    EXPECT_EQ(music->get_currentCountry(), "spain");
    ASSERT_TRUE(music->get_previouslyPlayed());
    EXPECT_NE(music->get_previouslyPlayed(), first);
    // The first pick was Europe or Flying. After Flying, Spain's pool loses that title and only
    // Latin is left; after Europe nothing is left out and both remain.
    if (*first == "Flying") {
        EXPECT_EQ(*music->get_previousMusicPool(), (Pool{"Latin"}));
    } else {
        EXPECT_EQ(*music->get_previousMusicPool(), (Pool{"Latin", "Flying"}));
    }
    EXPECT_DOUBLE_EQ(music->get_countdownCount(), 30);
}

TEST_F(RegionalMusic, CrossingIntoACountryWithTheSamePoolKeepsTheTrack) {
    country("france", 100, 100);
    country("germany", 140, 100);
    start({100, 100});
    const auto played = music->get_previouslyPlayed();
    wait(30.1);
    music->onPlayerReachedNewTile({140, 100});
    EXPECT_EQ(music->get_currentCountry(), "germany");
    EXPECT_EQ(music->get_previouslyPlayed(), played) << "the whole pool was the last pick's candidates";
    EXPECT_DOUBLE_EQ(music->get_countdownCount(), 0) << "no pick, so the guard is not set again";
}

TEST_F(RegionalMusic, TheTimedSwitchPicksAgainOnlyAfterAPickThatLeftATitleOut) {
    country("france", 100, 100);
    country("spain", 140, 100);
    start({100, 100});
    const auto inFrance = music->get_previouslyPlayed();
    wait(300.1);
    EXPECT_EQ(music->get_previouslyPlayed(), inFrance) << "the pick's candidates were the whole pool";
    // A pick made at 300 s would have set the guard to 30 again, so 0 shows that the switch did
    // nothing.
    EXPECT_DOUBLE_EQ(music->get_countdownCount(), 0);

    music->onPlayerReachedNewTile({140, 100});
    const auto inSpain = music->get_previouslyPlayed();
    const bool leftOut = music->get_previousMusicPool()->size() == 1;
    // One candidate means that Flying was left out of Spain's two titles, which happens only if
    // France had played it.
    EXPECT_EQ(leftOut, inFrance == "Flying");
    wait(300.1);
    if (leftOut) {
        // Latin is playing and is now the title to leave out, so Flying is the sole candidate.
        EXPECT_EQ(music->get_previouslyPlayed(), "Flying") << "the two titles alternate";
        EXPECT_NE(inSpain, "Flying");
    } else {
        EXPECT_EQ(music->get_previouslyPlayed(), inSpain);
    }
}

TEST_F(RegionalMusic, NoRegionPlaysTheFlyingThemeAndSavesNoTitles) {
    start({10, 10});
    EXPECT_EQ(music->get_currentCountry(), std::nullopt);
    EXPECT_EQ(music->get_previouslyPlayed(), std::nullopt);
    // The pool is set but empty, which differs from having no pool recorded.
    EXPECT_TRUE(music->get_previousMusicPool()->empty());
}

TEST_F(RegionalMusic, TitlesNameTheirTracksAndTheirPacks) {
    struct Case {
        std::optional<std::string> title;
        const char* track;
    };
    for (const Case& title :
         {Case{"Asia", "audio/bgm/Brazemire - Asia"}, Case{"Europe", "audio/bgm/Brazemire - Europe"},
          Case{"Latin", "audio/bgm/Brazemire - Latin"}, Case{"Tropical", "audio/bgm/Brazemire - Tropical"},
          Case{"Middle East", WorldMapBGMManager::kFlyingTrack}, Case{"Flying", WorldMapBGMManager::kFlyingTrack},
          Case{std::nullopt, WorldMapBGMManager::kFlyingTrack}}) {
        EXPECT_EQ(WorldMapBGMManager::trackPathForTitle(title.title), title.track) << title.title.value_or("none");
    }
    // Five titles give two packs: the second Asia adds nothing, and Flying and Middle East need no
    // pack.
    EXPECT_EQ(WorldMapBGMManager::musicPacksForTitles({"Asia", "Flying", "Latin", "Asia", "Middle East"}),
              (std::vector<std::string>{"bgm_asia", "bgm_latin"}));
    EXPECT_TRUE(WorldMapBGMManager::musicPacksForTitles({}).empty());
}

} // namespace
} // namespace brazemire::testing
