/*
 * Runs the top chefs scene against an embedded backend and checks the leaders' pictures and the
 * claiming of rewards. Requests pass through a transport that answers the leaders' request from
 * the test's data, holds back reward claims, and lets everything else, such as the login, go to
 * the real embedded service. A test logs in, sets the leaders' answer and only then opens the
 * scene, because the answer is read at the moment the scene's request goes out. Frames advance
 * only through the fixture's play and until helpers, which also serve the settle queue.
 */
#include "brazemire/scenes/pvp_scene/PvpTopChefsScene.h"

#include "backend/protocol/Codec.h"
#include "backend/protocol/EventKeys.h"
#include "brazemire/accounts/AccountsFixture.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/PvpCompetitionRecords.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/external/SocialProfileManager.h"
#include "brazemire/records/RealTables.h"
#include "brazemire/records/RecordsFixture.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/SettleQueue.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/KeyValueStore.h"

#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire::test {
namespace {

std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The dialog's layout is packed as well, so that a notification can open over the top chefs.
void fillPacks(testing::TestPacks& packs) {
    packs.addFile("pvp_scene", "PvpTopChefsScene.scene", shipped("pvp_scene/PvpTopChefsScene.scene"));
    packs.catalogue().setRequiredPacks(PvpTopChefsScene::kSceneName, {"pvp_scene"});
    packs.addFile("notification", "NotificationScene.scene", shipped("notification_scene/NotificationScene.scene"));
    packs.catalogue().setRequiredPacks("NotificationScene", {"notification"});
}

/// The embedded backend for logging in, with the arena's leaders answered from the test and each claim held
/// until the test lets it fail.
class ArenaTransport final : public backend::Transport {
public:
    explicit ArenaTransport(std::unique_ptr<backend::Transport> inner) : _inner(std::move(inner)) {}

    // Takes the place of the service for two events and forwards the rest. Text that cannot be
    // decoded leaves the event null and is forwarded too.
    void exchange(std::string text, int timeout, Done done) override {
        const auto request = backend::decodeRequest(text);
        const auto* event = request ? std::get_if<backend::LogEventRequest>(&request.value->body) : nullptr;
        if (event != nullptr && event->eventKey == backend::events::kGetPvpLeaders) {
            backend::Answer answer;
            answer.requestId = request.value->requestId;
            // The optional must hold a value by now, so set the leaders before anything can
            // request them.
            answer.scriptData = (*leaders)->dump();
            // The request's own id goes back with the answer. The callback is queued until
            // deliver, so a caller is not called back from within its own exchange.
            _answers.emplace_back(std::move(done), backend::encodeAnswer(answer));
            return;
        }
        if (event != nullptr && event->eventKey == backend::events::kClaimPvpReward) {
            // Kept without an answer, so the claim stays under way until the test calls the stored
            // callback itself.
            claims->push_back(std::move(done));
            return;
        }
        _inner->exchange(std::move(text), timeout, std::move(done));
    }
    void probe(std::function<void(bool)> done) override { _inner->probe(std::move(done)); }
    void deliver() override {
        _inner->deliver();
        // The list is moved out before the callbacks run. A callback may send a new request that
        // appends to the member, which would upset a loop over it; such an answer waits for the
        // next delivery.
        auto answers = std::move(_answers);
        _answers.clear();
        for (auto& [done, text] : answers) {
            done({true, text, {}});
        }
    }

