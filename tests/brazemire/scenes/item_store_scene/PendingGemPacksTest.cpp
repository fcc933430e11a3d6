#include "brazemire/scenes/item_store_scene/PendingGemPacks.h"

#include "brazemire/accounts/AccountsFixture.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

/// A pack paid in the app store whose grant has not reached the backend yet, on a device whose backend can be
/// cut off and whose store outlives a restart.
class PendingGemPacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.root->addComponent(player);
        device.connect();
        ASSERT_TRUE(device.logInAtStart());
    }
    /// Settles the list and hands back the gems credited, once every pack has been answered.
    std::optional<int> settle() {
        std::optional<int> credited;
        PendingGemPacks::settle(*device.root, player, [&credited](int gems) { credited = gems; });
        EXPECT_TRUE(device.until([&credited] { return credited.has_value(); }));
        return credited;
    }
    std::optional<int> serverGems() {
        std::optional<int> gems;
        bool answered = false;
        device.critical->getCurrentGemCount([&](std::optional<int> count) {
            gems = count;
            answered = true;
        });
        EXPECT_TRUE(device.until([&answered] { return answered; }));
        return gems;
    }
    int gems() { return player->getGemResource().getCurrentAmount(); }

    SharedBackend backend;
    Device device{backend.service};
    std::shared_ptr<Player> player = std::make_shared<Player>();
};

TEST_F(PendingGemPacksTest, APackIsKeptWhileTheBackendIsAwayAndCreditedOnceItAnswers) {
    PendingGemPacks::record(*device.saves, "gems_10", 10);
    *device.mode = CuttableTransport::Mode::Failing;
    EXPECT_EQ(settle(), 0);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(PendingGemPacks::count(*device.saves), 1) << "a failed grant keeps the paid pack";

    *device.mode = CuttableTransport::Mode::Through;
    if (!device.session->getIsConnected()) {
        device.connect();
        ASSERT_TRUE(device.logInAtStart());
    }
    EXPECT_EQ(settle(), 10);
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(serverGems(), 10);
    EXPECT_EQ(PendingGemPacks::count(*device.saves), 0);
    EXPECT_EQ(device.storedJson(SaveManager::kPlayerSaveData)["currentGemAmount"].integer(), 10)
        << "the gems are saved in the frame they are granted";

    EXPECT_EQ(settle(), 0) << "nothing is credited twice";
    EXPECT_EQ(serverGems(), 10);
}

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

} // namespace
} // namespace brazemire::test
