/*
 * Runs the social ranking, connect and follow screens in a live frame loop, over an embedded
 * backend and an in-memory save store. The fixture puts the account services on the root entity
 * before the first screen shows, then each test pushes a scene, plays frames, taps sprites by name
 * and reads the top layout. Rankings come either from a hand-answered board or from the embedded
 * backend through the session. Time moves only while a test plays frames, so an answer, overlay or
 * transition has to be waited for before the layout on top is read.
 */
#include "brazemire/ProductInfo.h"
#include "brazemire/accounts/AccountsFixture.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/managers/GameDialogs.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/external/SocialProfileManager.h"
#include "brazemire/managers/external/VireloManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/social_scene/SocialConnectScene.h"
#include "brazemire/scenes/social_scene/SocialLikeScene.h"
#include "brazemire/scenes/social_scene/SocialRankingScene.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/SettleQueue.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/EzScene.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/KeyValueStore.h"
#include "platform/Links.h"

#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire::test {
namespace {

using Rankings = SocialRankingScene::Rankings;

// Reads the whole file into a string. A path that can't be opened gives an empty string and no
// error here, so a wrong name shows up only later, when a scene lacks its layout.
std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The social screens' shipped layouts and the loading overlay's, over plain stand-ins of their pictures.
void fillPacks(testing::TestPacks& packs) {
    // Each name serves twice: it is the layout's file name and the scene name under which the
    // catalogue looks up the packs to load.
    for (const char* layout : {"SocialRankingScene", "SocialConnectScene", "SocialLikeScene"}) {
        packs.addFile("social", std::string(layout) + ".scene",
                      shipped(std::string("social_scene/") + layout + ".scene"));
        packs.catalogue().setRequiredPacks(layout, {"social"});
    }
    packs.addFile("notification", "NotificationScene.scene", shipped("notification_scene/NotificationScene.scene"));
    packs.catalogue().setRequiredPacks("NotificationScene", {"notification"});
    packs.addFile("loading", "LoadingOverlay.scene", shipped("loading_scene/LoadingOverlay.scene"));
    packs.catalogue().setRequiredPacks("LoadingOverlay", {"loading"});
    // The sizes are more than decoration: tapOn aims at half a sprite's natural width and height,
    // so a close button of 72 by 76 is tapped at its local point (36, 38).
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"ui/windows/rounded_wide_window", 900, 526},
                                                        {"ui/windows/header_bg", 520, 96},
                                                        {"ui/buttons/close_button", 72, 76},
                                                        {"ui/buttons/button_bg_orange", 240, 86},
                                                        {"ui/buttons/button_bg_red", 240, 86},
                                                        {"images/ui/rank_row_bg", 780, 68},
                                                        {"images/ui/rank_row_highlight", 800, 84},
                                                        {"images/ui/rank_medal_gold", 64, 72},
                                                        {"images/ui/rank_medal_silver", 64, 72},
                                                        {"images/ui/rank_medal_bronze", 64, 72},
                                                        {"images/ui/picture_frame", 72, 72},
                                                        {"transparent", 4, 4}}) {
        // The pictures go to the boot pack, apart from the layouts, so no scene has to name them
        // among its required packs.
        packs.addPicture("boot", name + ".png", width, height);
    }
}

/// Dialogs the test answers: a choice waits for `choose`, a text for `type`.
class ScriptedDialogs final : public GameDialogs {
public:
    // Closes at once, inside the caller's own call, so code that waits for a notification to be
    // dismissed carries on without a tap or a frame.
    void showNotification(const std::string& header, const std::string&, const std::string&,
                          std::function<void()> onClosed) override {
        shown.push_back(header);
        onClosed();
    }
    void showChoice(const std::string& header, const std::string&, const std::string&, const std::string&,
                    std::function<void()> onLeft, std::function<void()> onRight) override {
        shown.push_back(header);
        choices.emplace_back(std::move(onLeft), std::move(onRight));
    }
    void askText(const std::string& title, const std::string&, const std::string&,
                 std::function<void(std::optional<std::string>)> onClosed) override {
        shown.push_back(title);
        texts.push_back(std::move(onClosed));
    }
    // Answers at once as a finished registration with a null record. The first callback is
    // dropped, and the call leaves no entry in the list of shown headers.
    void showLoginScene(LoginManager&, CredentialsCallback, CredentialsCallback onRegistered) override {
        onRegistered(engine::Json(nullptr));
    }
    // Takes the oldest open choice. The callbacks are moved out and the entry popped before either
    // runs, so a callback that opens another dialog finds the queue already up to date. With
    // nothing waiting, the assertion leaves this helper only, and the test goes on with a recorded
    // failure.
    void choose(bool left) {
        ASSERT_FALSE(choices.empty());
        auto [onLeft, onRight] = std::move(choices.front());
        choices.pop_front();
        (left ? onLeft : onRight)();
    }
    void type(const std::string& text) {
        ASSERT_FALSE(texts.empty());
        auto onClosed = std::move(texts.front());
        texts.pop_front();
        onClosed(text);
    }

