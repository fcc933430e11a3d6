/*
 * Runs the world map's trigger sequence against a fake map and checks what it pays, shows and asks
 * for after a battle, an award show or a plain arrival. A test describes a battle as a small plan,
 * turns it into a result state, starts the sequence with it and lets frames run until the steps
 * have played out. The fake map logs the sequence's requests in order, while the player, calendar
 * and meter are real objects whose values are compared afterwards. Gem tests also put an embedded
 * backend behind a connection that can be cut, and must do so before they start the sequence.
 */
#include "brazemire/scenes/world_map_scene/sequence_handlers/WorldMapTriggersSequence.h"

#include "backend/ClientDoubles.h"
#include "backend/ServiceFixture.h"
#include "backend/client/BackendClient.h"
#include "backend/client/EmbeddedTransport.h"
#include "backend/service/BackendService.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/records/PvpCompetition.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRewards.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/save_state/BattleResultState.h"
#include "brazemire/save_state/DuzozoResultState.h"
#include "brazemire/scenes/world_map_scene/sequence_handlers/WorldMapTriggersHost.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/notification/NotificationBox.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/scenes/EzScene.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/KeyValueStore.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire {
namespace {

using Names = std::vector<std::string>;

// The tests rely on the battle increment of 0.5: a battle that takes its time moves the calendar
// from day 1 to day 1.5.
constexpr const char* kTuning = R"({"version": "1_0_0", "data": {
    "starting_cash": 3000, "usedEventsArrayMaxCount": 20, "startingChefSlots": 5, "maxChefSlots": 10,
    "startingRecipeSlots": 5, "startingRecipeSlots_vedori": 10, "maxRecipeSlots": 20,
    "calendarIncrementBattle": 0.5, "calendarYear": 180, "pvp_famegainmin": 3, "pvp_famegainmax": 8}})";

