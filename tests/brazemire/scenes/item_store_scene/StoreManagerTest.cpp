/*
 * Runs the store's purchase of a gem pack from the click on the item to the saved gems, with an
 * embedded backend and billing whose payment prompt is held by the test. The fixture wires
 * billing, login, backend session and save manager onto one root, and pump moves the clock, the
 * backend's answers and the screen forward together. The helper stops at the payment, so a test
 * can change the surroundings before confirming. Here the store is disposed at that moment, and
 * the paid gems must still arrive.
 */
#include "brazemire/scenes/item_store_scene/StoreManager.h"

#include "backend/ClientDoubles.h"
#include "backend/ServiceFixture.h"
#include "backend/client/BackendClient.h"
#include "backend/client/EmbeddedTransport.h"
#include "backend/service/BackendService.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/data/records/StoreItem.h"
#include "brazemire/managers/GameDialogs.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/external/PurchaseManagerAndroid.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/item_store_scene/PendingGemPacks.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/KeyValueStore.h"

#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire {
namespace {

std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Supplies the shipped notification layout, which the purchase flow opens to ask the player, and
// plain pictures for it. The pictures sit in the "screen" pack, which the fixture preloads before
// the scene is needed.
void fillPacks(testing::TestPacks& packs) {
    packs.addFile("notification_scene", "NotificationScene.scene",
                  shipped("notification_scene/NotificationScene.scene"));
    packs.catalogue().setRequiredPacks("NotificationScene", {"notification_scene"});
    for (const char* picture : {"ui/windows/rounded_wide_window.png", "ui/windows/header_bg.png",
                                "ui/buttons/button_bg_orange.png", "ui/buttons/button_bg_red.png", "transparent.png"}) {
        packs.addPicture("screen", picture, 150, 70);
    }
}

/// The app store's confirmations, held until the test answers them.
class HeldDialogs final : public GameDialogs {
public:
    // Closes at once, so a flow that waits for the player to dismiss a message goes on without the
    // test's help.
    void showNotification(const std::string&, const std::string&, const std::string&,
                          std::function<void()> onClosed) override {
        onClosed();
    }
    void showChoice(const std::string&, const std::string&, const std::string&, const std::string&,
                    std::function<void()> onLeft, std::function<void()>) override {
        // Keeps just the left button's callback, which confirms the payment. The other one is
        // dropped, so these dialogs can accept a payment late but cannot decline it.
        confirms.push_back(std::move(onLeft));
    }
    void askText(const std::string&, const std::string&, const std::string&,
                 std::function<void(std::optional<std::string>)> onClosed) override {
        onClosed(std::nullopt);
    }
    // Reports a registration with a null record straight away, so the login goes on without a
    // screen for the player to fill in.
    void showLoginScene(LoginManager&, CredentialsCallback, CredentialsCallback onRegistered) override {
        onRegistered(engine::Json(nullptr));
    }
    std::deque<std::function<void()>> confirms;
};

/// The store's purchase flow on a screen of its own, with the embedded backend and the test billing.
class StoreManagerTest : public ::testing::Test {
protected:
    // The services and components go onto the root first, then the screen is shown and its pack
    // loaded, and billing is initialized last. The closing pump gives the requests started on the
    // way time to be answered.
    StoreManagerTest() : screen({1025, 771}, fillPacks) {
        engine::Entity& root = screen.root();
        pallimo::creator::registerEditorControls(root.getComponent<engine::LayoutBuilder>()->classes());
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        auto& services = *root.getComponent<engine::RuntimeServices>();
        saves = std::make_shared<SaveManager>(
            SaveManager::Sources{*store, nullptr, services.settleQueue(), services.settleQueueAlive().lock()});
        root.addComponent(saves);

        backend::BackendSettings settings;
        // The database lives in the temporary folder, so each test begins with a backend of its
        // own and no accounts from another one.
        settings.databaseFile = folder.path() / "backend.sqlite";
        settings.tablesFolder = backend::testing::fixtureTables();
        settings.passwordCost = backend::PasswordCost::Minimal;
        std::string error;
        service = backend::BackendService::open(settings, error);
        EXPECT_TRUE(service) << error;
        // Requests pass from the client through the cuttable transport to the embedded one, which
        // works on the service in this process. The executor holds the answers until pump delivers
        // them.
        auto transport = std::make_unique<backend::testing::CuttableTransport>(
            std::make_unique<backend::EmbeddedTransport>(service, executor));
        auto client = std::make_unique<backend::BackendClient>(std::move(transport), queueStore, clock);
        auto session = std::make_shared<GameSparksManager>(std::move(client));
        root.addComponent(session);
        root.addComponent(login);
        root.addComponent(critical = std::make_shared<CriticalDataManager>(session));
        billing->setDialogs(dialogs);
        root.addComponent(billing);

        probe = screen.showScreen();
        screen.run->preload({"screen"});
        screen.run->frames(3);
        billing->initialize();
        pump(1);
    }