    std::vector<std::string> shown;
    // The first of each pair is the left button's callback and the second the right button's, in
    // the order the dialogs were opened.
    std::deque<std::pair<std::function<void()>, std::function<void()>>> choices;
    std::deque<std::function<void(std::optional<std::string>)>> texts;
};

/// A leaderboard that answers when the test says so, and counts what it was asked.
struct Board {
    // The returned function keeps a pointer to this board, so the board has to outlive each
    // request the scene can still make. The tests declare it before the scene they open.
    SocialRankingScene::RankingsSource source() {
        return [this](bool social, SocialRankingScene::RankingsAnswer answer) {
            // True stands for the friends' list and false for the global one.
            asked.push_back(social);
            pending.push_back(std::move(answer));
        };
    }
    // Answers the oldest request first, even one the scene has stopped waiting for. A null list
    // means the backend gave none, which the scene treats differently from a list with no entries.
    void answer(std::shared_ptr<Rankings> rankings) {
        ASSERT_FALSE(pending.empty());
        auto next = std::move(pending.front());
        pending.pop_front();
        next(std::move(rankings));
    }
    std::vector<bool> asked;
    std::deque<SocialRankingScene::RankingsAnswer> pending;
};

std::shared_ptr<Rankings> list(std::vector<LeaderboardEntry> entries) {
    return std::make_shared<Rankings>(std::move(entries));
}

/// The social screens over a screen of the game, with the account services on the root and a backend of
/// their own.
class SocialScenesTest : public ::testing::Test {
protected:
    // The screen is built first, with the packs filled, because the rest of the setup hangs on its
    // root. The editor's control classes must be known to the layout builder before a scene loads
    // a layout that uses them.
    SocialScenesTest() : screen({1025, 771}, fillPacks) {
        pallimo::creator::registerEditorControls(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        screen.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        auto transport = std::make_unique<CuttableTransport>(
            std::make_unique<backend::EmbeddedTransport>(backend.service, executor));
        // Taken before the transport is moved into the client: afterwards this shared mode is the
        // fixture's only handle for silencing the backend.
        cut = transport->mode;
        session = std::make_shared<GameSparksManager>(
            std::make_unique<backend::BackendClient>(std::move(transport), queueStore, clock));
        critical = std::make_shared<CriticalDataManager>(session);
        // The session and the data manager exist only from the lines above, so this list can't be
        // built any earlier. The services join the root before the first screen is shown.
        for (const std::shared_ptr<engine::Component>& service :
             std::vector<std::shared_ptr<engine::Component>>{saves, session, login, critical, social, pictures}) {
            screen.root().addComponent(service);
        }
        social->setDialogs(dialogs);
        screen.showScreen();
    }

    /// Frames of the game, with the save store's answers delivered as the game delivers them.
    void play(double seconds) {
        // Steps of a sixtieth of a second, so 0.5 seconds is about 30 frames. The save manager
        // here uses the fixture's own settle queue, so its due answers are run by hand after each
        // frame; without that a load would not call back.
        for (double waited = 0; waited < seconds; waited += 1.0 / 60) {
            screen.run->frame();
            settle.runDue();
        }
    }
    // Checks the condition before playing, so one that already holds costs no frames, then again
    // after each tenth of a second. The limit is game time, not clock time, and a false result
    // means it ran out. A change can therefore be noticed up to a tenth of a second late, which
    // the tests with tight timing allow for.
    bool until(const std::function<bool()>& done, double seconds = 20) {
        for (double waited = 0; waited < seconds && !done(); waited += 0.1) {
            play(0.1);
        }
        return done();
    }

    // Lists the scenes from the bottom up. A scene without the expected component still takes a
    // place, as a question mark, so that the positions and the count stay true.
    std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (const auto& scene : screen.run->director().scenes()) {
            auto shown = scene->getComponent<gantrel::EzScene>();
            names.push_back(shown ? shown->sceneName() : "?");
        }
        return names;
    }
    std::string topName() {
        const auto names = stack();
        return names.empty() ? std::string() : names.back();
    }
    // Null when there is no scene on top or it carries no layout. The helpers below use the result
    // directly, so a test first makes sure which scene is on top.
    std::shared_ptr<engine::SceneLayout> topLayout() {
        auto top = screen.manager->getTopScene();
        return top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    }
    // False for a hidden sprite and also for a name the layout doesn't have, so a negative check
    // alone does not prove that the name is spelled right.
    bool shown(const std::string& name) {
        auto sprite = topLayout()->find<engine::Sprite>(name);
        return sprite && sprite->isVisible();
    }
    std::string text(const std::string& name) { return topLayout()->get<engine::TextSprite>(name).text(); }
    void tapOn(const std::string& name) {
        engine::Sprite& face = *topLayout()->findEntity(name)->sprite();
        // The sprite's own middle is carried through its view transform into screen coordinates,
        // so the tap lands right wherever the layout has placed or scaled it.
        const auto centre = face.viewTransform().apply({face.naturalWidth() / 2, face.naturalHeight() / 2});
        screen.tap(centre.x, centre.y);
        // Half a second for the tap to take effect. A test that needs the state right after a
        // press has to call the scene's handler instead.
        play(0.5);
    }

