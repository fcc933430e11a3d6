/*
 * Sends values through SaveManager into an in-memory key-value store and reads them back, as a
 * game run would. A load answers through a callback that waits in the settle queue, so a test
 * asks, runs a frame and only then looks; loadNow() wraps those steps for the fixture's own saves.
 * Values put straight into the store stand for records left by an earlier run. The last test
 * leaves the store aside and drives a SkinManager through buying, equipping and looking up names.
 */
#include "brazemire/managers/SaveManager.h"

#include "brazemire/managers/GameOptions.h"
#include "brazemire/managers/SaveQueueManager.h"
#include "brazemire/managers/SkinManager.h"
#include "engine/Entity.h"
#include "engine/SettleQueue.h"
#include "engine/TreeWalk.h"
#include "platform/KeyValueStore.h"
#include "platform/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace brazemire::test {
namespace {

/// A root with the save store over an in-memory store, and frames that deliver what loads answered.
class SaveManagerTest : public ::testing::Test {
protected:
    // The component goes on before the walk, so the walk that starts root finds it there.
    void SetUp() override {
        root->addComponent(saves);
        engine::TreeWalk().start(*root);
    }

    // Runs the queue that saves was given in its Sources. Nothing else in the fixture runs it, so
    // an answer stays pending until this call.
    void nextFrame() { settle.runDue(); }

    // Takes the load as a member pointer, so one helper serves the loads that share this
    // signature. The callback writes to locals by reference, which holds because the frame is run
    // before they go out of scope.
    engine::Json loadNow(void (SaveManager::*load)(const engine::Disposable&, SaveManager::LoadCallback)) {
        engine::Json answer;
        bool answered = false;
        (saves.get()->*load)(*root, [&](const engine::Json& value) {
            answer = value;
            answered = true;
        });
        EXPECT_FALSE(answered) << "a load answered inside its call";
        nextFrame();
        EXPECT_TRUE(answered);
        return answer;
    }

    // Members are built in this order and destroyed in reverse, so the store, the queue and
    // queueOwner exist before saves is made from them and outlast both saves and root.
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    std::shared_ptr<engine::Entity> root = engine::Entity::create("root");
    // The null is the place of the protected store. Without one a login can still be saved and
    // loaded back, which the clearing test relies on.
    std::shared_ptr<SaveManager> saves =
        std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()});
};

// Nothing stored does not read the same everywhere: player and calendar give null, the year gives
// 0 and the tutorials give an empty list.
TEST_F(SaveManagerTest, FreshInstallLoadsDefaultsOnALaterFrame) {
    EXPECT_TRUE(loadNow(&SaveManager::loadPlayerData).isNull());
    EXPECT_TRUE(loadNow(&SaveManager::loadCalendarDay).isNull());
    // The fallback of -1 differs from the expected 0, so a missing number cannot pass for a stored
    // or default zero.
    EXPECT_EQ(loadNow(&SaveManager::loadYearDuzozoLastHeld).integer(-1), 0);
    EXPECT_EQ(loadNow(&SaveManager::loadClearedTutorials).dump(), "[]");
}

TEST_F(SaveManagerTest, PlayerSaveDerivesTheCriticalRecordAndQueuesOnce) {
    // recipeSlotCount is left out on purpose: the record derived from this save must still carry
    // the key, with null.
    engine::Json save = *engine::Json::parse(R"({"currentGemAmount": 50, "currentChefSlotCount": 6,
        "chefsBought": ["maksim"], "skinsBought": [], "equippedSkins": {"vedori": "vedori_default"},
        "adsDisabled": false})");
    saves->savePlayerData(save);
    saves->savePlayerData(save);
    saves->saveCalendarDay(*engine::Json::parse(R"({"currentYear": 1})"));
    // A third save after the calendar's must neither add an entry nor move the player's: the queue
    // stays player first, calendar second.
    saves->savePlayerData(save);

    EXPECT_EQ(loadNow(&SaveManager::loadPlayerData), save);
    // Compared as text, so the order of the keys counts too. The two name fields are fixed words,
    // the rest is copied from the save.
    EXPECT_EQ(loadNow(&SaveManager::loadOfflineCriticalData).dump(),
              R"({"uid":"not needed now","userName":"not needed now","currentGemAmount":50,"currentChefSlotCount":6,)"
              R"("chefsBought":["maksim"],"skinsBought":[],"equippedSkins":{"vedori":"vedori_default"},)"
              R"("adsDisabled":false,"recipeSlotCount":null})");
    EXPECT_EQ(saves->getSaveQueueManager()->getQueueArray(),
              (std::vector<SaveQueueCollection>{SaveQueueCollection::PLAYER_MAIN_COLLECTION,
                                                SaveQueueCollection::PLAYER_CALENDAR_COLLECTION}));
}