// Reads the real dialog scene from the content folder, so the tests look for the label and button
// names the game itself uses. A file that can't be opened gives an empty string here and no error,
// so the trouble would first show when a dialog is read.
std::string shippedDialog() {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/notification_scene/NotificationScene.scene");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// An ending that notes its start and waits until the test lets it end.
class WaitingEnding final : public pallimo::SequenceHandler {
public:
    // The first step logs "ending" and does not move on by itself. The second step, reached when a
    // test calls playNextSequence(), ends the sequence. The log is held by reference, so the list
    // passed in must outlive this object.
    explicit WaitingEnding(Names& asked)
        : pallimo::SequenceHandler({[&asked] { asked.push_back("ending"); }, [this] { endSequence(); }}) {}
};

/// The world map as the sequence sees it: a profile, a calendar, the statistics, and a record of what the
/// sequence asked of the screen.
class MapHost final : public WorldMapTriggersHost {
public:
    const std::shared_ptr<Player>& get_player() const override { return player; }
    const std::shared_ptr<CalendarManager>& getCalendarManager() const override { return calendar; }
    const std::shared_ptr<DuzozoStatsManager>& getDuzozoStatsManager() const override { return stats; }
    // Null unless a test sets it, so most tests run the sequence on a map without a search.
    std::shared_ptr<VedozSearchManager> getVedozSearchManager() const override { return search; }
    const std::shared_ptr<ZazevuvedivManager>& getZazevuvedivManager() const override { return meter; }
    // Keeps the state and logs the change, so a test can check both whether the map is open now
    // and when it opened relative to the other requests.
    void setHasFinishedTriggerSequence(bool finished) override {
        gateOpen = finished;
        asked.push_back(finished ? "gate open" : "gate shut");
    }
    void prepareNextLocations(const std::string& locationID) override { asked.push_back("unlock " + locationID); }
    void validateAllLocations() override { asked.push_back("validate"); }
    void showElementsOnOccluded() override { asked.push_back("hud"); }
    void showGemButtonArrow() override { asked.push_back("gem arrow"); }
    // Logs the request but hands back no pop-up. The sequence has to carry on without one, and the
    // meter test shows that it still reaches its end.
    std::shared_ptr<gantrel::SceneComponent> makeZazevuvedivReducedPopUp() override {
        asked.push_back("villain set back");
        return nullptr;
    }
    // Null stands for a map that has no ending to play. Otherwise the new ending is also kept in
    // wonEnding, because the test needs it later to let the ending finish.
    std::shared_ptr<pallimo::SequenceHandler> makeWonEnding() override {
        if (!hasWonEnding) {
            return nullptr;
        }
        wonEnding = std::make_shared<WaitingEnding>(asked);
        return wonEnding;
    }

    std::shared_ptr<Player> player;
    std::shared_ptr<VedozSearchManager> search;
    bool hasWonEnding = true;
    std::shared_ptr<WaitingEnding> wonEnding;
    std::shared_ptr<CalendarManager> calendar;
    std::shared_ptr<DuzozoStatsManager> stats;
    std::shared_ptr<ZazevuvedivManager> meter;
    bool gateOpen = false;
    // Requests in the order they came. Tests compare the whole list, so an extra, missing or
    // swapped step fails them.
    Names asked;
};

// Plan of one battle for battle() to build. The defaults describe a won ordinary fight with no
// rewards, so a test names just the fields that matter to it.
struct Battle {
    CompetitionType type = CompetitionType::DEFAULT;
    bool won = true;
    int cash = 0;
    int fame = 0;
    int gems = 0;
    // Passed to the rewards separately from the amounts, because the cap applies to the amount
    // before multiplying.
    int cashMultiplier = 1;
    int fameMultiplier = 1;
    std::optional<std::string> ingredient;
    // Leaves the round without a competition that contains it, which is the missing piece the
    // error test needs.
    bool orphanRound = false;
    std::optional<std::vector<std::string>> otherRewards;
    // Makes the round a PvpCompetition object. This is separate from type, which sets just the
    // type field, so an arena battle sets both.
    bool arena = false;
};

// Sets up a screen with the services the sequence looks up, plus builders for battle results and
// readers for the dialog, purse and fame. Everything starts offline; a test that needs the backend
// calls goOnline() first.
class WorldMapTriggersSequenceTest : public ::testing::Test {
protected:
    WorldMapTriggersSequenceTest()
        : screen({1025, 771}, [](testing::TestPacks& packs) {
              // The dialog scene goes into a pack, and that pack is registered as required for the
              // scene name, so that a notice can be opened by name during a test.
              packs.addFile("notification_scene", "NotificationScene.scene", shippedDialog());
              packs.catalogue().setRequiredPacks("NotificationScene", {"notification_scene"});
          }) {
        // The layout builder has to know the editor's control classes before the first dialog is
        // built from the scene file.
        pallimo::creator::registerEditorControls(screen.root().getComponent<engine::LayoutBuilder>()->classes());
        engine::Entity& root = screen.root();
        auto& services = *root.getComponent<engine::RuntimeServices>();
        MemoryTableFiles files;
        files.put("global_config.json", kTuning);
        auto config = std::make_shared<GlobalConfig>();
        config->setup(files, {}, nullptr);
        root.addComponent(config);
        root.addComponent(tables);
        root.addComponent(std::make_shared<SkinManager>());
        // Saves go to the in-memory store, so no test leaves anything on disk or sees what another
        // one saved.
        saves = std::make_shared<SaveManager>(
            SaveManager::Sources{*store, nullptr, services.settleQueue(), services.settleQueueAlive().lock()});
        root.addComponent(saves);
        root.addComponent(panel);
        screen.showScreen();

        host->player = std::make_shared<Player>();
        host->calendar = std::make_shared<CalendarManager>();
        host->stats = std::make_shared<DuzozoStatsManager>();
        host->meter = std::make_shared<ZazevuvedivManager>(std::weak_ptr<ZazevuvedivHost>());
        // Each manager sits on an entity of its own under the root, where it takes part in the
        // frames that the tests run.
        for (const auto& component :
             std::vector<std::shared_ptr<engine::Component>>{host->player, host->calendar, host->stats, host->meter}) {
            auto holder = engine::Entity::create("map manager");
            root.addChild(holder);
            holder->addComponent(component);
        }
        // Lets a few frames pass so that the components just added have had their turn before the
        // test body begins.
        screen.run->frames(3);
    }

    /// The backend of this test, reached as the game reaches it; `mode` cuts it off.
    void goOnline() {
        // Builds the chain from the inside out: service, transport, client, session. The folder is
        // temporary and the password cost minimal, which keeps a run short and self-contained. The
        // function returns void because ASSERT_TRUE needs that to leave it early.
        backend::BackendSettings settings;
        settings.databaseFile = folder.path() / "backend.sqlite";
        settings.tablesFolder = backend::testing::fixtureTables();
        settings.passwordCost = backend::PasswordCost::Minimal;
        std::string error;
        service = backend::BackendService::open(settings, error);
        ASSERT_TRUE(service) << error;
        auto transport = std::make_unique<backend::testing::CuttableTransport>(
            std::make_unique<backend::EmbeddedTransport>(service, executor));
        // Must be taken before the transport is moved into the client. The shared mode is the one
        // handle left for cutting and restoring the connection afterwards.
        mode = transport->mode;
        auto client = std::make_unique<backend::BackendClient>(std::move(transport), queueStore, clock);
        auto session = std::make_shared<GameSparksManager>(std::move(client));
        screen.root().addComponent(session);
        screen.root().addComponent(std::make_shared<LoginManager>());
        // Needs the session, so it comes after it.
        screen.root().addComponent(std::make_shared<CriticalDataManager>(session));
        screen.run->frames(2);
    }
    // Lets time pass while backend answers come in. Each round hands over what the executor holds
    // and then runs a tenth of a second of frames, so pump(2) is about twenty rounds. Running
    // frames alone would leave the answers undelivered.
    void pump(double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            executor.deliver();
            screen.run->runFor(0.1);
        }
    }

    // Turns a plan into the result state that a finished battle leaves behind. The round is the
    // first of "paris_boss" in Paris whatever the type, which is why tests look for "unlock paris"
    // and for that competition among the cleared ones.
    std::shared_ptr<BattleResultState> battle(const Battle& plan) {
        CompetitionRound::Fields fields;
        fields.competitionID = "paris_boss";
        fields.locationID = "paris";
        fields.competitionType = plan.type;
        fields.roundNumber = 1;
        std::shared_ptr<CompetitionRound> round = std::make_shared<CompetitionRound>(std::move(fields));
        if (plan.arena) {
            // Replaces the plain round with an arena one copied from it, before it is added to the
            // competition, so the competition and the result share the same object.
            round = std::make_shared<PvpCompetition>(*round);
        }
        if (!plan.orphanRound) {
            // Held in the fixture so that the competition outlives this call. The next battle()
            // that builds one replaces it.
            competition = std::make_shared<Competition>("paris_boss");
            competition->addRound(round, 1);
        }
        // A single ingredient becomes a list of one. Without one the list is absent, which is not
        // the same as an empty list.
        auto rewards = std::make_shared<CompetitionRewards>(
            plan.cash, plan.fame, plan.gems,
            plan.ingredient ? std::optional<std::vector<std::string>>({*plan.ingredient}) : std::nullopt,
            plan.otherRewards, random);
        rewards->setCashMultiplier(plan.cashMultiplier);
        rewards->setFameMultiplier(plan.fameMultiplier);
        auto state = std::make_shared<BattleResultState>();
        state->hasPlayerWon = plan.won;
        state->competitionLastBattledWith = round;
        state->rewardsWon = rewards;
        return state;
    }

    // Starts a fresh sequence on the map and returns it, so a test can ask it for its outcome. It
    // may be called several times in one test; the player, calendar and search keep their state
    // between runs.
    std::shared_ptr<WorldMapTriggersSequence> start(std::shared_ptr<BattleResultState> battleResult,
                                                    std::shared_ptr<DuzozoResultState> show = nullptr,
                                                    bool hasWonVedozFight = false) {
        host->setHasFinishedTriggerSequence(false);
        // Cleared after the gate is shut, so the log begins with the sequence's own first request
        // and "gate shut" from this setup does not appear.
        host->asked.clear();
        auto sequence = std::make_shared<WorldMapTriggersSequence>(host, std::move(battleResult), std::move(show),
                                                                   hasWonVedozFight, true);
        auto holder = engine::Entity::create("triggers");
        screen.root().addChild(holder);
        holder->addComponent(sequence);
        // Counts completed sequences over the whole test and is not reset here, so a test with
        // several starts expects 2, 4 or 5.
        sequence->startSequence([this] { ++ended; });
        return sequence;
    }

    // Layout of the scene on top, or null when there is no scene or it has no layout.
    std::shared_ptr<engine::SceneLayout> dialog() {
        auto top = screen.manager->getTopScene();
        return top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    }
    std::string dialogText(const char* name) {
        auto layout = dialog();
        auto label = layout ? layout->find<engine::TextSprite>(name) : nullptr;
        return label ? label->text() : "<none>";
    }
    // Taps the spot on the screen where the button's anchor is drawn, so the press goes through
    // the normal input path. A dialog with that button must be on top, as nothing here checks for
    // it.
    void press(const char* button) {
        auto& face = *dialog()->findEntity(button)->sprite();
        const auto at = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        screen.tap(at.x, at.y);
    }
    int cash() { return host->player->getCashResource().getCurrentAmount(); }
    int gems() { return host->player->getGemResource().getCurrentAmount(); }
    int fame() { return host->player->getFameManager().getFameCount().getCurrentAmount(); }
    // The player has no slot for an ingredient not owned, and that counts as zero.
    int flour() {
        auto slot = host->player->getInventory().getIngredientSlotByID("flour");
        return slot ? slot->getQuantity() : 0;
    }
    int fameLevel() { return host->player->getFameManager().getFameLevelAmount(); }

    testing::ScreenRun screen;
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    std::shared_ptr<SaveManager> saves;
    std::shared_ptr<test::FixtureTables> tables = std::make_shared<test::FixtureTables>();
    std::shared_ptr<NotificationPanel> panel = std::make_shared<NotificationPanel>();
    std::shared_ptr<MapHost> host = std::make_shared<MapHost>();
    std::shared_ptr<Competition> competition;
    // The fixed seed makes whatever the rewards draw the same in each run.
    engine::Random random{7};
    int ended = 0;

    backend::testing::TemporaryFolder folder;
    std::shared_ptr<backend::BackendService> service;
    backend::testing::NextFrameExecutor executor;
    backend::testing::MemoryQueueStore queueStore;
    backend::testing::ManualClock clock;
    std::shared_ptr<backend::testing::CuttableTransport::Mode> mode;
};