    std::shared_ptr<SocialRankingScene> openRankings(Board& board) {
        auto rankings = std::make_shared<SocialRankingScene>(SocialRankingScene::CityRankingsMaker(), board.source());
        screen.manager->pushScene(rankings);
        // Long enough for the scene to arrive and send its first request. That request is still
        // unanswered on return, so the loading overlay is on top until the test answers the board.
        play(1.5);
        return rankings;
    }

    /// Connects and logs in with this install's device account.
    void logInWithDeviceAccount() {
        session->connect();
        ASSERT_TRUE(until([this] { return session->getIsConnected(); }));
        std::optional<bool> loggedIn;
        login->loginUsingDeviceAuthentication([&loggedIn](bool success) { loggedIn = success; });
        ASSERT_TRUE(until([&loggedIn] { return loggedIn.has_value(); }));
        ASSERT_TRUE(*loggedIn);
    }

    engine::Json savedCredentials() {
        engine::Json credentials;
        saves->loadLoginCredentials(screen.root(),
                                    [&credentials](const engine::Json& record) { credentials = record; });
        // The record arrives through the settle queue some frames later, and the value stays
        // absent until then. An expectation is used because a fatal assertion can't stand in a
        // function that returns a value.
        EXPECT_TRUE(until([&credentials] { return !credentials.isAbsent(); }));
        return credentials;
    }

    // Members are destroyed from the last to the first. The backend, executor, stores and settle
    // queue therefore stand above the screen and the services, and outlive them.
    SharedBackend backend;
    backend::testing::ManualClock clock;
    backend::testing::NextFrameExecutor executor;
    backend::testing::MemoryQueueStore queueStore;
    /// Silent: the backend answers nothing more.
    std::shared_ptr<CuttableTransport::Mode> cut;
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    testing::ScreenRun screen;
    // This initialiser reads the store, the settle queue and the queue owner, so all three must
    // stay declared above it.
    std::shared_ptr<SaveManager> saves =
        std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()});
    std::shared_ptr<GameSparksManager> session;
    std::shared_ptr<LoginManager> login = std::make_shared<LoginManager>();
    std::shared_ptr<CriticalDataManager> critical;
    std::shared_ptr<VireloManager> social = std::make_shared<VireloManager>();
    std::shared_ptr<SocialProfileManager> pictures = std::make_shared<SocialProfileManager>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
};

LeaderboardEntry entry(const std::string& id, const std::string& name, int score, int fame, int rank,
                       std::optional<std::string> socialId = std::nullopt) {
    return LeaderboardEntry(id, name, score, fame, rank, std::move(socialId));
}

