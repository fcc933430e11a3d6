#include "CampaignRun.h"
#include "backend/ClientDoubles.h"
#include "backend/ServiceFixture.h"
#include "backend/client/BackendClient.h"
#include "backend/client/EmbeddedTransport.h"
#include "backend/service/BackendService.h"
#include "brazemire/audio/BGMPlayer.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/records/GameScoreRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/GameScoreManager.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/final_results_scene/FinalResultsScene.h"
#include "brazemire/scenes/game_end_scene/GameEndCreditsScene.h"
#include "brazemire/scenes/game_end_scene/GameEndEventsScene.h"
#include "brazemire/scenes/game_end_scene/GameEndFinalChoiceScene.h"
#include "brazemire/scenes/game_end_scene/VedozAwardEndEventsScene.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/GameEndHost.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/GameEndSequence.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/Playback.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "pallimo/creator/ui/EditorControls.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

namespace brazemire::test {
namespace {

std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The shipped layouts of the end's screens, the story pop-up and the message box, over grey stand-ins of
/// their pictures; the lost header is wider than the won one, so a test can tell them apart.
void fillPacks(testing::TestPacks& packs) {
    const std::vector<std::pair<std::string, std::string>> layouts{{"final_results_scene", "FinalResultsScene"},
                                                                   {"game_end_scene", "GameEndFinalChoiceScene"},
                                                                   {"game_end_scene", "GameEndCreditsScene"},
                                                                   {"events_scene", "EventsScene"},
                                                                   {"notification_scene", "NotificationScene"}};
    for (const auto& [pack, layout] : layouts) {
        const std::string file = layout + ".scene";
        packs.addFile(pack, file, shipped(std::string(pack).append("/").append(file)));
        packs.catalogue().setRequiredPacks(layout, {pack});
    }
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"transparent", 4, 4},
                                                        {"ui/judging_plate_bg", 420, 300},
                                                        {"ui/chat/chatbox_bg", 820, 210},
                                                        {"ui/windows/rounded_wide_window", 900, 526},
                                                        {"ui/windows/header_bg", 520, 90},
                                                        {"ui/effects/sunburst", 400, 400},
                                                        {"ui/general_divider", 600, 16},
                                                        {"images/general_divider", 520, 4},
                                                        {"images/ui/win_label", 520, 120},
                                                        {"images/ui/lose_label", 448, 86},
                                                        {"ui/buttons/button_bg_orange", 240, 86},
                                                        {"ui/buttons/button_bg_red", 240, 86}}) {
        packs.addPicture("boot", name + ".png", width, height);
    }
}

/// The world map as the ending sees it: the profile, the score over no locations, the meter and the search,
/// and how often the map's interface was hidden and shown.
class MapHost final : public GameEndHost {
public:
    const std::shared_ptr<Player>& get_player() const override { return player; }
    const std::shared_ptr<GameScoreManager>& getGameScoreManager() const override { return score; }
    const std::shared_ptr<ZazevuvedivManager>& getZazevuvedivManager() const override { return meter; }
    std::shared_ptr<VedozSearchManager> getVedozSearchManager() const override { return search; }
    void hideElementsOnOccluded(bool) override { hudShown = false; }
    void showElementsOnOccluded() override { hudShown = true; }

    std::shared_ptr<Player> player;
    std::shared_ptr<GameScoreManager> score;
    std::shared_ptr<ZazevuvedivManager> meter;
    std::shared_ptr<VedozSearchManager> search;
    bool hudShown = true;
};