    // Shared so that the fixture can go on setting the leaders and reading the claims after the
    // transport itself has been handed over to the client.
    std::shared_ptr<std::optional<engine::Json>> leaders = std::make_shared<std::optional<engine::Json>>();
    std::shared_ptr<std::deque<Done>> claims = std::make_shared<std::deque<Done>>();

private:
    std::unique_ptr<backend::Transport> _inner;
    std::vector<std::pair<Done, std::string>> _answers;
};

/// The top chefs over a screen of the game, with the packaged tables, a logged-in account and the social
/// pictures on the root.
class PvpTopChefsSceneTest : public ::testing::Test {
protected:
    PvpTopChefsSceneTest() : screen({1025, 771}, fillPacks) {
        pallimo::creator::registerEditorControls(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        screen.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        auto transport =
            std::make_unique<ArenaTransport>(std::make_unique<backend::EmbeddedTransport>(backend.service, executor));
        // Both pointers are copied before the transport is moved into the client below; after that
        // the local variable is empty.
        leaders = transport->leaders;
        claims = transport->claims;
        session = std::make_shared<GameSparksManager>(
            std::make_unique<backend::BackendClient>(std::move(transport), queueStore, clock));
        records = std::make_shared<RecordsManager>(
            RecordsManager::Sources{std::make_shared<testing::NoStoredTables>(), nullptr, random, {}});
        // The services go onto the root before the first screen is shown, so that scenes find them
        // there from the start.
        for (const std::shared_ptr<engine::Component>& service :
             std::vector<std::shared_ptr<engine::Component>>{saves, session, login, pictures, records, config}) {
            screen.root().addComponent(service);
        }
        config->setup(*tables.files, engine::Json(), nullptr);
        screen.showScreen();
        bool built = false;
        // Loading reports its end through the callback, so frames are played until the flag is
        // set, for at most 60 simulated seconds. The check is non-fatal because GoogleTest's fatal
        // assertions cannot be used in a constructor.
        records->loadAllRecords(tables.files, [&built] { built = true; });
        EXPECT_TRUE(until([&built] { return built; }, 60));
    }

    // Advances in steps of a sixtieth of a second and runs the settle queue's due work after each
    // frame. Running the screen alone would leave that work undone.
    void play(double seconds) {
        for (double waited = 0; waited < seconds; waited += 1.0 / 60) {
            screen.run->frame();
            settle.runDue();
        }
    }
    std::vector<std::string> arenaCities() { return records->getPvpCompetitionRecords()->getPvpLocations(); }
    /// The leaders' answer: each city's top chef.
    void answerLeaders(const std::string& entries) {
        *leaders = engine::Json::parse(R"({"leaders": {)" + entries + "}}").value();
    }
    // Checks the condition before each tenth of a second, so one that already holds costs no time.
    // The last call covers a condition that comes true in the final step.
    bool until(const std::function<bool()>& done, double seconds = 20) {
        for (double waited = 0; waited < seconds && !done(); waited += 0.1) {
            play(0.1);
        }
        return done();
    }

    // The order matters: connect, wait for the connection, log in, wait for the answer. The login
    // is made by device, a type that may not claim, which is why the type is changed at the end. A
    // fatal assertion in here leaves only this helper, not the calling test.
    void logIn() {
        session->connect();
        ASSERT_TRUE(until([this] { return session->getIsConnected(); }));
        std::optional<bool> loggedIn;
        login->loginUsingDeviceAuthentication([&loggedIn](bool success) { loggedIn = success; });
        ASSERT_TRUE(until([&loggedIn] { return loggedIn.has_value(); }));
        ASSERT_TRUE(*loggedIn);
        // A named account, as a leader who may claim has.
        login->setLoginAuthenticationType(GSAuthenticationType::NORMAL);
    }

    // The time played covers both the scene's arrival and the leaders' answer, so the rows are
    // filled when it returns.
    std::shared_ptr<PvpTopChefsScene> open() {
        auto scene = std::make_shared<PvpTopChefsScene>(nullptr);
        screen.manager->pushScene(scene);
        play(1.5);
        return scene;
    }

    // The layout of whatever is on top, which is a dialog's once one has opened.
    std::shared_ptr<engine::SceneLayout> topLayout() {
        auto top = screen.manager->getTopScene();
        return top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    }
    // Reached from the scene itself, so it stays the top chefs' layout even while a dialog covers
    // it. Comparing it with the top layout tells whether something has opened above.
    std::shared_ptr<engine::SceneLayout> chefsLayout() {
        return chefs->entityPointer()->getComponentFromParents<engine::SceneLayout>();
    }
    // A name missing from the layout also counts as not shown, so a misspelt name would let a
    // negative check pass.
    bool shown(const std::string& name) {
        auto sprite = chefsLayout()->find<engine::Sprite>(name);
        return sprite && sprite->isVisible();
    }
    std::string text(const std::string& name) { return chefsLayout()->get<engine::TextSprite>(name).text(); }
    // Textures are compared by pointer, so two are equal only if they are the same object.
    std::shared_ptr<engine::Texture> picture(const std::string& name) {
        return chefsLayout()->get<engine::ImageSprite>(name).texture();
    }
    // Asks for the picture of an id and plays frames until it arrives. Comparing it with a row's
    // picture works only because asking again for the same id gives the same texture object.
    std::shared_ptr<engine::Texture> socialPicture(const std::string& id) {
        std::shared_ptr<engine::Texture> drawn;
        pictures->getProfilePicTexture(
            id, [&drawn](std::shared_ptr<engine::Texture> texture) { drawn = std::move(texture); });
        EXPECT_TRUE(until([&drawn] { return drawn != nullptr; }));
        return drawn;
    }
    // Looks for the name in the top scene, so it reaches the top chefs' buttons only while no
    // dialog is open. The half second afterwards lets the press take effect.
    void tapOn(const std::string& name) {
        engine::Sprite& face = *topLayout()->findEntity(name)->sprite();
        const auto centre = face.viewTransform().apply({face.naturalWidth() / 2, face.naturalHeight() / 2});
        screen.tap(centre.x, centre.y);
        play(0.5);
    }
    /// The row that shows a city on the page drawn, from 1, or 0.
    int rowOf(const std::string& city) {
        // The index in the whole list is page times rows per page plus row. With five rows a page,
        // the third row of the second page is 1 * 5 + 2 = 7, returned as row 3. The size check
        // covers a last page that is not full.
        const auto& cities = chefs->locations();
        for (int row = 0; row < PvpTopChefsScene::kRowsPerPage; ++row) {
            const int shown = chefs->pageIndex() * PvpTopChefsScene::kRowsPerPage + row;
            const auto at = static_cast<std::size_t>(shown);
            if (at < cities.size() && cities[at] == city) {
                return row + 1;
            }
        }
        return 0;
    }

    SharedBackend backend;
    backend::testing::ManualClock clock;
    backend::testing::NextFrameExecutor executor;
    backend::testing::MemoryQueueStore queueStore;
    testing::RealTables tables = testing::loadRealTables();
    engine::Random random{5};
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    testing::ScreenRun screen;
    // Refers to the store, the settle queue and the queue owner's life token, so it must stay
    // declared after all three.
    std::shared_ptr<SaveManager> saves =
        std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()});
    std::shared_ptr<GameSparksManager> session;
    std::shared_ptr<LoginManager> login = std::make_shared<LoginManager>();
    std::shared_ptr<SocialProfileManager> pictures = std::make_shared<SocialProfileManager>();
    std::shared_ptr<RecordsManager> records;
    std::shared_ptr<GlobalConfig> config = std::make_shared<GlobalConfig>();
    std::shared_ptr<std::optional<engine::Json>> leaders;
    std::shared_ptr<std::deque<backend::Transport::Done>> claims;
    // Null until a test stores the opened scene here. The helpers that read the layout or the rows
    // dereference it.
    std::shared_ptr<PvpTopChefsScene> chefs;
};