// Opens on the friends, switches to the global list and back, and counts the requests: two lists,
// two requests, although the friends are drawn twice.
TEST_F(SocialScenesTest, FriendsComeFirstAndEachListIsAskedForOnceAnOpening) {
    Board board;
    openRankings(board);
    EXPECT_EQ(board.asked, (std::vector<bool>{true}));
    EXPECT_EQ(topName(), "LoadingOverlay");
    board.answer(list({entry("p1", "Tracy", 9999, 10000, 1)}));
    play(1.5);
    ASSERT_EQ(topName(), "SocialRankingScene");
    // Alone on the board: the message, and the one row with its medal instead of a number.
    EXPECT_TRUE(shown("lonely_header") && shown("lonely_label"));
    // Scores are written out up to 9999 and shortened from 10000: 9999 stays as it is, 10000
    // becomes 10K, and 12345 further down becomes 12.3K.
    EXPECT_EQ(text("name_label_1"), "Tracy");
    EXPECT_EQ(text("vedoz_score_1"), "9999");
    EXPECT_EQ(text("fame_count_1"), "10K");
    EXPECT_TRUE(shown("rank_sprite_1"));
    EXPECT_FALSE(shown("rank_label_1"));
    // One entry fills row 1, so the rows from 2 to the last must hide both name and icon.
    for (int row = 2; row <= SocialRankingScene::kRowCount; ++row) {
        EXPECT_FALSE(shown("name_label_" + std::to_string(row)) || shown("vedoz_icon_" + std::to_string(row))) << row;
    }
    EXPECT_EQ(text("city_rank_button"), "CITY\nRANKINGS");

    tapOn("switch_rank_button");
    EXPECT_EQ(board.asked, (std::vector<bool>{true, false}));
    // The ranks are 1, 2, 4, 12 and 154 on purpose. Row 3 holds rank 4, which shows that the medal
    // follows the entry's rank and not its row.
    board.answer(list({entry("a", "Ana", 50000, 1, 1), entry("b", "Bo", 40000, 2, 2), entry("c", "Cy", 12345, 3, 4),
                       entry("d", "Di", 5, 4, 12), entry("e", "Ed", 4, 5, 154)}));
    play(1.5);
    ASSERT_EQ(topName(), "SocialRankingScene");
    EXPECT_EQ(text("header_label"), "GLOBAL RANKINGS");
    EXPECT_EQ(text("switch_rank_button"), "FRIEND RANKINGS");
    EXPECT_FALSE(shown("lonely_header"));
    EXPECT_EQ(text("vedoz_score_3"), "12.3K");
    // Below the medals the rank is a number, smaller the more digits it has.
    EXPECT_FALSE(shown("rank_sprite_3"));
    // Row, number and font size: one digit is drawn at 100, two at 50 and three at 38.
    const std::tuple<int, const char*, double> ranks[] = {{3, "4", 100}, {4, "12", 50}, {5, "154", 38}};
    for (const auto& [row, number, size] : ranks) {
        auto& label = topLayout()->get<engine::TextSprite>("rank_label_" + std::to_string(row));
        EXPECT_TRUE(label.isVisible()) << row;
        EXPECT_EQ(label.text(), number);
        EXPECT_EQ(label.fontSize(), size);
    }

    // Back to the friends: drawn from what came before, with no request and no overlay.
    tapOn("switch_rank_button");
    EXPECT_EQ(board.asked.size(), 2u);
    EXPECT_EQ(topName(), "SocialRankingScene");
    EXPECT_EQ(text("header_label"), "FRIEND RANKINGS");
    EXPECT_EQ(text("name_label_1"), "Tracy");
    EXPECT_FALSE(shown("name_label_2"));
}

TEST_F(SocialScenesTest, AWaitForRankingsEndsWhenTheBackendIsAway) {
    Board board;
    openRankings(board);
    // No list at all, as when the backend can't be reached. The scene must drop its overlay
    // without drawing, and must not count the friends' list as received.
    board.answer(nullptr);
    play(1.5);
    EXPECT_EQ(topName(), "SocialRankingScene") << "no list: the overlay goes and the rows stay as they were";
    EXPECT_FALSE(shown("name_label_1"));

    // A backend that never answers: the overlay still goes, and an answer after that is not drawn.
    tapOn("switch_rank_button");
    ASSERT_EQ(topName(), "LoadingOverlay");
    // One second beyond the scene's own limit, so the overlay has gone by the timeout and not by
    // an answer.
    play(SocialRankingScene::kRankingsWaitSeconds + 1);
    EXPECT_EQ(topName(), "SocialRankingScene");
    // The timed-out request is still queued on the board, so this calls its callback late. The
    // queue is then empty, and the next answer reaches the next request.
    board.answer(list({entry("a", "Ana", 1, 1, 1), entry("b", "Bo", 1, 1, 2)}));
    play(1);
    EXPECT_FALSE(shown("name_label_1"));
    // Neither list came: the next switch asks again.
    tapOn("switch_rank_button");
    // True, false, true: the second switch returns to the friends, whose first request brought
    // nothing, so they are asked for anew.
    EXPECT_EQ(board.asked, (std::vector<bool>{true, false, true}));
    board.answer(list({entry("a", "Ana", 1, 1, 1), entry("b", "Bo", 1, 1, 2)}));
    play(1.5);
    ASSERT_EQ(topName(), "SocialRankingScene");
    EXPECT_EQ(text("name_label_2"), "Bo");
}