class GameEndTest : public ::testing::Test {
protected:
    explicit GameEndTest(const std::function<void(testing::TestPacks&)>& fill = fillPacks) : run(fill) {
        engine::Entity& root = run.screen.root();
        pallimo::creator::registerEditorControls(root.getComponent<engine::LayoutBuilder>()->classes());
        root.addComponent(tables);
        run.screen.showScreen();
        host->player = run.add(std::make_shared<Player>());
        host->meter = run.add(std::make_shared<ZazevuvedivManager>(std::weak_ptr<ZazevuvedivHost>()));
        host->search =
            run.add(std::make_shared<VedozSearchManager>(std::weak_ptr<VedozSearchHost>(), nullptr, *calendar));
        host->score = std::make_shared<GameScoreManager>(host->player, nullptr);
        MemoryTableFiles files;
        files.put("game_scores.json", shipped("../tables/game_scores.json"));
        host->score->setGameScoreRecords(std::make_shared<GameScoreRecords>(files, engine::Json()));
    }

    /// The embedded backend, reached as the game reaches it; `mode` cuts it off.
    void goOnline() {
        backend::BackendSettings settings;
        settings.databaseFile = folder.path() / "backend.sqlite";
        settings.tablesFolder = backend::testing::fixtureTables();
        settings.passwordCost = backend::PasswordCost::Minimal;
        std::string error;
        service = backend::BackendService::open(settings, error);
        ASSERT_TRUE(service) << error;
        auto transport = std::make_unique<backend::testing::CuttableTransport>(
            std::make_unique<backend::EmbeddedTransport>(service, executor));
        mode = transport->mode;
        auto client = std::make_unique<backend::BackendClient>(std::move(transport), queueStore, clock);
        auto session = std::make_shared<GameSparksManager>(std::move(client));
        run.screen.root().addComponent(session);
        run.screen.root().addComponent(std::make_shared<LoginManager>());
        run.screen.root().addComponent(std::make_shared<CriticalDataManager>(session));
        wait(0.1);
    }
    void pump(double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            executor.deliver();
            wait(0.1);
        }
    }

    std::shared_ptr<gantrel::SceneComponent> top() {
        auto entity = run.screen.manager->getTopScene();
        return entity ? entity->getComponentFromChildren<gantrel::SceneComponent>() : nullptr;
    }
    std::string topName() {
        auto shown = top();
        return shown ? shown->className() : "<none>";
    }
    std::shared_ptr<engine::SceneLayout> shown() {
        auto entity = run.screen.manager->getTopScene();
        return entity ? entity->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    }
    std::string text(const char* name) {
        auto label = shown() ? shown()->find<engine::TextSprite>(name) : nullptr;
        return label ? label->text() : "<none>";
    }
    void tap(const char* name) {
        auto& face = *shown()->findEntity(name)->sprite();
        const auto centre = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        run.screen.tap(centre.x, centre.y);
        run.screen.run->runFor(0.2);
    }
    void wait(double seconds) { run.screen.run->runFor(seconds); }
    /// Runs until the named screen is on top, or gives up after a few seconds.
    bool awaitTop(const std::string& name) {
        for (double waited = 0; waited < 5 && topName() != name; waited += 0.1) {
            wait(0.1);
        }
        return topName() == name;
    }
    /// Taps through the story on top once its line shows, and lets it close.
    void readStory() {
        const auto story = top();
        wait(2);
        run.screen.tap(512, 690);
        for (double waited = 0; waited < 5 && top() == story; waited += 0.1) {
            wait(0.1);
        }
    }
    template <typename T>
    std::shared_ptr<T> push(std::shared_ptr<T> screen) {
        screen->signalOnSceneClosed.connect(*run.screen.manager, [this] { ++closings; });
        EXPECT_TRUE(run.screen.manager->pushScene(screen));
        wait(1);
        return screen;
    }
    Resource& fame() { return host->player->getFameManager().getFameCount(); }
    int savedFame() {
        return static_cast<int>(run.stored(SaveManager::kPlayerSaveData)["fameResourceAmount"].integer(-1));
    }

    CampaignRun run;
    std::shared_ptr<FixtureTables> tables = std::make_shared<FixtureTables>();
    std::shared_ptr<CalendarManager> calendar = std::make_shared<CalendarManager>();
    std::shared_ptr<MapHost> host = std::make_shared<MapHost>();
    int closings = 0;

    backend::testing::TemporaryFolder folder;
    std::shared_ptr<backend::BackendService> service;
    backend::testing::NextFrameExecutor executor;
    backend::testing::MemoryQueueStore queueStore;
    backend::testing::ManualClock clock;
    std::shared_ptr<backend::testing::CuttableTransport::Mode> mode;
};

