/*
 * Pushes a merchant offer, a world event and the newspaper onto a simulated screen and checks what
 * reaches the player's resources, the save and the callbacks. The fixture sets up the shipped
 * layouts, a save manager over an in-memory store and one player; a test pushes a pop-up, answers
 * it by a direct call or the back key, and steps the run's clock past each delay. The steps depend
 * on that clock: answers appear about a second after opening, and the reply takes taps only some
 * time after the answer. Cases within a test share the player and the store, so amounts and saves
 * are set afresh where a case depends on them.
 */
#include "brazemire/data/records/NPCData.h"
#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/data/records/WorldEventData.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/news_module_scene/NewsModuleScene.h"
#include "brazemire/scenes/npc_interaction_scene/NPCInteractionScene.h"
#include "brazemire/scenes/world_event_scene/WorldEventScene.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/EditorClassRegistry.h"
#include "engine/Json.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/SettleQueue.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/KeyValueStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire::test {
namespace {

// A path that can't be opened gives an empty string, not an error, because both iterators are then
// already at the end. A wrong path therefore shows up later, as a layout without content.
std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The shipped layouts of the encounters and the paper over grey stand-ins of their pictures.
void fillPacks(testing::TestPacks& packs) {
    // The second argument is the name inside the pack and the third the path on disk, which has
    // one more directory for each scene.
    packs.addFile("events", "EventsScene.scene", shipped("events_scene/EventsScene.scene"));
    packs.addFile(NewsModuleScene::kPack, "NewsModuleScene.scene", shipped("news_module_scene/NewsModuleScene.scene"));
    packs.catalogue().setRequiredPacks("EventsScene", {"events"});
    packs.catalogue().setRequiredPacks("NewsModuleScene", {NewsModuleScene::kPack});
    // Names are listed without their ending: "ui/judging_plate_bg" is added to the boot pack as
    // "ui/judging_plate_bg.png", 420 by 300.
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"transparent", 4, 4},
                                                        {"ui/judging_plate_bg", 420, 300},
                                                        {"ui/chat/chatbox_bg", 820, 210},
                                                        {"images/ui/news_background", 900, 600},
                                                        {"images/ui/news_masthead", 840, 136},
                                                        {"images/ui/news_masthead_announce", 840, 136},
                                                        {"ui/buttons/button_bg_orange", 240, 86}}) {
        packs.addPicture("boot", name + ".png", width, height);
    }
}

// Builds an offer with a priced first answer and a free second one that gives 5 fame. With an
// empty firstType the keys of the first result are left out of the row altogether, so the record
// has no first resource; the quantity is then ignored.
std::shared_ptr<NPCData> merchant(int cost, const std::string& firstType, int firstQuantity) {
    engine::Json row = engine::Json::parse(R"({"npc_type": "merchant", "move_type": "camp",
        "npc_character": "savannah", "npc_background": "tavern_bg_03", "icon_type": "ingredient",
        "icon_ref": "cream", "dialogue": "Four pots for sixty.", "cost": 0, "choice1_response": "I'll take them",
        "choice2_response": "No thank you", "fail_cost_result_dialogue": "Not enough cash, I'm afraid.",
        "result1_dialogue": "Don't let it curdle.", "result2_resourcetype": "fame", "result2_quantity": 5,
        "result2_dialogue": "Suit yourself."})")
                           .value();
    // Replaces the 0 in the text above, so the price comes from the argument in every case.
    row.set("cost", cost);
    if (!firstType.empty()) {
        row.set("result1_resourcetype", firstType);
        row.set("result1_quantity", firstQuantity);
    }
    return NPCData::createFromJSON("npc_test", row);
}

// Builds an event whose first choice has two outcomes. Outcome A has the given chance, resource
// and quantity, while outcome B takes 50 cash. The second choice leads to a single outcome that
// names no resource, so choosing it by mistake would leave the cash as it was.
std::shared_ptr<WorldEventData> event(double chanceOfA, const std::string& typeOfA, int quantityOfA) {
    engine::Json row = engine::Json::parse(R"({"trigger_location": "paris", "trigger_chef": "any",
        "popup_scenario": "A pigeon of standing.", "npc_character": "pigeon", "npc_background": "tavern_bg_01",
        "choice1_response": "Share", "choice2_response": "Shoo", "result1a_result": "It pays.",
        "result1b_result": "It eats.", "result1b_resourcetype": "cash", "result1b_quantity": -50,
        "result2a_result": "It leaves.", "result2a_chance": 1})")
                           .value();
    row.set("result1a_chance", chanceOfA);
    row.set("result1a_resourcetype", typeOfA);
    row.set("result1a_quantity", quantityOfA);
    return WorldEventData::createFromJSON("event_test", row);
}