// Uses the scene's own source in place of a board, to tell two cases apart: without a connection
// nothing is drawn, while a connected player with no scores around sees the lonely message.
TEST_F(SocialScenesTest, AnEmptyBoardIsALonelyListWhileABackendAwayGivesNone) {
    auto rankingsOnTop = [this] { return topName() == "SocialRankingScene"; };
    auto lonelyAndEmpty = [this] { return shown("lonely_header") && shown("lonely_label") && !shown("name_label_1"); };
    // Not yet connected: no list, so nothing is drawn.
    screen.manager->pushScene(std::make_shared<SocialRankingScene>());
    ASSERT_TRUE(until(rankingsOnTop, 5));
    EXPECT_FALSE(shown("lonely_header"));
    tapOn("close_button");

    // Linked, but nobody has sent a score yet: both boards are empty, and each is asked for once.
    logInWithDeviceAccount();
    std::optional<bool> linked;
    // The listener is set before the request so that the answer can't be missed. It goes away
    // after one signal, which matters because it writes to a local variable of this test.
    session->signalOnAuthenticated().connectOnce(screen.root(),
                                                 [&linked](bool ok, const std::string&) { linked = ok; });
    // The token is a name, a colon and 32 filler characters. The backend takes the player's name
    // from the part before the colon, as the names in the rankings show in a later test.
    session->connectToFacebook("Tracy:" + std::string(32, 't'), false, false, true, true, true);
    ASSERT_TRUE(until([&linked] { return linked.has_value(); }));
    ASSERT_TRUE(*linked);
    screen.manager->pushScene(std::make_shared<SocialRankingScene>());
    // Played before waiting, because the ranking scene may be on top for a moment before its
    // overlay arrives, and the wait would then end too early.
    play(1.5);
    ASSERT_TRUE(until(rankingsOnTop, 5));
    EXPECT_TRUE(lonelyAndEmpty());
    tapOn("switch_rank_button");
    ASSERT_TRUE(until(rankingsOnTop, 5));
    EXPECT_EQ(text("header_label"), "GLOBAL RANKINGS");
    EXPECT_TRUE(lonelyAndEmpty());
    tapOn("switch_rank_button");
    EXPECT_EQ(topName(), "SocialRankingScene") << "drawn at once from the empty list held";
    EXPECT_TRUE(lonelyAndEmpty());
}

TEST_F(SocialScenesTest, OnceTheBackendHasAnsweredThePopUpClosesWhileTheScoresAreOnTheirWay) {
    logInWithDeviceAccount();
    // The player's data and the social name are stored before the social manager is initialised.
    // With a name at hand the login goes through without a dialog to answer.
    saves->savePlayerData(player->generateSaveData());
    saves->saveSocialIdentityName("Tracy");
    social->initialize();
    int rankingsClosed = 0;
    auto connect = std::make_shared<SocialConnectScene>(player, [&rankingsClosed] { ++rankingsClosed; });
    int closes = 0;
    connect->signalOnSceneClosed.connect(screen.root(), [&closes] { ++closes; });
    screen.manager->pushScene(connect);
    play(1.5);
    // The handler is called directly so that the connecting state can be checked before a frame
    // runs; a tap through tapOn would play half a second first.
    connect->onClickedFBButton();
    ASSERT_TRUE(connect->isConnecting());
    // The wait looks every tenth of a second, so it ends well inside the quarter second before the
    // scores are sent, and the backend can still be silenced in time.
    ASSERT_TRUE(until([&connect] { return !connect->isConnecting(); }));
    // The scores leave a quarter of a second after the answer, into a backend that has gone quiet.
    *cut = CuttableTransport::Mode::Silent;
    play(1);
    ASSERT_EQ(topName(), "SocialConnectScene");
    // A second press after the answer must do nothing, or the pop-up would be connecting again,
    // this time to a backend that stays quiet.
    tapOn("login_fb_button");
    EXPECT_FALSE(connect->isConnecting()) << "the answered connect is not started again";
    tapOn("close_button");
    EXPECT_EQ(topName(), testing::ScreenRun::kScreen);
    EXPECT_EQ(closes, 1);
    // The callback belongs to the rankings, which were not reached here, so closing the pop-up
    // must not call it.
    EXPECT_EQ(rankingsClosed, 0);
    EXPECT_EQ(login->getLoginAuthenticationType(), GSAuthenticationType::FACEBOOK) << "the link's login is kept";
}