TEST(GameEndFinalChoiceRules, FameFallsByTheShareRoundedDownAndTheShareIsWholePercent) {
    struct Case {
        int fame;
        int percentage;
        int left;
    };
    for (const auto& [fame, percentage, left] :
         {Case{1234, 10, 1110}, Case{5, 10, 4}, Case{0, 10, 0}, Case{99, 100, 0}, Case{7, 0, 7}}) {
        EXPECT_EQ(GameEndFinalChoiceScene::fameAfterLoss(fame, percentage), left) << fame << " at " << percentage;
    }
    EXPECT_EQ(GameEndFinalChoiceScene::famePercentageOf(0.1), 10);
    EXPECT_EQ(GameEndFinalChoiceScene::famePercentageOf(0.259), 25);
    EXPECT_EQ(GameEndFinalChoiceScene::famePercentageOf(std::numeric_limits<double>::quiet_NaN()), 10);
    EXPECT_EQ(GameEndFinalChoiceScene::famePercentageOf(3), 100) << "never more than all of it";
    EXPECT_EQ(GameEndFinalChoiceScene::famePercentageOf(-0.5), 0) << "never fame given back";
    EXPECT_EQ(GameEndFinalChoiceScene::offerText(10, 10),
              "You can buy yourself some time and reduce the Zazevuvediv by paying \"10 gems\" or losing "
              "\"10% fame\"!");
}

TEST_F(GameEndTest, GivingUpFameTakesOneChoiceOnceAndSavesTheRest) {
    fame().setAmount(1234);
    int gemChoices = 0;
    int fameChoices = 0;
    auto choice = push(std::make_shared<GameEndFinalChoiceScene>(
        host->player, [&gemChoices] { ++gemChoices; }, [&fameChoices] { ++fameChoices; }));
    auto offer = shown()->find<gantrel::HighlightableTextSprite>("message_label");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->fullString(),
              "You can buy yourself some time and reduce the Zazevuvediv by paying 10 gems or losing 10% fame!");
    run.screen.back();
    wait(0.5);
    EXPECT_EQ(top(), choice) << "there is no way out without choosing";

    tap("fame_button");
    choice->onClickedFameButton();
    choice->onClickedGemsButton();
    wait(0.5);
    EXPECT_EQ(fame().getCurrentAmount(), 1110);
    EXPECT_EQ(savedFame(), 1110);
    EXPECT_EQ(fameChoices, 1);
    EXPECT_EQ(gemChoices, 0);
    EXPECT_EQ(closings, 1);
    EXPECT_NE(top(), choice);
}

TEST_F(GameEndTest, WhileAGemPaymentIsUnansweredNeitherChoiceIsTakenAndARefusalLeavesTheChoiceOpen) {
    goOnline();
    *mode = backend::testing::CuttableTransport::Mode::Silent;
    fame().setAmount(500);
    int choices = 0;
    auto choice = push(std::make_shared<GameEndFinalChoiceScene>(
        host->player, [&choices] { ++choices; }, [&choices] { ++choices; }));
    choice->onClickedGemsButton();
    pump(1);
    ASSERT_TRUE(choice->isPaymentUnderWay());
    choice->onClickedFameButton();
    choice->onClickedGemsButton();
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(fame().getCurrentAmount(), 500);

    // The connection gives up, and the choice is open again.
    pump(LoginManager::kConnectTimeoutSeconds + 1);
    if (topName() == "NotificationScene") {
        tap("left_button");
        pump(1);
    }
    EXPECT_FALSE(choice->isPaymentUnderWay());
    EXPECT_EQ(top(), choice);

    // Online without a gem to pay with, the backend refuses the purchase.
    *mode = backend::testing::CuttableTransport::Mode::Through;
    choice->onClickedGemsButton();
    pump(4);
    ASSERT_EQ(topName(), "NotificationScene");
    EXPECT_EQ(text("body_label"), "You cannot pay with gems at this time!");
    tap("left_button");
    pump(1);
    EXPECT_EQ(top(), choice);
    EXPECT_EQ(choices, 0);

    tap("fame_button");
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(fame().getCurrentAmount(), 450);
}