TEST(WorldMapTriggersRewards, CashAndFameAreCappedBeforeTheMultiplierAndLossesPassUnchanged) {
    struct Case {
        int reward;
        int multiplier;
        int cash;
        int fame;
    };
    // Cash is capped at 2500 and fame at 100, and then doubled: 3000 at 2 becomes 2500, then 5000,
    // while its fame becomes 100, then 200. A loss meets no cap but is still doubled, so -10 gives
    // -20. A multiplier of 3 leaves 80 as it is.
    for (const Case& c : {Case{3000, 2, 5000, 200}, Case{150, 1, 150, 100}, Case{2500, 2, 5000, 200},
                          Case{-10, 2, -20, -20}, Case{80, 3, 80, 80}}) {
        EXPECT_EQ(WorldMapTriggersSequence::cashToPay(c.reward, c.multiplier), c.cash) << c.reward;
        EXPECT_EQ(WorldMapTriggersSequence::fameToPay(c.reward, c.multiplier), c.fame) << c.reward;
    }
}

// With neither a battle nor a show the sequence has nothing to pay. It asks for a check of all
// locations, brings back the map's controls and opens the gate, in that order.
TEST_F(WorldMapTriggersSequenceTest, AfterTheTitleOnlyTheLocationsAreCheckedAndTheMapOpens) {
    const int cashBefore = cash();
    start(nullptr);
    screen.run->runFor(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(host->asked, (Names{"validate", "hud", "gate open"}));
    EXPECT_TRUE(host->gateOpen);
    EXPECT_EQ(cash(), cashBefore);
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 1) << "no half day without a battle";
}

