/*
 * Checks that a paid gem pack is kept on the device until the backend answers its grant, and that
 * it is then credited once to the player and once at the backend. A pack goes in through record,
 * settle asks the backend for what is pending, and the tests compare three views: the player's
 * gems, the backend's count and the number of entries left. The transport's mode decides whether a
 * request fails, loses its answer or gets through. One test repeats the exchange over a real HTTP
 * server.
 */
#include "brazemire/scenes/item_store_scene/PendingGemPacks.h"

#include "backend/server/BackendHttpServer.h"
#include "brazemire/accounts/AccountsFixture.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"

#include <cctype>
#include <gtest/gtest.h>
#include <thread>

namespace brazemire::test {
namespace {

/// A pack paid in the app store whose grant has not reached the backend yet, on a device whose backend can be
/// cut off and whose store outlives a restart.
class PendingGemPacksTest : public ::testing::Test {
protected:
    // The player goes onto the root before connecting, and the login has to succeed here since the
    // tests start from a device that is logged in.
    void SetUp() override {
        device.root->addComponent(player);
        device.connect();
        ASSERT_TRUE(device.logInAtStart());
    }
    /// Settles the list and hands back the gems credited, once every pack has been answered.
    std::optional<int> settle() { return settleOn(device); }
    // The optional separates a callback that has not come yet from one that reports 0 gems. The
    // wait drives the device until the callback arrives; if it does not, the expectation fails and
    // the result is empty.
    std::optional<int> settleOn(Device& on) {
        std::optional<int> credited;
        PendingGemPacks::settle(*on.root, player, [&credited](int gems) { credited = gems; });
        EXPECT_TRUE(on.until([&credited] { return credited.has_value(); }));
        return credited;
    }
    std::optional<int> serverGems() { return serverGemsOn(device); }
    // A flag of its own marks the answer, because the backend's count is itself optional and an
    // empty one would otherwise look like no answer yet.
    std::optional<int> serverGemsOn(Device& on) {
        std::optional<int> gems;
        bool answered = false;
        on.critical->getCurrentGemCount([&](std::optional<int> count) {
            gems = count;
            answered = true;
        });
        EXPECT_TRUE(on.until([&answered] { return answered; }));
        return gems;
    }
    // The transport is opened first so that a new login can get through. A session that survived
    // the cut is left as it is, and only a lost one connects and logs in again.
    void reconnect() {
        *device.mode = CuttableTransport::Mode::Through;
        if (!device.session->getIsConnected()) {
            device.connect();
            ASSERT_TRUE(device.logInAtStart());
        }
    }
    int gems() { return player->getGemResource().getCurrentAmount(); }