TEST_F(SaveManagerTest, ALoadAnswersWhatWasStoredWhenItWasAsked) {
    saves->saveCalendarDay(engine::Json(1));
    engine::Json answer;
    saves->loadCalendarDay(*root, [&](const engine::Json& value) { answer = value; });
    // Overwrites the 1 while its load is still waiting for a frame. The answer stays 1, so the
    // value is taken when asked for and only its delivery is late.
    saves->saveCalendarDay(engine::Json(2));
    nextFrame();
    EXPECT_EQ(answer.integer(), 1);
}

TEST_F(SaveManagerTest, DamagedValuesReadAsAbsentAndAnswersForGoneOwnersAreDropped) {
    // Written past SaveManager, since its save methods take parsed JSON and could not produce this
    // cut-off text.
    store->set(SaveManager::kPlayerSaveData, "{\"broken");
    EXPECT_TRUE(loadNow(&SaveManager::loadPlayerData).isNull());

    // The load gets an owner of its own, so that it can be disposed between the request and the
    // frame while root stays alive.
    auto owner = engine::Entity::create("owner");
    bool answered = false;
    saves->loadPlayerData(*owner, [&](const engine::Json&) { answered = true; });
    owner->dispose();
    nextFrame();
    EXPECT_FALSE(answered);
}

TEST_F(SaveManagerTest, ClearingSavesKeepsWhatIsAskedAndNeverTheLogin) {
    saves->saveClearedTutorials(*engine::Json::parse(R"(["intro"])"));
    saves->saveBGMMusicPool(*engine::Json::parse(R"(["Europe"])"));
    saves->saveJsonRecordVersionsMap(*engine::Json::parse(R"({"tips": "1_0_1"})"));
    saves->saveLoginCredentials(*engine::Json::parse(R"({"user": "cook"})"));
    // An empty object is still a stored value, so the null read after clearing shows that the
    // record was removed.
    saves->savePlayerData(engine::Json::object());

    // The list names what to keep, but it does not decide alone. The tutorials stay because they
    // are listed; the music pool goes although it is listed; the login and the version map stay
    // without being listed.
    saves->clearSaves(std::vector<std::string>{SaveManager::kClearedTutorialIDs, SaveManager::kBgmMusicPool});
    EXPECT_EQ(loadNow(&SaveManager::loadClearedTutorials).dump(), R"(["intro"])");
    EXPECT_TRUE(loadNow(&SaveManager::loadBGMMusicPool).isNull());
    EXPECT_TRUE(loadNow(&SaveManager::loadPlayerData).isNull());
    EXPECT_EQ(loadNow(&SaveManager::loadLoginCredentials)["user"].text(), "cook");
    engine::Json versions;
    // This load takes a third argument, so it does not fit loadNow() and is asked by hand.
    saves->loadJsonRecordVersionsMap(
        *root, [&](const engine::Json& value) { versions = value; }, engine::Json::object());
    nextFrame();
    EXPECT_EQ(versions["tips"].text(), "1_0_1");
}