// The cash of 3000 is cut to 2500 and doubled to 5000. The fame of 150 is cut to 100 and stays
// there, since its multiplier is 1.
TEST_F(WorldMapTriggersSequenceTest, AWonBossFightPaysCappedRewardsUnlocksItsCitiesAndTakesHalfADay) {
    const int cashBefore = cash();
    const int flourBefore = flour();
    start(
        battle({.type = CompetitionType::BOSS, .cash = 3000, .fame = 150, .cashMultiplier = 2, .ingredient = "flour"}));
    // A short first run catches the sequence in the middle of its work; the longer run below takes
    // it to its end.
    screen.run->runFor(0.05);
    EXPECT_FALSE(host->gateOpen) << "the map stays shut while the rewards are paid";
    screen.run->runFor(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(cash(), cashBefore + 5000);
    EXPECT_EQ(fame(), 100);
    EXPECT_EQ(flour(), flourBefore + 1);
    EXPECT_TRUE(host->player->isAClearedCompetition("paris_boss"));
    // The request to unlock what follows Paris stands in the place where other results ask for a
    // check of all locations.
    EXPECT_EQ(host->asked, (Names{"unlock paris", "hud", "gate open"}));
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 1.5);
}

// The arena's own +3 is shown as a toast but not added again: the player ends with 5 fame, the
// amount in the rewards, and not with 8.
TEST_F(WorldMapTriggersSequenceTest, AnArenaBattleShowsItsOwnFameChangeFirstAndPaysOnlyTheRewardsFame) {
    start(battle({.type = CompetitionType::PVP, .cash = 40, .fame = 5, .arena = true}));
    // The toasts are read early, while they are still on the panel.
    screen.run->runFor(0.05);
    Names toasts;
    for (const auto& box : panel->boxes()) {
        // An entry of the panel can be empty, so it is checked before its icon and text are read.
        toasts.push_back(box ? box->iconPath().getItemName() + " " + box->text() : "<gone>");
    }
    EXPECT_EQ(toasts, (Names{"pvp_fame +3", "reward_cash_01 +40", "reward_fame +5"}));
    screen.run->runFor(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fame(), 5);
}

