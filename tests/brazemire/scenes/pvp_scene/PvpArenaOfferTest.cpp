/*
 * Checks how an arena offer is put together from the server's answer, the packaged tables and the
 * player's fame level. The fixture turns a piece of JSON text into an offer, handing over a
 * function that draws a fresh arena round whenever a place needs one. The tests cover an answer
 * with no opponents, one with too many and one with too few, and look at the four places, their
 * order, the entry cost and the top chef. A separate test covers how other players' text is
 * cleaned for display.
 */
#include "brazemire/scenes/pvp_scene/PvpArenaOffer.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/records/RealTables.h"
#include "engine/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace brazemire {
namespace {

/// The packaged tables' Paris arena, with the configuration beside it.
class PvpArenaOfferTest : public ::testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test works on tables
    // that did not load properly.
    void SetUp() override {
        ASSERT_TRUE(_tables.problems.empty());
        _config.setup(*_tables.files, engine::Json(), nullptr);
    }

    // An empty string stands for no answer at all and becomes a default Json value, which is a
    // different input from the empty object "{}".
    PvpArenaOffer offerFor(const std::string& answer, int fameLevel) {
        const engine::Json details = answer.empty() ? engine::Json() : engine::Json::parse(answer).value();
        return PvpArenaOffer::make(
            details,
            [this]() -> std::shared_ptr<PvpCompetition> {
                // Draws the competition first and then a round made from it; if the competition is
                // not found the result is null.
                auto competition = _arenas.getCompetition("paris", "paris_pvparena1", _random);
                return competition ? _arenas.getArenaRound(*competition) : nullptr;
            },
            fameLevel, _config, _random);
    }

    testing::RealTables _tables = testing::loadRealTables();
    // Built from the tables, so it has to stay declared after them: members are initialised in
    // order of declaration.
    PvpCompetitionRecords _arenas{*_tables.files, engine::Json()};
    GlobalConfig _config;
    // A fixed seed makes the drawn challengers the same on each run.
    engine::Random _random{11};
};

TEST_F(PvpArenaOfferTest, AnEmptyArenaIsFilledWithTheRoundsChallengersStrongestFirst) {
    for (const std::string& answer : {std::string(), std::string("{}"), std::string(R"({"opponents": []})")}) {
        const PvpArenaOffer offer = offerFor(answer, 2);
        EXPECT_EQ(offer.playerFame, 0);
        EXPECT_EQ(offer.cost, (PvpEntryCost{100, PvpCostType::CASH}));
        ASSERT_EQ(offer.selections.size(), 4u) << answer;
        // Starts above the highest fame allowed, 200, so the first place passes; from then on each
        // place may not exceed the one before it.
        int previous = 1000;
        std::set<std::shared_ptr<PvpCompetition>> rounds;
        for (const PvpOpponentSelection& selection : offer.selections) {
            EXPECT_EQ(selection.getName(), "Challenger Tracy");
            EXPECT_EQ(selection.getId(), "tracy");
            EXPECT_GE(selection.getFameAmount(), 100);
            EXPECT_LE(selection.getFameAmount(), 200);
            EXPECT_LE(selection.getFameAmount(), previous);
            previous = selection.getFameAmount();
            const auto& round = selection.getPvpCompetition();
            ASSERT_TRUE(round);
            rounds.insert(round);
            EXPECT_TRUE(round->isAiOpponent());
            EXPECT_EQ(round->getOpponentFame(), selection.getFameAmount());
            EXPECT_EQ(round->getOpponentRecipePower(), 15); // the configured power at fame level 2
            EXPECT_EQ(round->getCompetitionLevel(), 2);
        }
        // The set compares pointers, so four entries mean four separate round objects, not one
        // shared by several places.
        EXPECT_EQ(rounds.size(), 4u) << "each place fights in a round of its own";
        EXPECT_EQ(offer.topChef.getName(), "Challenger Tracy");
        EXPECT_EQ(offer.topChef.getFameAmount(), offer.selections.front().getFameAmount());
        EXPECT_FALSE(offer.topChef.getPvpCompetition());
    }
}