    // Advances in steps of 0.1 seconds: the clock first, then the waiting answers, then the frames
    // that react to them. The sum is a floating-point one, and ten additions of 0.1 fall just
    // short of 1, so pump(1) takes eleven steps. Waits are therefore a lower bound, not an exact
    // time.
    void pump(double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            clock.seconds += 0.1;
            executor.deliver();
            screen.run->runFor(0.1);
        }
    }
    // Looks the name up in the scene on top, so what it presses depends on which scene is open at
    // the time. A missing layout ends this helper only, not the test that called it.
    void press(const char* name) {
        auto top = screen.manager->getTopScene();
        auto layout = top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
        ASSERT_TRUE(layout);
        const auto& face = *layout->findEntity(name)->sprite();
        const auto at = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        screen.tap(at.x, at.y);
    }
    int gems() { return player->getGemResource().getCurrentAmount(); }
    // Gives -1 when nothing has been saved, which keeps a missing save apart from a saved count of
    // 0.
    int savedGems() {
        const auto text = store->get(SaveManager::kPlayerSaveData);
        return text ? static_cast<int>(engine::Json::parse(*text).value()["currentGemAmount"].integer()) : -1;
    }

    /// Opens the store's flow, buys the pack of ten gems up to the app store's confirmation.
    std::shared_ptr<engine::Entity> buyUpToThePayment() {
        auto holder = engine::Entity::create("store manager");
        probe->entity()->addChild(holder);
        // The empty weak pointer means there is no store scene behind the manager, so the flow has
        // to manage without one from the start.
        auto manager = std::make_shared<StoreManager>(std::weak_ptr<ItemStoreScene>(), player);
        holder->addComponent(manager);
        pump(0.5);
        auto pack = StoreItem::createFromJSON(
            "gems_10", *engine::Json::parse(
                           R"({"category": "gems", "gs_shortcode": "gems_10", "name": "Pack", "usd_cost": "0.99",
                               "gem_received": 10})"));
        // The click opens the game's own question first. Its left button accepts, and only after
        // that does billing ask for the payment, which ends up in the held dialogs. The pumps
        // leave time for each scene to open and for the backend to answer.
        manager->handleItemClicked(pack, nullptr);
        pump(1.5);
        press("left_button");
        pump(3);
        EXPECT_EQ(dialogs->confirms.size(), 1u) << "the app store asks for the payment";
        EXPECT_TRUE(manager->isPurchaseUnderWay());
        // The holder is handed back because disposing it is how a test makes the store go away in
        // the middle of a purchase.
        return holder;
    }

    // Destroyed last, after the service whose database file lies in it. The service, the executor,
    // the queue store and the clock also come before screen and thus outlive the session hanging
    // on its root.
    backend::testing::TemporaryFolder folder;
    std::shared_ptr<backend::BackendService> service;
    backend::testing::NextFrameExecutor executor;
    backend::testing::MemoryQueueStore queueStore;
    backend::testing::ManualClock clock;
    testing::ScreenRun screen;
    std::shared_ptr<gantrel::SceneComponent> probe;
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    std::shared_ptr<SaveManager> saves;
    std::shared_ptr<LoginManager> login = std::make_shared<LoginManager>();
    std::shared_ptr<CriticalDataManager> critical;
    std::shared_ptr<HeldDialogs> dialogs = std::make_shared<HeldDialogs>();
    std::shared_ptr<PurchaseManagerAndroid> billing = std::make_shared<PurchaseManagerAndroid>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
};

// Closes the store between the payment prompt and its confirmation. The money is taken after the
// manager's entity is gone, so recording and granting the pack must not depend on that entity.
TEST_F(StoreManagerTest, APackPaidAfterTheStoreHasClosedIsStillRecordedAndGranted) {
    auto holder = buyUpToThePayment();
    // A failure inside the helper does not end the test by itself. Without this return, front()
    // could be called on an empty queue of confirmations.
    if (::testing::Test::HasFailure()) {
        return;
    }
    holder->dispose();
    pump(0.5);
    // The callback is moved out and its entry removed before it runs, so the queue no longer holds
    // a prompt that has been answered.
    auto confirm = std::move(dialogs->confirms.front());
    dialogs->confirms.pop_front();
    confirm();
    pump(3);
    EXPECT_EQ(gems(), 10) << "the money was paid: the gems come though nobody is left to show them";
    EXPECT_EQ(savedGems(), 10);
    // An empty list shows that the grant was answered and the entry removed, so a later settle has
    // nothing left to ask for.
    EXPECT_EQ(PendingGemPacks::count(*saves), 0);
}

} // namespace
} // namespace brazemire