TEST_F(PvpTopChefsSceneTest, ALeadersSocialPictureIsDrawnFromTheIdAndOthersKeepTheirChefsPortrait) {
    logIn();
    const auto cities = arenaCities();
    ASSERT_GE(cities.size(), 2u);
    // Both leaders have the same chef, and only the first has a social id, so any difference
    // between their pictures comes from that id.
    answerLeaders(R"(")" + cities[0] + R"(": [{"pvpRank": {"uid": "u1", "displayName": "Ann", "fameAmount": 40,
                                                      "facebookId": "ann-social"}, "pvpComp": {"chefId": "vedori"}}],
                     ")" +
                  cities[1] + R"(": [{"pvpRank": {"uid": "u2", "displayName": "Bob", "fameAmount": 30},
                                             "pvpComp": {"chefId": "vedori"}}])");
    chefs = open();
    const int first = rowOf(cities[0]);
    const int second = rowOf(cities[1]);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(text("opponent_name_label_" + std::to_string(first)), "Ann");
    EXPECT_EQ(picture("opponent_icon_" + std::to_string(first)), socialPicture("ann-social"));
    EXPECT_EQ(text("opponent_name_label_" + std::to_string(second)), "Bob");
    // Rules out one leader's picture being drawn on the other's row as well.
    EXPECT_NE(picture("opponent_icon_" + std::to_string(second)), socialPicture("ann-social"));
}