// The reward is listed twice on purpose. The meter still goes from 3 to 2, not to 1, and the
// pop-up is requested once.
TEST_F(WorldMapTriggersSequenceTest, ABattleThatPushesTheVillainBackLowersHisMeterByOneTickOnly) {
    host->meter->setCurrentTickAmount(3);
    const Names reduce{"zazevuvediv_reduce", "zazevuvediv_reduce"};
    start(battle({.otherRewards = reduce}));
    screen.run->runFor(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(host->meter->getCurrentTickCount(), 2);
    EXPECT_EQ(std::count(host->asked.begin(), host->asked.end(), "villain set back"), 1);

    // The second battle runs on the same map, so the meter must still read 2 afterwards.
    start(battle({.cash = 10}));
    screen.run->runFor(3);
    EXPECT_EQ(host->meter->getCurrentTickCount(), 2) << "a battle without the reward leaves the meter";
}

// The player has 5 fame and loses 10, and the count stops at 0 instead of going to -5.
TEST_F(WorldMapTriggersSequenceTest, ALostBattleTakesItsFameLossClearsNothingAndStillTakesHalfADay) {
    host->player->getFameManager().getFameCount().setAmount(5);
    auto sequence = start(battle({.type = CompetitionType::BOSS, .won = false, .cash = 40, .fame = -10}));
    screen.run->runFor(3);
    EXPECT_EQ(fame(), 0);
    EXPECT_FALSE(host->player->isAClearedCompetition("paris_boss"));
    EXPECT_FALSE(sequence->hasWonBossFight());
    // A lost boss fight unlocks nothing, so the general check of the locations runs in its place.
    EXPECT_EQ(host->asked, (Names{"validate", "hud", "gate open"}));
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 1.5);
}