TEST_F(PvpArenaOfferTest, MatchedPlayersTakeTheFirstFourPlacesAsTheyCameAndTheSixthEntryCostsGems) {
    // Six players are sent with fame 120, 300, 90, 150, 999 and 998. The first four are kept and
    // only then sorted, giving 300, 150, 120, 90; sorting first would have let the last two in. A
    // daily post count of 5 makes the next entry the sixth, which costs 2 gems in place of 100
    // cash.
    const PvpArenaOffer offer = offerFor(R"({
        "playerPvpRank": {"fameAmount": 130, "dailyPostCount": 5},
        "opponents": [
            {"pvpComp": {"chefId": "vinny", "chefSkin": "default", "recipeId": "coq_au_vin", "recipePower": 40,
                         "displayName": "Ann", "userName": "ann"}, "pvpRank": {"fameAmount": 120}},
            {"pvpComp": {"chefId": "../../secret", "userName": "bob\u0007<b>"}, "pvpRank": {"fameAmount": 300}},
            {"pvpComp": {"chefId": "asha", "displayName": "   "}, "pvpRank": {"fameAmount": 90}},
            {"pvpComp": {"chefId": "jae", "displayName": "A name far too long for any arena row"},
             "pvpRank": {"fameAmount": 150}},
            {"pvpComp": {"chefId": "otis", "displayName": "Fifth"}, "pvpRank": {"fameAmount": 999}},
            {"pvpComp": {"chefId": "papi", "displayName": "Sixth"}, "pvpRank": {"fameAmount": 998}}],
        "leader": {"pvpComp": {"chefId": "otis"}, "pvpRank": {"displayName": "Leader", "fameAmount": 410}}})",
                                         3);
    EXPECT_EQ(offer.playerFame, 130);
    EXPECT_EQ(offer.cost, (PvpEntryCost{2, PvpCostType::GEMS}));
    ASSERT_EQ(offer.selections.size(), 4u);
    // In order of fame: a missing display name falls back to the user name without its control
    // character, a long name is cut to 20 characters, a normal one is kept, and a blank one
    // without a user name gets the default.
    const std::vector<std::string> names = {"bob<b>", "A name far too long ", "Ann", "Random Pvp Opponent"};
    const std::vector<int> fames = {300, 150, 120, 90};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The 20-character cut of the long name ends in a space, and the expected text is trimmed
        // of it before comparing.
        EXPECT_EQ(offer.selections[i].getName(), names[i].substr(0, names[i].find_last_not_of(' ') + 1));
        EXPECT_EQ(offer.selections[i].getFameAmount(), fames[i]);
    }
    // Ann came first in the answer but stands third after sorting, so this also shows that a round
    // moves together with its player.
    const PvpCompetition& ann = *offer.selections[2].getPvpCompetition();
    EXPECT_FALSE(ann.isAiOpponent());
    EXPECT_EQ(ann.getPlayerFame(), 130);
    EXPECT_EQ(ann.getOpponentChefId(), "vinny");
    EXPECT_EQ(ann.getOpponentSkinId(), "default");
    EXPECT_EQ(ann.getOpponentRecipeId(), "coq_au_vin");
    EXPECT_EQ(ann.getOpponentRecipePower(), 40);
    EXPECT_EQ(ann.getCompetitionLevel(), 3);
    EXPECT_EQ(offer.topChef.getName(), "Leader");
    EXPECT_EQ(offer.topChef.getFameAmount(), 410);
    EXPECT_EQ(offer.topChef.getId(), "otis");
}

TEST_F(PvpArenaOfferTest, AFewMatchedPlayersLeaveTheOtherPlacesToChallengers) {
    // The plain string is not an object and is skipped, which leaves one player and three
    // challengers. With fame 5 the player sorts last, below challengers who have at least 100.
    const PvpArenaOffer offer = offerFor(R"({"opponents": [{"pvpComp": {"chefId": "vinny", "displayName": "Ann"},
                                    "pvpRank": {"fameAmount": 5}}, "not an entry"]})",
                                         2);
    ASSERT_EQ(offer.selections.size(), 4u);
    EXPECT_EQ(offer.selections.back().getName(), "Ann");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(offer.selections[i].getName(), "Challenger Tracy");
        EXPECT_TRUE(offer.selections[i].getPvpCompetition()->isAiOpponent());
    }
}

TEST(PvpArenaOfferText, OtherPlayersTextLosesControlCharactersAndIsCutByCharacter) {
    struct Case {
        const char* sent;
        const char* shown;
    };
    // Control characters are removed, not replaced by a space, and outer spaces are trimmed. Of
    // the terminal sequence only the escape byte goes, so its printable rest stays. The accented
    // letters take two bytes each in UTF-8, so a cut that counted bytes would keep too few of
    // them.
    const Case cases[] = {
        {"Chef\nAnn\t", "ChefAnn"},
        {"  Zoë  ", "Zoë"},
        {"\x1b[31mred", "[31mred"},
        {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PvpArenaOffer::plainText(c.sent), c.shown) << c.sent;
    }
}

} // namespace
} // namespace brazemire