// The order of the fields matters: the store, the settle queue and the queue's owner are declared
// before the screen, so they exist when the constructor hands them to the save manager and are
// destroyed only after the screen that carries it.
class EventPopUpsTest : public ::testing::Test {
protected:
    EventPopUpsTest() : screen({1025, 771}, fillPacks) {
        auto& classes = screen.root().getComponent<engine::LayoutBuilder>()->classes();
        // The editor's control classes are registered on the run's own layout builder before any
        // pop-up is pushed, so that they are known when its layout is built.
        pallimo::creator::registerEditorControls(classes);
        screen.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        screen.root().addComponent(
            std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()}));
        screen.showScreen();
    }

    // Gives the scene component found under the topmost scene, or null when the stack is empty.
    // The tests compare its address with their pop-up's to see whether that pop-up is still on
    // top.
    std::shared_ptr<gantrel::SceneComponent> top() {
        auto entity = screen.manager->getTopScene();
        return entity ? entity->getComponentFromChildren<gantrel::SceneComponent>() : nullptr;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // and its later checks fail as well.
    void open(const std::shared_ptr<gantrel::SceneComponent>& popUp) {
        ASSERT_TRUE(screen.manager->pushSceneWithSceneName(popUp, EventsScene::kLayoutName));
        // The answers come a second into the opening.
        screen.run->runFor(1.5);
    }
    /// Taps through the reply, which comes a second after the answer and hears taps a little later, and lets
    /// the pop-up close.
    void readReply() {
        // The wait covers the second before the reply and the short time in which it doesn't yet
        // hear taps. A tap sent sooner would be lost and the pop-up would stay open.
        screen.run->runFor(2.5);
        screen.tap(512, 690);
        screen.run->runFor(1.5);
    }
    // Gives nothing both when no save was written and when its text doesn't parse, so a garbled
    // save counts as a missing one in the checks.
    std::optional<engine::Json> savedPlayer() {
        const auto text = store->get(SaveManager::kPlayerSaveData);
        if (!text) {
            return std::nullopt;
        }
        auto parsed = engine::Json::parse(*text);
        return parsed.ok() ? std::optional<engine::Json>(parsed.value()) : std::nullopt;
    }

    // Kept in memory, so a run neither finds saves from an earlier one nor leaves any behind.
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    testing::ScreenRun screen;
    std::shared_ptr<Player> player = std::make_shared<Player>();
};