// The round belongs to no competition, so the sequence can't tell what was fought. It shows a
// numbered notice and gives up before paying the 500 cash, but opens the gate first so that the
// player is not locked out.
TEST_F(WorldMapTriggersSequenceTest, AMissingPieceStopsWithItsCodeAndLeavesTheMapUsable) {
    const int cashBefore = cash();
    start(battle({.cash = 500, .orphanRound = true}));
    screen.run->runFor(2);
    EXPECT_EQ(dialogText("header_label"), "ERROR CODE: 102");
    EXPECT_EQ(dialogText("body_label"), WorldMapTriggersSequence::errorNoticeText());
    EXPECT_TRUE(host->gateOpen);
    EXPECT_EQ(cash(), cashBefore) << "nothing of the battle is applied";
    // Closing the notice does not resume the sequence: the completion callback stays uncalled and
    // the calendar stays on day 1.
    press("left_button");
    screen.run->runFor(2);
    EXPECT_EQ(ended, 0) << "no further step runs";
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 1);
}

// Starts at level 2 with 550 fame. The 60 won make 610, which is enough for level 3, so the notice
// must name the new level and its colour.
TEST_F(WorldMapTriggersSequenceTest, AFameLevelReachedIsAnnouncedWithItsColour) {
    host->player->getFameManager().setFameCountLevel(2);
    host->player->getFameManager().getFameCount().setAmount(550);
    start(battle({.cash = 10, .fame = 60}));
    screen.run->runFor(2);
    EXPECT_EQ(fameLevel(), 3);
    EXPECT_EQ(dialogText("header_label"), "FAME LEVEL UP!");
    EXPECT_NE(dialogText("body_label").find("Fame Level 3! "), std::string::npos);
    EXPECT_NE(dialogText("body_label").find("now Silver level!"), std::string::npos);
    EXPECT_EQ(ended, 0) << "the sequence waits for the notice";
    // Closing the notice lets the remaining steps run, and the sequence then reaches its end.
    press("left_button");
    screen.run->runFor(2);
    EXPECT_EQ(ended, 1);
}

// The level goes from 4 straight to 6, while the fame count is the plain sum of 1300 and 40. The
// jump therefore comes from the award, and the notice must name level 6 without stopping at 5.
TEST_F(WorldMapTriggersSequenceTest, TheTopAwardRaisesTheSchoolToTheTopLevelAndKeepsItsAwards) {
    host->player->getFameManager().setFameCountLevel(4);
    host->player->getFameManager().getFameCount().setAmount(1300);
    const int cashBefore = cash();
    auto show = std::make_shared<DuzozoResultState>();
    show->duzozoRewardCash = 700;
    show->duzozoRewardFame = 40;
    show->awardsWon = {Award::createFromJSON("the_duzozo", engine::Json::object())};
    // A show result is passed in place of a battle, so the rewards come from the show's own cash
    // and fame fields.
    auto sequence = start(nullptr, show);
    screen.run->runFor(2);
    EXPECT_EQ(cash(), cashBefore + 700);
    EXPECT_EQ(fame(), 1340);
    EXPECT_EQ(fameLevel(), 6);
    EXPECT_TRUE(sequence->hasWonAward());
    ASSERT_EQ(host->player->getSchool()->getAwardsManager().getAwardsArray().size(), 1U);
    EXPECT_NE(dialogText("body_label").find("Fame Level 6! "), std::string::npos);
    EXPECT_NE(dialogText("body_label").find("Masters"), std::string::npos);
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 1) << "a show takes no half day";
}