TEST_F(SocialScenesTest, PlayersWithoutASocialPictureArePortrayedByTheirNamesFirstLetter) {
    // Letters choose the chef regardless of case and, for A, of the pick: Anna with 0 and anton
    // with 3 both give vedori. Without a plain first letter the pick decides: 0 tubs, 1 cheswick,
    // 2 otis, 3 gottlieb. The accented name starts with a two-byte UTF-8 letter, which counts as
    // no plain letter.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Anna", 0, "vedori"},
        {"anton", 3, "vedori"},
        {"zoe", 0, "beril"},
        {"Marco", 2, "kiki"},
        {"", 1, "cheswick"},
        {"7 Spices", 2, "otis"},
        {"\xc3\x89mile", 3, "gottlieb"},
        {"_x", 0, "tubs"},
    };
    for (const auto& [name, pick, chef] : cases) {
        EXPECT_EQ(SocialRankingScene::portraitChefFor(name, pick), chef) << name;
    }
}

TEST_F(SocialScenesTest, CloseAndBackEachCloseTheRankingsOnce) {
    for (const bool byBack : {false, true}) {
        // A new board for each round, declared ahead of the scene that keeps a pointer to it.
        Board board;
        auto rankings = openRankings(board);
        // Answered so that the overlay goes; otherwise the tap or the back press would meet the
        // overlay and not the rankings.
        board.answer(list({entry("a", "Ana", 1, 1, 1)}));
        play(1.5);
        int closes = 0;
        rankings->signalOnSceneClosed.connect(screen.root(), [&closes] { ++closes; });
        if (byBack) {
            // Two presses with no frame played between them. The second must neither report
            // another close nor reach the screen below.
            screen.back();
            screen.back();
        } else {
            tapOn("close_button");
        }
        play(1);
        EXPECT_EQ(closes, 1) << byBack;
        EXPECT_EQ(topName(), testing::ScreenRun::kScreen);
    }
}

TEST_F(SocialScenesTest, TheFollowButtonsOpenTheMakersPages) {
    screen.manager->pushScene(std::make_shared<SocialLikeScene>());
    play(1.5);
    ASSERT_EQ(topName(), "SocialLikeScene");
    tapOn("fb_logo");
    tapOn("twitter_logo");
    // A cast to a reference throws if the device has another kind of link opener, so a wrong setup
    // can't pass unnoticed. The recorder keeps the addresses in the order of the taps.
    auto& links = dynamic_cast<platform::RecordingLinkOpener&>(screen.run->device().links());
    EXPECT_EQ(links.opened(), (std::vector<std::string>{std::string(ProductInfo::kSocialPageAddress),
                                                        std::string(ProductInfo::kMicroblogAddress)}));
    screen.back();
    play(1);
    EXPECT_EQ(topName(), testing::ScreenRun::kScreen);
}

TEST_F(SocialScenesTest, TheConnectingOverlayStaysUpThroughTheLoginThatFollowsTheConnection) {
    // The login saved on the device goes half a second after the connection; the backend refuses this one.
    saves->saveLoginCredentials(
        LoginManager::makeCredentials("ann@example.org", "pepper", std::nullopt, GSAuthenticationType::NORMAL));
    std::optional<bool> online;
    // Nobody has registered these credentials with the fixture's backend, so the connection
    // succeeds and the login after it fails.
    login->tryForConnection([&online](bool ok) { online = ok; }, false);
    ASSERT_TRUE(until([this] { return session->getIsConnected(); }));
    // The wait above notices the connection at most a tenth of a second late, so this point is
    // about 0.3 seconds after it, still short of the half second at which the login is sent.
    play(0.2);
    EXPECT_FALSE(online.has_value());
    EXPECT_EQ(topName(), "LoadingOverlay") << "the screen below waits for the login too";
    ASSERT_TRUE(until([&online] { return online.has_value(); }));
    EXPECT_FALSE(*online);
    play(1);
    EXPECT_EQ(stack(), std::vector<std::string>{testing::ScreenRun::kScreen});
}