TEST_F(GameEndTest, AGemPaymentChargesOnceRunsTheGemChoiceOnceAndClosesEvenWhenTheLoginIsDeclined) {
    goOnline();
    auto login = run.screen.root().getComponent<LoginManager>();
    auto critical = run.screen.root().getComponent<CriticalDataManager>();
    std::optional<bool> online;
    login->tryForConnection([&online](bool connected) { online = connected; });
    pump(3);
    ASSERT_EQ(online, std::optional<bool>(true));
    std::optional<int> balance;
    critical->increaseGemCount(12, [&balance](std::optional<int> gems) { balance = gems; });
    pump(2);
    ASSERT_EQ(balance, std::optional<int>(12));

    int gemChoices = 0;
    int fameChoices = 0;
    auto choice = push(std::make_shared<GameEndFinalChoiceScene>(
        host->player, [&gemChoices] { ++gemChoices; }, [&fameChoices] { ++fameChoices; }));
    choice->onClickedGemsButton();
    choice->onClickedGemsButton();
    choice->onClickedFameButton();
    pump(3);
    ASSERT_EQ(topName(), "NotificationScene");
    EXPECT_EQ(text("body_label"), "You have successfully paid with gems!");
    tap("left_button");
    // A device account is asked to register; with no one to answer, that is a no.
    pump(2);
    EXPECT_EQ(gemChoices, 1);
    EXPECT_EQ(fameChoices, 0);
    EXPECT_EQ(host->player->getGemResource().getCurrentAmount(), 2) << "ten gems taken, once";
    EXPECT_EQ(closings, 1);
    EXPECT_NE(top(), choice);
}

TEST_F(GameEndTest, CreditsCloseOnceOnSkipOrBackAndByThemselvesAfterTheirScroll) {
    auto credits = push(std::make_shared<GameEndCreditsScene>());
    auto layer = shown()->layer(GameEndCreditsScene::kCreditsLayer);
    ASSERT_TRUE(layer && layer->sprite());
    wait(10);
    EXPECT_LT(layer->sprite()->y.get(), -100) << "the credits scroll";
    tap("skip_button");
    EXPECT_FALSE(layer->sprite()->isVisible()) << "a skip hides them at once";
    run.screen.back();
    credits->closeCredits();
    EXPECT_EQ(closings, 0) << "they close a second later";
    wait(1.5);
    EXPECT_EQ(closings, 1);
    EXPECT_NE(top(), credits);

    auto alone = push(std::make_shared<GameEndCreditsScene>());
    wait(GameEndCreditsScene::kScrollDelaySeconds + GameEndCreditsScene::kScrollSeconds - 2);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(alone->isClosing());
    wait(2.5);
    EXPECT_TRUE(alone->isClosing());
    wait(1.5);
    EXPECT_EQ(closings, 2);
    EXPECT_NE(top(), alone);
}

TEST_F(GameEndTest, EveryLineOfTheCreditsStandsOnOneLine) {
    push(std::make_shared<GameEndCreditsScene>());
    auto layer = shown()->layer(GameEndCreditsScene::kCreditsLayer);
    ASSERT_TRUE(layer);
    int lines = 0;
    for (const auto& child : layer->children()) {
        auto text = child->getComponent<engine::TextSprite>();
        if (!text || text->wrapWidth() <= 0) {
            continue;
        }
        ++lines;
        // The credits are spaced for one line each: a wrapped one crowds the line below it.
        const double wrapped = text->naturalHeight();
        text->setWrapWidth(0);
        EXPECT_DOUBLE_EQ(text->naturalHeight(), wrapped) << text->text();
    }
    EXPECT_GT(lines, 10);
}