// The connection fails from the start. The first notice offers the gems, the left button tries to
// fetch them, and the right button on the failure notice gives them up. The sequence must then
// still finish and open the map with the gem count unchanged.
TEST_F(WorldMapTriggersSequenceTest, GemsOfflineAreOfferedAgainAndCancellingForfeitsThemWithoutSuccess) {
    goOnline();
    *mode = backend::testing::CuttableTransport::Mode::Failing;
    const int gemsBefore = gems();
    start(battle({.cash = 10, .gems = 5}));
    pump(2);
    EXPECT_EQ(dialogText("header_label"), "IMPORTANT!");
    EXPECT_EQ(host->asked.front(), "gem arrow");
    press("left_button");
    // The connection is given up after its time-out.
    pump(LoginManager::kConnectTimeoutSeconds + 1);
    EXPECT_EQ(dialogText("header_label"), "COULD NOT CONNECT!");
    press("right_button");
    pump(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(gems(), gemsBefore);
    EXPECT_TRUE(host->gateOpen);
}

// The first attempt times out and the second, after the connection is restored, succeeds. The gems
// must be added once: 5 on the success notice and still 5 when the backend's own count has had
// time to arrive.
TEST_F(WorldMapTriggersSequenceTest, GemsAreCountedOnlyOnceTheBackendGrantedThem) {
    goOnline();
    *mode = backend::testing::CuttableTransport::Mode::Failing;
    start(battle({.cash = 10, .gems = 5}));
    pump(2);
    press("left_button");
    pump(LoginManager::kConnectTimeoutSeconds + 1);
    ASSERT_EQ(dialogText("header_label"), "COULD NOT CONNECT!");
    *mode = backend::testing::CuttableTransport::Mode::Through;
    // On the failure notice the left button tries the same grant again.
    press("left_button");
    pump(4);
    ASSERT_EQ(dialogText("header_label"), "SUCCESS!");
    EXPECT_EQ(dialogText("body_label"), "You have successfully received 5 gems!");
    EXPECT_EQ(gems(), 5);
    press("left_button");
    pump(4);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(gems(), 5) << "the backend's count agrees";
}

// The connection works here, but a refused grant leads to the same notice as a lost one. The count
// must stay at 0 both while that notice is up and after cancelling.
TEST_F(WorldMapTriggersSequenceTest, AGrantTheBackendRefusesIsNoSuccessAndCountsNoGems) {
    goOnline();
    // More than one grant may carry, so the backend refuses it.
    start(battle({.cash = 10, .gems = 150}));
    pump(2);
    press("left_button");
    pump(4);
    EXPECT_EQ(dialogText("header_label"), "COULD NOT CONNECT!");
    EXPECT_EQ(gems(), 0);
    press("right_button");
    pump(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(gems(), 0);
}

// One test runs five battles on the same search manager. The first three must leave it idle, the
// fourth starts it, and the fifth finds it already running. The signal is counted as well as the
// flag, because a restart would not show in a flag that is already set.
TEST_F(WorldMapTriggersSequenceTest, OnlyAWonHideOutBattleStartsTheSearchAndARunningOneIsNotStartedAgain) {
    MemoryTableFiles files;
    files.put("vedoz_locations.json", R"({"version": "1_0_0", "data": {"tibet": {"location_description": "meditating",
        "location_short_description": "Potala Palace", "mapX": 545, "mapY": 213,
        "vedozfight_id": "vedozfight_tibet"}}})");
    auto hideOuts = std::make_shared<VedozLocationRecords>(files, engine::Json());
    host->search = std::make_shared<VedozSearchManager>(std::weak_ptr<VedozSearchHost>(), hideOuts, *host->calendar);
    int searchesStarted = 0;
    host->search->signalOnCountdownStarted.connect(*host->search, [&searchesStarted] { ++searchesStarted; });
    auto holder = engine::Entity::create("search");
    screen.root().addChild(holder);
    holder->addComponent(host->search);

    struct Case {
        const char* what;
        Battle battle;
    };
    // Each entry fails a different part of the condition: the right type but lost, then two won
    // battles of other types.
    for (const Case& passed : {Case{"a lost hide-out battle", {.type = CompetitionType::VEDOZLOC, .won = false}},
                               Case{"a won ordinary battle", {.type = CompetitionType::DEFAULT}},
                               Case{"a won mission", {.type = CompetitionType::MISSION}}}) {
        start(battle(passed.battle));
        screen.run->runFor(3);
        EXPECT_FALSE(host->search->getHasVedozSearchStarted()) << passed.what;
    }
    EXPECT_EQ(searchesStarted, 0);

    start(battle({.type = CompetitionType::VEDOZLOC}));
    screen.run->runFor(3);
    EXPECT_EQ(ended, 4);
    EXPECT_TRUE(host->search->getHasVedozSearchStarted());
    EXPECT_EQ(searchesStarted, 1);
    // Noted right after the start, as the mark that the second win is measured against.
    const int daysLeft = host->search->getCurrentCountdownCount();
    EXPECT_GT(daysLeft, 0);

    // A second hide-out won while he is hunted keeps the countdown running from where it was.
    start(battle({.type = CompetitionType::VEDOZLOC}));
    screen.run->runFor(3);
    EXPECT_EQ(ended, 5);
    EXPECT_EQ(searchesStarted, 1);
    // Compared with "at most" because days may pass during the second battle; what must not happen
    // is a rise back to a full countdown.
    EXPECT_LE(host->search->getCurrentCountdownCount(), daysLeft);
}