    // Declared before device, which is built from its service, and so destroyed after it.
    SharedBackend backend;
    Device device{backend.service};
    std::shared_ptr<Player> player = std::make_shared<Player>();
};

// With requests failing, settling reports 0 and the entry stays. After the reconnect the same
// entry yields 10 at the player and at the backend, and a third settle finds nothing left.
TEST_F(PendingGemPacksTest, APackIsKeptWhileTheBackendIsAwayAndCreditedOnceItAnswers) {
    PendingGemPacks::record(*device.saves, "gems_10", 10);
    *device.mode = CuttableTransport::Mode::Failing;
    EXPECT_EQ(settle(), 0);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(PendingGemPacks::count(*device.saves), 1) << "a failed grant keeps the paid pack";

    reconnect();
    EXPECT_EQ(settle(), 10);
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(serverGems(), 10);
    EXPECT_EQ(PendingGemPacks::count(*device.saves), 0);
    EXPECT_EQ(device.storedJson(SaveManager::kPlayerSaveData)["currentGemAmount"].integer(), 10)
        << "the gems are saved in the frame they are granted";

    EXPECT_EQ(settle(), 0) << "nothing is credited twice";
    EXPECT_EQ(serverGems(), 10);
}

// The two purchases have the same code and the same gems, so an entry must not be identified by
// those alone: merging them would credit 10 where 20 were paid for.
TEST_F(PendingGemPacksTest, TwoPacksOfOneKindStayTwoAndOutliveTheSaveManager) {
    PendingGemPacks::record(*device.saves, "gems_10", 10);
    PendingGemPacks::record(*device.saves, "gems_10", 10);
    // A new run reads the same store afresh.
    SaveManager reopened(SaveManager::Sources{*device.store, nullptr, device.settle, device.queueOwner->lifeToken()});
    EXPECT_EQ(PendingGemPacks::count(reopened), 2);
    reopened.clearSaves();
    EXPECT_EQ(PendingGemPacks::count(reopened), 2) << "a new game keeps what the account paid for";

    EXPECT_EQ(settle(), 20);
    EXPECT_EQ(serverGems(), 20);
    EXPECT_EQ(PendingGemPacks::count(*device.saves), 0);
}

struct LostAnswerCase {
    const char* what;
    /// An entry as an earlier version kept it, with no purchase id.
    bool keptByEarlierVersion;
    /// The player's gems were brought from the backend before the retry, as a restart does.
    bool refreshedBeforeRetry;
    // What settle reports on the retry, not what the player ends up with. A player still at 0
    // rises to 10 and the report is 10; one already brought to 10 gains nothing and the report is
    // 0.
    int creditedByRetry;
};

void PrintTo(const LostAnswerCase& c, std::ostream* out) {
    *out << c.what;
}

class LostGrantAnswerTest : public PendingGemPacksTest, public ::testing::WithParamInterface<LostAnswerCase> {};

// The request reaches the backend and the grant is made, but the answer is dropped, so the device
// cannot tell this from a failure and must ask again. The retry may neither grant a second pack
// nor leave the player short of the first.
TEST_P(LostGrantAnswerTest, TheBackendGrantsThePackOnceAndTheRetryBringsThePlayerLevel) {
    const LostAnswerCase& c = GetParam();
    if (c.keptByEarlierVersion) {
        // Writes the older form of an entry straight into the save, since record would produce the
        // current one.
        device.saves->savePendingGemPacks(*engine::Json::parse(R"([{"shortCode":"gems_10","gems":10,"number":1}])"));
    } else {
        PendingGemPacks::record(*device.saves, "gems_10", 10);
    }
    *device.mode = CuttableTransport::Mode::AnswerLost;
    EXPECT_EQ(settle(), 0);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(PendingGemPacks::count(*device.saves), 1) << "an unanswered grant keeps the paid pack";

    reconnect();
    // Read before the retry, this shows that the backend already holds the 10 gems while the
    // player still has 0.
    ASSERT_EQ(serverGems(), 10) << "the lost answer's grant was made";
    if (c.refreshedBeforeRetry) {
        player->getGemResource().setAmount(*serverGems());
    }
    EXPECT_EQ(settle(), c.creditedByRetry);
    EXPECT_EQ(serverGems(), 10) << "the retry credits nothing more at the backend";
    EXPECT_EQ(gems(), 10) << "the player holds the pack once";
    EXPECT_EQ(PendingGemPacks::count(*device.saves), 0);
    EXPECT_EQ(device.storedJson(SaveManager::kPlayerSaveData)["currentGemAmount"].integer(), 10);

    EXPECT_EQ(settle(), 0);
    EXPECT_EQ(serverGems(), 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, LostGrantAnswerTest,
                         ::testing::Values(LostAnswerCase{"paid in this run", false, false, 10},
                                           LostAnswerCase{"after a restart that brought the server's gems", false, true,
                                                          0},
                                           LostAnswerCase{"kept by an earlier version", true, false, 10}),
                         [](const ::testing::TestParamInfo<LostAnswerCase>& param) {
                             // GoogleTest does not accept spaces or punctuation in these names, so
                             // just letters and digits are kept: "paid in this run" becomes
                             // "paidinthisrun". The cast is needed because isalnum is undefined
                             // for negative char values.
                             std::string name;
                             for (const char* at = param.param.what; *at != '\0'; ++at) {
                                 if (std::isalnum(static_cast<unsigned char>(*at)) != 0) {
                                     name += *at;
                                 }
                             }
                             return name;
                         });

TEST_F(PendingGemPacksTest, APackGrantedThroughTheServerIsCreditedOnceWhenItsGrantIsAskedAgain) {
    // Port 0 lets the system choose a free port, so the address can be built only after bind, from
    // server.port().
    backend::BackendHttpServer server(backend.service, backend::ListenSettings{"127.0.0.1", 0, "", ""});
    std::string error;
    ASSERT_TRUE(server.bind(error)) << error;
    std::thread serving([&server] { server.serve(); });
    {
        // The inner block ends the remote device's life before the server is stopped, so no client
        // is left talking to it when the serving thread is joined.
        Device remote("http://127.0.0.1:" + std::to_string(server.port()));
        remote.connect();
        ASSERT_TRUE(remote.logInAtStart());
        // The returned entry is kept so that exactly this purchase can be put back later.
        // Recording the pack again would make a new purchase, which would rightly be granted.
        const engine::Json entry = PendingGemPacks::record(*remote.saves, "gems_10", 10);
        EXPECT_EQ(settleOn(remote), 10);
        // The device still holds the entry, as it would had the answer been lost on the way back.
        engine::Json kept = engine::Json::array();
        kept.push(entry);
        remote.saves->savePendingGemPacks(kept);
        EXPECT_EQ(settleOn(remote), 0);
        EXPECT_EQ(serverGemsOn(remote), 10);
        EXPECT_EQ(gems(), 10);
        EXPECT_EQ(PendingGemPacks::count(*remote.saves), 0);
    }
    server.stop();
    serving.join();
}

} // namespace
} // namespace brazemire::test