TEST_F(GameEndTest, TheResultsShowEveryMeasureAndTheVillainOnlyWhenBeaten) {
    fame().setAmount(12345);
    push(std::make_shared<FinalResultsScene>(false, host->score));
    EXPECT_EQ(text("ending_fame_count_label"), "12345");
    EXPECT_EQ(text("ending_fame_points_label"), "123");
    EXPECT_EQ(text("chefs_recruited_count_label"),
              std::to_string(host->score->getChefsRecruitedScoreData().getAmount()));
    EXPECT_EQ(text("vedoz_defeated_status_label"), "NO") << "the layout's text stays";
    EXPECT_EQ(text("vedoz_defeated_points_label"), "0");
    EXPECT_EQ(text("final_score_count_label"), std::to_string(host->score->computeFinalScore()));
    auto header = shown()->findEntity("header_image")->getComponentFromChildren<engine::ImageSprite>();
    EXPECT_DOUBLE_EQ(header->naturalWidth(), 448) << "a lost game shows the lost header";
    run.screen.back();
    wait(0.5);
    EXPECT_EQ(closings, 0) << "the results take no back press";
    tap("submit_button");
    EXPECT_EQ(closings, 1);

    host->player->onVedozDefeated(1);
    push(std::make_shared<FinalResultsScene>(true, host->score));
    auto status = shown()->find<engine::TextSprite>("vedoz_defeated_status_label");
    EXPECT_EQ(status->text(), "YES!");
    EXPECT_EQ(engine::rgbOf(status->color()), FinalResultsScene::kDefeatedColor);
    EXPECT_EQ(text("vedoz_defeated_points_label"), "1000");
    header = shown()->findEntity("header_image")->getComponentFromChildren<engine::ImageSprite>();
    EXPECT_DOUBLE_EQ(header->naturalWidth(), 520) << "a won game keeps the layout's header";
}

TEST_F(GameEndTest, ALostEndingTellsItShowsTheResultsAndPlaysOnWithTheMeterLowered) {
    host->meter->setCurrentTickAmount(10);
    host->player->logFinalScore(5000);
    fame().setAmount(1234);
    int ended = 0;
    auto ending = std::make_shared<GameEndSequence>(false, host);
    auto holder = engine::Entity::create("ending");
    run.screen.root().addChild(holder);
    holder->addComponent(ending);
    ending->startSequence([&ended] { ++ended; });

    ASSERT_TRUE(awaitTop("EventsScene"));
    auto story = std::dynamic_pointer_cast<GameEndEventsScene>(top());
    ASSERT_TRUE(story);
    EXPECT_FALSE(story->hasWon());
    EXPECT_FALSE(host->hudShown);
    readStory();
    ASSERT_TRUE(awaitTop("FinalResultsScene")) << "no trophy after a lost game";
    EXPECT_EQ(host->player->getFinalScore(), 5000) << "a lower score keeps the best";
    tap("submit_button");
    ASSERT_TRUE(awaitTop("GameEndFinalChoiceScene")) << "no credits after a lost game";
    wait(0.5);
    EXPECT_EQ(ended, 0);
    tap("fame_button");
    wait(0.5);
    EXPECT_EQ(host->meter->getCurrentTickCount(), 8);
    EXPECT_EQ(fame().getCurrentAmount(), 1110);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(host->hudShown);
    EXPECT_EQ(topName(), testing::ScreenRun::kScreen);
}