// The search gets no hide-out records, as this test starts no countdown. The signal for its end is
// still expected once for each victory.
TEST_F(WorldMapTriggersSequenceTest, BeatingTheVillainRecordsItEndsTheSearchAndWaitsForTheEnding) {
    host->search = std::make_shared<VedozSearchManager>(std::weak_ptr<VedozSearchHost>(), nullptr, *host->calendar);
    int searchesEnded = 0;
    host->search->signalOnCountdownEnded.connect(*host->search, [&searchesEnded] { ++searchesEnded; });
    auto holder = engine::Entity::create("search");
    screen.root().addChild(holder);
    holder->addComponent(host->search);

    // The last argument reports the final fight as won; the battle's type alone is not what the
    // test relies on.
    start(battle({.type = CompetitionType::VEDOZFIGHT, .fame = 150}), nullptr, true);
    screen.run->runFor(3);
    EXPECT_TRUE(host->player->getHasDefeatedVedoz());
    EXPECT_EQ(searchesEnded, 1);
    EXPECT_EQ(std::count(host->asked.begin(), host->asked.end(), "ending"), 1);
    EXPECT_EQ(ended, 0) << "the sequence waits while the ending plays";
    EXPECT_FALSE(host->gateOpen);

    // Moves the waiting ending to its second step, which ends it. The outer sequence then goes on,
    // opens the gate and calls back.
    host->wonEnding->playNextSequence();
    screen.run->runFor(1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(host->gateOpen);
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 1) << "the final fight takes no half day";

    // Without an ending to play, the defeat still stands and the map comes back.
    host->hasWonEnding = false;
    start(battle({.type = CompetitionType::VEDOZFIGHT}), nullptr, true);
    screen.run->runFor(3);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(searchesEnded, 2);
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 1);
}

} // namespace
} // namespace brazemire