TEST_F(SocialScenesTest, ACancelledSocialLoginLeavesNothingListeningAndThePopUpOpen) {
    // No social name is saved in this test, so the login has to ask, and the scripted dialogs
    // receive a choice.
    social->initialize();
    auto connect = std::make_shared<SocialConnectScene>(player);
    screen.manager->pushScene(connect);
    play(1.5);
    // The second attempt shows that the first left no listener or connecting state behind that
    // would block or double it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        tapOn("login_fb_button");
        ASSERT_EQ(dialogs->choices.size(), 1u) << attempt;
        // False takes the right button, which cancels. The choice leaves the queue, so the next
        // round again expects exactly one.
        dialogs->choose(false);
        play(0.5);
        EXPECT_EQ(social->signalToCallOnLoggedIn.listenerCount(), 0u);
        EXPECT_EQ(social->signalOnLoginAbandoned.listenerCount(), 0u);
        EXPECT_FALSE(connect->isConnecting());
        EXPECT_EQ(topName(), "SocialConnectScene");
    }
    tapOn("close_button");
    EXPECT_EQ(topName(), testing::ScreenRun::kScreen);
}

TEST_F(SocialScenesTest, ADeviceAccountConnectsAndStandsInTheRankingsBesideAnotherPlayer) {
    // Another game on the same backend has linked its name and sent a better score.
    Device other(backend.service);
    other.connect();
    ASSERT_TRUE(other.logInAtStart());
    std::optional<bool> otherLinked;
    other.session->signalOnAuthenticated().connectOnce(
        *other.root, [&otherLinked](bool ok, const std::string&) { otherLinked = ok; });
    other.session->connectToFacebook("Marco:" + std::string(32, 'm'), false, false, true, true, true);
    ASSERT_TRUE(other.until([&otherLinked] { return otherLinked.has_value(); }));
    ASSERT_TRUE(*otherLinked);
    bool sent = false;
    other.session->runEvent("send_score_to_board", {{"score", engine::Json(4200)}},
                            [&sent](const engine::Json&) { sent = true; });
    ASSERT_TRUE(other.until([&sent] { return sent; }));

    logInWithDeviceAccount();
    saves->savePlayerData(player->generateSaveData());
    saves->saveSocialIdentityName("Tracy");
    social->initialize();
    int rankingsClosed = 0;
    // On success the pop-up gives way to the rankings and hands them this callback, so the count
    // rises when the rankings close.
    screen.manager->pushScene(std::make_shared<SocialConnectScene>(player, [&rankingsClosed] { ++rankingsClosed; }));
    play(1.5);
    tapOn("login_fb_button");
    // The scene's name is tested first, since the row can only be read from the ranking layout. A
    // visible first row means that the list has arrived and been drawn.
    ASSERT_TRUE(until([this] { return topName() == "SocialRankingScene" && shown("name_label_1"); }));

    const engine::Json credentials = savedCredentials();
    EXPECT_EQ(credentials["user"].text(), SocialConnectScene::kSavedUser);
    EXPECT_EQ(credentials["pass"].text(), "") << "no placeholder password";
    // A search pinned to position 0 is a test for the beginning: only the name and the colon are
    // fixed, and the rest of the token is left open.
    EXPECT_EQ(credentials["accessToken"].text().rfind("Tracy:", 0), 0u);
    EXPECT_EQ(credentials["authenticationType"].text(), "FACEBOOK");
    EXPECT_FALSE(store->get(SaveManager::kLoginCredentials).has_value()) << "never in the plain store";
    EXPECT_EQ(login->getLoginAuthenticationType(), GSAuthenticationType::FACEBOOK);

    EXPECT_EQ(text("name_label_1"), "Marco");
    EXPECT_EQ(text("vedoz_score_1"), "4200");
    EXPECT_EQ(text("name_label_2"), "Tracy");
    EXPECT_FALSE(shown("lonely_header"));
    EXPECT_TRUE(shown("profile_pic_1")) << "a linked player's picture";
    auto& highlight = topLayout()->get<engine::Sprite>("highlight_sprite");
    auto& ownIcon = topLayout()->get<engine::Sprite>("vedoz_icon_2");
    EXPECT_TRUE(highlight.isVisible());
    // This player is in row 2, behind the 4200 points of the other, so the highlight must stand at
    // the height of that row's icon.
    EXPECT_DOUBLE_EQ(highlight.y.get(), ownIcon.y.get());

    tapOn("close_button");
    EXPECT_EQ(rankingsClosed, 1);
    EXPECT_EQ(topName(), testing::ScreenRun::kScreen);
}