TEST_F(GameEndTest, PaidGemsLowerAndSaveTheMeterAsThePaymentIsAnsweredAndOnlyOnce) {
    goOnline();
    std::optional<bool> online;
    run.screen.root().getComponent<LoginManager>()->tryForConnection([&online](bool connected) { online = connected; });
    pump(3);
    ASSERT_EQ(online, std::optional<bool>(true));
    std::optional<int> balance;
    run.screen.root().getComponent<CriticalDataManager>()->increaseGemCount(
        12, [&balance](std::optional<int> gems) { balance = gems; });
    pump(2);
    ASSERT_EQ(balance, std::optional<int>(12));

    host->meter->setCurrentTickAmount(10);
    int ended = 0;
    auto ending = std::make_shared<GameEndSequence>(false, host);
    auto holder = engine::Entity::create("ending");
    run.screen.root().addChild(holder);
    holder->addComponent(ending);
    ending->startSequence([&ended] { ++ended; });
    ASSERT_TRUE(awaitTop("EventsScene"));
    readStory();
    ASSERT_TRUE(awaitTop("FinalResultsScene"));
    tap("submit_button");
    ASSERT_TRUE(awaitTop("GameEndFinalChoiceScene"));
    wait(0.5);
    tap("gems_button");
    pump(3);

    // The player has not yet read "Success!": a game ended here has kept what it paid for.
    ASSERT_EQ(topName(), "NotificationScene");
    EXPECT_EQ(run.stored(SaveManager::kZazevuvedivStatus)["currentTickCount"].integer(), 8);
    EXPECT_EQ(run.stored(SaveManager::kPlayerSaveData)["currentGemAmount"].integer(), 2);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(host->hudShown) << "play resumes only after the confirmation";

    tap("left_button");
    pump(3);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(host->hudShown);
    EXPECT_EQ(host->meter->getCurrentTickCount(), 8) << "the meter falls once";
    EXPECT_EQ(run.stored(SaveManager::kZazevuvedivStatus)["currentTickCount"].integer(), 8);
    EXPECT_EQ(host->player->getGemResource().getCurrentAmount(), 2);
}

/// The end's screens, with the credits' pack listing a picture that is not there.
class GameEndBrokenCreditsTest : public GameEndTest {
protected:
    GameEndBrokenCreditsTest()
        : GameEndTest([](testing::TestPacks& packs) {
              fillPacks(packs);
              packs.listFile("broken_credits", "missing.png");
              packs.catalogue().setRequiredPacks("GameEndCreditsScene", {"broken_credits"});
          }) {}
};

TEST_F(GameEndBrokenCreditsTest, CreditsThatCannotBeShownAndAQuitWithNoTitleStillEndTheSequence) {
    host->player->onVedozDefeated(1);
    int ended = 0;
    auto ending = std::make_shared<GameEndSequence>(true, host);
    auto holder = engine::Entity::create("ending");
    run.screen.root().addChild(holder);
    holder->addComponent(ending);
    ending->startSequence([&ended] { ++ended; });
    ASSERT_TRUE(awaitTop("EventsScene"));
    readStory();
    ASSERT_TRUE(awaitTop("EventsScene"));
    readStory();
    ASSERT_TRUE(awaitTop("FinalResultsScene"));
    tap("submit_button");
    ASSERT_TRUE(awaitTop("NotificationScene")) << "the last choice comes without the credits";
    wait(0.5);
    EXPECT_EQ(text("body_label"), GameEndSequence::kLastChoiceText);
    // This run has no title to go back to.
    tap("right_button");
    wait(1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(host->hudShown);
}

/// The end's screens, with the map's music and the villain's theme in the start-up pack.
class GameEndMusicTest : public GameEndTest {
protected:
    static constexpr const char* kMapMusic = "audio/bgm/Brazemire - World Theme";

    GameEndMusicTest()
        : GameEndTest([](testing::TestPacks& packs) {
              fillPacks(packs);
              const std::string tone = std::string(SOUND_TEST_DATA) + "/tone-half-second.mp3";
              packs.copyFile("boot", std::string(kMapMusic) + ".mp3", tone);
              packs.copyFile("boot", std::string(GameEndSequence::kVillainTheme) + ".mp3", tone);
          }) {
        run.screen.root().addComponent(music);
        music->loopBGM(kMapMusic);
    }

    std::shared_ptr<BGMPlayer> music = std::make_shared<BGMPlayer>([] { return false; });
};

TEST_F(GameEndMusicTest, ALostEndingPlaysTheVillainsThemeUntilTheChoiceAndAWonOneKeepsTheMusic) {
    host->meter->setCurrentTickAmount(10);
    fame().setAmount(1234);
    auto ending = std::make_shared<GameEndSequence>(false, host);
    auto holder = engine::Entity::create("ending");
    run.screen.root().addChild(holder);
    holder->addComponent(ending);
    ending->startSequence([] {});

    ASSERT_TRUE(awaitTop("EventsScene"));
    wait(1.5);
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), GameEndSequence::kVillainTheme);
    ASSERT_TRUE(music->currentPlayback());
    EXPECT_TRUE(music->currentPlayback()->isPlaying());
    readStory();
    ASSERT_TRUE(awaitTop("FinalResultsScene"));
    tap("submit_button");
    ASSERT_TRUE(awaitTop("GameEndFinalChoiceScene"));
    wait(0.5);
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), GameEndSequence::kVillainTheme) << "until the choice";
    tap("fame_button");
    wait(1.5);
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), kMapMusic);
    EXPECT_TRUE(music->currentPlayback()->isPlaying());

    host->player->onVedozDefeated(1);
    const auto mapTrack = music->currentPlayback();
    auto won = std::make_shared<GameEndSequence>(true, host);
    auto wonHolder = engine::Entity::create("won ending");
    run.screen.root().addChild(wonHolder);
    wonHolder->addComponent(won);
    won->startSequence([] {});
    ASSERT_TRUE(awaitTop("EventsScene"));
    wait(1.5);
    EXPECT_EQ(music->getCurrentlyPlayingBGMPath(), kMapMusic);
    EXPECT_EQ(music->currentPlayback(), mapTrack) << "a won ending leaves the music playing";
}