TEST_F(SaveManagerTest, OptionsRestoreAndSaveOnEveryChange) {
    store->set(SaveManager::kGameOptions, R"({"isMuted": true, "canSkipCooking": false, "canSkipJudging": true})");
    auto options = std::make_shared<GameOptions>();
    root->addComponent(options);
    // SetUp() has already started root, so it is walked again for the component added since. The
    // options then ask for their record, and isMuted stays false until the frame brings the
    // answer.
    engine::TreeWalk().start(*root);
    EXPECT_FALSE(options->isMuted);
    nextFrame();
    EXPECT_TRUE(options->isMuted);
    EXPECT_TRUE(options->canSkipJudging);
    // The stored record has no zoomLevel, so it reads as 0.
    EXPECT_EQ(options->zoomLevel, 0);
    // With the record gone, the next load can only see what the setter writes. Setting 0 over 0
    // still writes the whole record, not just the one field.
    store->remove(SaveManager::kGameOptions);
    options->set_zoomLevel(0);
    EXPECT_EQ(loadNow(&SaveManager::loadGameOptions).dump(),
              R"({"isMuted":true,"canSkipCooking":false,"canSkipJudging":true,"zoomLevel":0})");
}

TEST_F(SaveManagerTest, TheLoginIsKeptOnlyInTheProtectedStore) {
    platform::testing::TemporaryFolder folder;
    auto secrets = platform::ProtectedStore::open(folder.path());
    // Asserted rather than expected, because the next statement dereferences the result.
    ASSERT_TRUE(secrets) << secrets.error();
    // A second manager over the same plain store and queue, this time with a protected store
    // beside them.
    auto guarded =
        std::make_shared<SaveManager>(SaveManager::Sources{*store, secrets->get(), settle, queueOwner->lifeToken()});
    root->addComponent(guarded);
    // loadNow() always asks saves, so the same steps are repeated here for guarded.
    const auto login = [&] {
        engine::Json answer;
        guarded->loadLoginCredentials(*root, [&](const engine::Json& value) { answer = value; });
        nextFrame();
        return answer;
    };

    // A record an older copy of the game left in plain form still logs the player in.
    store->set(SaveManager::kLoginCredentials, R"({"user": "old", "pass": "plain"})");
    EXPECT_EQ(login()["user"].text(), "old");

    engine::Json credentials = engine::Json::object();
    credentials.set("user", "chef");
    credentials.set("pass", "secret");
    guarded->saveLoginCredentials(credentials);
    EXPECT_FALSE(store->get(SaveManager::kLoginCredentials).has_value()) << "no plain copy outlives the save";
    // The plain record was just shown to be gone, so this password can only have come from the
    // protected store.
    EXPECT_EQ(login()["pass"].text(), "secret");
}

TEST(Skins, OwnershipEquipAndLookups) {
    SkinManager skins;
    // Not bought yet, so the request is ignored and the lookups below fall back to the default
    // skin.
    skins.equipSkinForChef("maksim", "maksim_siberian");
    EXPECT_EQ(skins.getSkinNameForCharacter("maksim", false, true), "maksim_default");
    // With no skin worn, the two lookups part ways: asked to strip the prefix, the first still
    // gives the full name and V2 gives the short one.
    EXPECT_EQ(skins.getSkinNameForCharacterV2("maksim", false, true), "default");
    EXPECT_TRUE(skins.isSkinEquippedByChef("maksim", "maksim_default"));
    skins.purchaseSkin("maksim_siberian");
    skins.purchaseSkin("vedori_default");
    // Buying a default skin leaves no entry in the list of bought ones.
    EXPECT_EQ(skins.getSkinsBought(), std::vector<std::string>{"maksim_siberian"});
    skins.equipSkinForChef("maksim", "maksim_siberian");
    // Setting up a chef who already wears a bought skin does not put the default back on.
    skins.setupChef("maksim");
    EXPECT_EQ(skins.getSkinNameForCharacter("maksim", true, true), "siberian");
    // Now the default is really worn, so the first lookup does strip it to "default", unlike for
    // maksim before he wore anything.
    skins.setupChef("vedori");
    EXPECT_FALSE(skins.getSkinNameForCharacter("vedori", true, true).has_value());
    EXPECT_EQ(skins.getSkinNameForCharacter("vedori", false, true), "default");
    EXPECT_EQ(skins.getSkinNameForCharacter("vedori", false, false), "vedori_default");
}

} // namespace
} // namespace brazemire::test