TEST_F(SocialScenesTest, ASocialNameOfAnotherPlayerIsRefusedAndTheAccountsLoginStays) {
    saves->saveSocialIdentityName("Tracy");
    social->initialize();
    std::string token;
    social->signalToCallOnLoggedIn.connectOnce(screen.root(), [&token](const std::string& given) { token = given; });
    social->loginToFacebook();
    // The token is checked with no frame played: with a saved name the login signals from within
    // the call. The other game needs this exact token to claim the identity first.
    ASSERT_FALSE(token.empty());
    // Another game has linked this very identity to its own player first.
    Device other(backend.service);
    other.connect();
    ASSERT_TRUE(other.logInAtStart());
    std::optional<bool> otherLinked;
    other.session->signalOnAuthenticated().connectOnce(
        *other.root, [&otherLinked](bool ok, const std::string&) { otherLinked = ok; });
    other.session->connectToFacebook(token, false, false, true, true, true);
    ASSERT_TRUE(other.until([&otherLinked] { return otherLinked.has_value(); }));
    ASSERT_TRUE(*otherLinked);

    // This game plays with an e-mail account.
    session->connect();
    ASSERT_TRUE(until([this] { return session->getIsConnected(); }));
    std::optional<bool> registered;
    session->signalOnRegistered().connectOnce(screen.root(),
                                              [&registered](bool ok, const std::string&) { registered = ok; });
    session->registerAccount("ann@example.org", "saffron-1", "Ann");
    ASSERT_TRUE(until([&registered] { return registered.has_value(); }));
    ASSERT_TRUE(*registered);
    // Tells the login manager about the account, as the registration went straight through the
    // session. These are the credentials that must survive the refused link.
    login->onSuccessfullyLoggedOrRegistered(
        LoginManager::makeCredentials("ann@example.org", "saffron-1", std::nullopt, GSAuthenticationType::NORMAL));

    bool counted = false;
    // Two variables, because an empty amount is itself a possible answer; the flag tells it from
    // no answer yet.
    std::optional<int> heldGems;
    critical->getCurrentGemCount([&counted, &heldGems](std::optional<int> gems) {
        heldGems = gems;
        counted = true;
    });
    ASSERT_TRUE(until([&counted] { return counted; }));
    ASSERT_TRUE(heldGems.has_value());
    // Puts the player's gems out of step with the backend. If the backend holds 10, the player
    // shows 17 and must be back at 10 after the refusal, which proves that the refresh ran.
    player->getGemResource().setAmount(*heldGems + 7);

    auto connect = std::make_shared<SocialConnectScene>(player);
    int closes = 0;
    connect->signalOnSceneClosed.connect(screen.root(), [&closes] { ++closes; });
    screen.manager->pushScene(connect);
    play(1.5);
    tapOn("login_fb_button");
    ASSERT_TRUE(until([this] { return topName() == "NotificationScene"; }));
    EXPECT_EQ(player->getGemResource().getCurrentAmount(), *heldGems) << "refused, the purchases are still refreshed";
    play(1);
    EXPECT_EQ(text("body_label"), "You entered a Facebook account that is already linked to a different player. Try a "
                                  "different FB account!");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(stack(), (std::vector<std::string>{testing::ScreenRun::kScreen, "NotificationScene"}));
    // Read back from the save store, to show that the refused social login did not overwrite the
    // e-mail account's record.
    const engine::Json credentials = savedCredentials();
    EXPECT_EQ(credentials["user"].text(), "ann@example.org");
    EXPECT_EQ(credentials["authenticationType"].text(), "NORMAL");
    EXPECT_EQ(login->getLoginAuthenticationType(), GSAuthenticationType::NORMAL);
}

} // namespace
} // namespace brazemire::test