TEST_F(GameEndTest, AWonEndingPlaysOnWithAnEmptyMeterAndNoSearch) {
    host->meter->setCurrentTickAmount(6);
    host->search->loadSaveData(
        engine::Json::parse(
            R"({"vedozFightID":"vedozfight_tibet","currentCountdownCount":58,"hasVedozSearchStarted":true})")
            .value());
    host->player->onVedozDefeated(1);
    int ended = 0;
    auto ending = std::make_shared<GameEndSequence>(true, host);
    auto holder = engine::Entity::create("ending");
    run.screen.root().addChild(holder);
    holder->addComponent(ending);
    ending->startSequence([&ended] { ++ended; });

    ASSERT_TRUE(awaitTop("EventsScene"));
    EXPECT_TRUE(run.stored(SaveManager::kPlayerSaveData)["hasDefeatedVedoz"].boolean())
        << "the defeat is saved before the ending asks anything of the player";
    EXPECT_TRUE(std::dynamic_pointer_cast<GameEndEventsScene>(top()));
    readStory();
    ASSERT_TRUE(awaitTop("EventsScene"));
    EXPECT_TRUE(std::dynamic_pointer_cast<VedozAwardEndEventsScene>(top())) << "the trophy follows a won game";
    readStory();
    ASSERT_TRUE(awaitTop("FinalResultsScene"));
    EXPECT_EQ(host->player->getFinalScore(), host->score->computeFinalScore());
    EXPECT_GE(host->player->getFinalScore(), 1000);
    EXPECT_EQ(static_cast<int>(run.stored(SaveManager::kPlayerSaveData)["finalScore"].integer()),
              host->player->getFinalScore())
        << "the profile is saved with the score";
    tap("submit_button");
    ASSERT_TRUE(awaitTop("GameEndCreditsScene"));
    wait(0.5);
    tap("skip_button");
    ASSERT_TRUE(awaitTop("NotificationScene"));
    wait(0.5);
    EXPECT_EQ(text("body_label"), GameEndSequence::kLastChoiceText);
    tap("left_button");
    wait(0.5);
    EXPECT_EQ(host->meter->getCurrentTickCount(), 0);
    EXPECT_FALSE(host->search->getHasVedozSearchStarted());
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace brazemire::test