TEST_F(PvpTopChefsSceneTest, AFailedClaimBringsItsButtonBackOnlyWhereItsCityIsShown) {
    logIn();
    // The leader entry must carry the id the backend gave this login, since only a matching leader
    // is offered the claim.
    const std::string uid = session->getLoggedInID().value_or("");
    ASSERT_FALSE(uid.empty());
    const auto cities = arenaCities();
    // The test pages away from the claimed city, so the cities must fill more than one page.
    ASSERT_GT(cities.size(), static_cast<std::size_t>(PvpTopChefsScene::kRowsPerPage)) << "two pages at least";
    answerLeaders(R"(")" + cities.front() + R"(": [{"pvpRank": {"uid": ")" + uid + R"(", "displayName": "Me",
                     "fameAmount": 50, "hasClaimedReward": false}, "pvpComp": {"chefId": "vedori"}}])");
    chefs = open();
    ASSERT_TRUE(shown("city_button_1"));
    // The other cities on the page have no leader in the answer, so they offer nothing to claim.
    for (int row = 2; row <= PvpTopChefsScene::kRowsPerPage; ++row) {
        EXPECT_FALSE(shown("city_button_" + std::to_string(row))) << row;
    }

    tapOn("city_button_1");
    ASSERT_EQ(claims->size(), 1u);
    // Hidden while the claim is under way, so the player cannot send it twice.
    EXPECT_FALSE(shown("city_button_1"));
    // Paging while the claim is unanswered: the next page's first row is another city, and coming back
    // does not offer a second claim of the city under way.
    chefs->onDownArrowClicked();
    EXPECT_FALSE(shown("city_button_1"));
    // Answers the held claim as a failure while the second page is showing. The callback runs in
    // place and is removed afterwards.
    claims->front()({false, {}, "time-out"});
    claims->pop_front();
    // Another scene opening over the top chefs is the sign that the failure has been handled;
    // checking the button earlier would prove nothing.
    ASSERT_TRUE(until([this] { return topLayout() != chefsLayout(); }));
    EXPECT_FALSE(shown("city_button_1")) << "the failure does not offer the claim on another city's row";
    // Called on the scene directly, because a tap would now look for the arrow in the scene that
    // lies on top.
    chefs->onUpArrowClicked();
    EXPECT_TRUE(shown("city_button_1")) << "the city's own row offers the claim again";
}

TEST_F(PvpTopChefsSceneTest, ALeaderOfTwoCitiesClaimsTheSecondWhileTheFirstWaits) {
    logIn();
    const std::string uid = session->getLoggedInID().value_or("");
    ASSERT_FALSE(uid.empty());
    const auto cities = arenaCities();
    ASSERT_GE(cities.size(), 2u);
    // Builds the JSON for one city led by the logged-in player, without outer braces, so that
    // several can be joined by commas into one answer.
    const auto ledBy = [&uid](const std::string& city) {
        return R"(")" + city + R"(": [{"pvpRank": {"uid": ")" + uid + R"(", "displayName": "Me", "fameAmount": 50,
                   "hasClaimedReward": false}, "pvpComp": {"chefId": "vedori"}}])";
    };
    answerLeaders(ledBy(cities[0]) + ", " + ledBy(cities[1]));
    chefs = open();
    // Rows are looked up instead of assumed, so the test depends only on both cities being on the
    // first page.
    const std::string first = "city_button_" + std::to_string(rowOf(cities[0]));
    const std::string second = "city_button_" + std::to_string(rowOf(cities[1]));
    ASSERT_TRUE(shown(first));
    ASSERT_TRUE(shown(second));

    tapOn(first);
    tapOn(second);
    // Neither claim has been answered, since the test calls no stored callback. Two entries
    // therefore mean the wait is kept per city, not for the whole scene.
    EXPECT_EQ(claims->size(), 2u) << "the second city's claim does not wait for the first one's answer";
    EXPECT_FALSE(shown(first));
    EXPECT_FALSE(shown(second));
}

} // namespace
} // namespace brazemire::test