TEST_F(EventPopUpsTest, APaidOfferIsTakenOnlyWhenTheCashCoversItAndIsSavedWithItsPrice) {
    struct Case {
        int cash;
        int cost;
        bool taken;
        int cashAfter;
    };
    // The cases sit on both sides of the limit: 100 cash just covers a price of 100 and leaves 0,
    // while 99 doesn't and stays 99. A price of 0 with no cash at all still counts as taken, and
    // so must be saved too.
    for (const Case& c : {Case{100, 100, true, 0}, Case{99, 100, false, 99}, Case{0, 0, true, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.cash << " cash for a price of " << c.cost);
        // Without this the case with 99 cash would find the save left by the case before it and
        // fail its check that a refused offer writes none.
        store->remove(SaveManager::kPlayerSaveData);
        player->getCashResource().setAmount(c.cash);
        // An offer whose outcome gives nothing: the price alone must still reach the save.
        auto offer = std::make_shared<NPCInteractionScene>(merchant(c.cost, "", 0), player, nullptr, nullptr);
        // Starts empty so that a signal that never came differs from one that carried false: a
        // refused offer must still report.
        std::optional<bool> consumed;
        offer->signalOnFinishedInteracting.connect(*screen.manager, [&consumed](bool used) { consumed = used; });
        open(offer);
        offer->chooseFirstAnswer();
        readReply();
        ASSERT_NE(top().get(), offer.get());
        EXPECT_EQ(player->getCashResource().getCurrentAmount(), c.cashAfter);
        EXPECT_EQ(consumed, std::optional<bool>(c.taken));
        const auto saved = savedPlayer();
        EXPECT_EQ(saved.has_value(), c.taken);
        if (saved) {
            // The fallback of -1 matches no expected amount. A fallback of 0 would hide a missing
            // field in the two cases that end with 0 cash.
            EXPECT_EQ((*saved)["cashResourceAmount"].integer(-1), c.cashAfter);
        }
    }
}

TEST_F(EventPopUpsTest, BackAfterAnAnswerAppliesNothingMoreAndBackAloneDeclines) {
    player->getCashResource().setAmount(100);
    // The first result names cash with a quantity of 0, so the price is the only thing that moves
    // the cash: 100 - 60 = 40.
    auto offer = std::make_shared<NPCInteractionScene>(merchant(60, "cash", 0), player, nullptr, nullptr);
    std::vector<bool> reports;
    offer->signalOnFinishedInteracting.connect(*screen.manager, [&reports](bool used) { reports.push_back(used); });
    open(offer);
    offer->chooseFirstAnswer();
    // The free answer's fame must not follow the paid one.
    screen.back();
    offer->chooseSecondAnswer();
    readReply();
    EXPECT_EQ(player->getCashResource().getCurrentAmount(), 40);
    EXPECT_EQ(player->getFameManager().getFameCount().getCurrentAmount(), 0);
    // A list rather than a flag, so that a second report would show even if it carried the same
    // value.
    EXPECT_EQ(reports, std::vector<bool>{true});

    auto again = std::make_shared<NPCInteractionScene>(merchant(60, "cash", 0), player, nullptr, nullptr);
    reports.clear();
    again->signalOnFinishedInteracting.connect(*screen.manager, [&reports](bool used) { reports.push_back(used); });
    // Pushed directly because open() would wait 1.5 seconds, past the moment when the answers
    // appear. After half a second they aren't there yet, and back must not count as an answer.
    ASSERT_TRUE(screen.manager->pushSceneWithSceneName(again, EventsScene::kLayoutName));
    screen.run->runFor(0.5);
    screen.back();
    EXPECT_FALSE(again->hasAnswered()) << "back before the answers are on screen";
    // This makes 1.5 seconds since the opening, so the answers are up. The first back then takes
    // the free answer and the second must be ignored; if both counted, the fame would be 10 rather
    // than 5.
    screen.run->runFor(1);
    screen.back();
    screen.back();
    readReply();
    EXPECT_EQ(player->getCashResource().getCurrentAmount(), 40);
    EXPECT_EQ(player->getFameManager().getFameCount().getCurrentAmount(), 5) << "the free answer, once";
    // Declining reports false, meaning that the offer wasn't used up.
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(EventPopUpsTest, AWorldEventRollsItsOutcomeAndReportsTheMeterOnlyAfterClosing) {
    struct Case {
        double chanceOfA;
        const char* typeOfA;
        int quantityOfA;
        int cashAfter;
        // Empty where the meter signal must not come at all.
        std::optional<int> meter;
    };
    // Each case starts with 20 cash. Chance 1 gives outcome A, 20 + 60 = 80; chance 0 gives
    // outcome B, where 20 - 50 stops at 0 instead of going negative. A chance above 1 is as good
    // as certain, and a quantity for the meter goes out through the signal, negative ones
    // included, leaving the cash at 20.
    for (const Case& c : {Case{1, "cash", 60, 80, std::nullopt}, Case{0, "cash", 60, 0, std::nullopt},
                          Case{1.5, "zazevuvediv", 3, 20, 3}, Case{1, "zazevuvediv", -1, 20, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.typeOfA << " " << c.quantityOfA << " at chance " << c.chanceOfA);
        // The player is shared by the cases and the first one leaves 80 cash, so the amount is set
        // again.
        player->getCashResource().setAmount(20);
        auto popUp =
            std::make_shared<WorldEventScene>(event(c.chanceOfA, c.typeOfA, c.quantityOfA), player, nullptr, nullptr);
        std::optional<int> meter;
        bool closed = false;
        popUp->signalOnSceneClosed.connect(*screen.manager, [&closed] { closed = true; });
        popUp->signalOnZazevuvedivReceived.connect(*screen.manager, [&meter, &closed](int quantity) {
            EXPECT_TRUE(closed) << "the meter moves after the pop-up has gone";
            meter = quantity;
        });
        open(popUp);
        // Back neither closes the event nor chooses for the player.
        screen.back();
        // Gives a pop-up that had wrongly started to close the time to go, so that finding it
        // still on top means something.
        screen.run->runFor(1);
        ASSERT_EQ(top().get(), popUp.get());
        popUp->chooseFirstAnswer();
        // The second call must have no effect. Had it replaced the first, the cash would stay at
        // 20 in the first two cases instead of becoming 80 and 0.
        popUp->chooseSecondAnswer();
        readReply();
        EXPECT_NE(top().get(), popUp.get());
        EXPECT_EQ(player->getCashResource().getCurrentAmount(), c.cashAfter);
        EXPECT_EQ(meter, c.meter);
    }
}

TEST_F(EventPopUpsTest, ThePaperPrintsTheWholeDayAndClimbingIssuesAndCallsBackOnce) {
    // The paper test is the one that needs a news manager, so it's added here and not in the
    // fixture.
    screen.root().addComponent(std::make_shared<NewsManager>());
    auto article = NewsArticle::createFromJSON("default_1", engine::Json::parse(R"({"trigger_type": "default",
        "article_headline": "Grey Airship Spotted", "article_subheadline": "Crumbs",
        "article_text": "Farmers report a grey airship.", "article_image": "vedoz_rise"})")
                                                                .value());
    auto corner =
        NewsCorner::createFromJSON("c1", engine::Json::parse(R"({"corner_id": "c1", "trigger_news_id": "default",
        "corner_headline": "Nigel's Notebook", "corner_portrait": "nigel", "corner_text": "Grey loaf."})")
                                             .value());
    // The same article is printed three times in a row to see the issue number climb. The checks
    // below give each paper a band of 20: 0 to 20, then 20 to 40, then 40 to 60, with the ends
    // shared by neighbours.
    for (int page = 0; page < 3; ++page) {
        int done = 0;
        auto paper =
            std::make_shared<NewsModuleScene>(article, corner, CalendarDate(1, 91.5), false, [&done] { ++done; });
        ASSERT_TRUE(screen.manager->pushScene(paper));
        // Its packs load first; its own clock starts when it arrives.
        for (int frame = 0; frame < 120 && top().get() != paper.get(); ++frame) {
            screen.run->frame();
        }
        ASSERT_EQ(top().get(), paper.get());
        auto shown = paper->entity()->getComponentFromParents<engine::SceneLayout>();
        // The paper was given day 91.5: the fraction is cut off, not rounded up to 92.
        EXPECT_EQ(shown->find<engine::TextSprite>("date_label")->text(), "Year 1 Day 91");
        // The anchor is expected at the text's right edge, so a longer number makes the line grow
        // to the left.
        const auto& issueLabel = *shown->find<engine::TextSprite>("issue_label");
        const std::string issue = issueLabel.text();
        EXPECT_NEAR(issueLabel.anchorX.get(), issueLabel.naturalWidth(), 0.01)
            << "a longer issue line still ends at the margin: " << issue;
        // Searching backwards from position 0 can match only at the very start. This has to stop
        // the test on failure, since the next line cuts off a prefix of this length and reads a
        // number from the rest.
        ASSERT_EQ(issue.rfind("Vol 1 - Issue ", 0), 0U) << issue;
        const int number = std::stoi(issue.substr(std::string("Vol 1 - Issue ").size()));
        EXPECT_GE(number, 20 * page);
        EXPECT_LE(number, 20 * page + 20);
        // Back has no effect until Continue has shown itself, and then acts once.
        screen.back();
        // Short enough that Continue isn't shown yet, but long enough for a paper closed by
        // mistake to be noticed. The next half second brings Continue up, and of the two presses
        // that follow only one may count, so the callback runs once.
        screen.run->runFor(0.2);
        EXPECT_EQ(top().get(), paper.get());
        screen.run->runFor(0.5);
        screen.back();
        screen.back();
        screen.run->runFor(0.5);
        EXPECT_NE(top().get(), paper.get());
        EXPECT_EQ(done, 1);
        // Its pictures are large and the paper shows once a day: they go with it.
        EXPECT_FALSE(screen.run->assets().isPackLoaded(NewsModuleScene::kPack));
    }
}

} // namespace
} // namespace brazemire::test
