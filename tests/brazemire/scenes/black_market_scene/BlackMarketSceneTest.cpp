/*
 * Plays through one trader's black market list: the day's offers, purchases with cash, purchases
 * with gems against an embedded backend, and scrolling. The fixture sets up a screen with
 * configuration, tables, saves and a player; open pushes a list over generated offers, and the
 * small helpers read and press whatever scene is on top. Gem tests call goOnline first and then
 * pass the time with pump, which moves the backend's clock and answers along with the frames.
 * Purchases are judged by the balances, the player's inventory and the stored save.
 */
#include "brazemire/scenes/black_market_scene/BlackMarketScene.h"

#include "backend/ClientDoubles.h"
#include "backend/ServiceFixture.h"
#include "backend/client/BackendClient.h"
#include "backend/client/EmbeddedTransport.h"
#include "backend/service/BackendService.h"
#include "brazemire/backend/CriticalDataManager.h"
#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/records/BlackMarketRecords.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/enums/CurrencyType.h"
#include "brazemire/enums/GSAuthenticationType.h"
#include "brazemire/managers/LoginManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/black_market_scene/BlackMarketItemGainedScene.h"
#include "brazemire/scenes/black_market_scene/ui/BlackMarketSelectionButton.h"
#include "brazemire/scenes/fast_travel_selection_scene/ui/ResourceButton.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "brazemire/ui/scroll/ScrollableContainer.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "gantrel/scenes/EzScene.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire {
namespace {

constexpr const char* kTuning = R"({"version": "1_0_0", "data": {
    "starting_cash": 3000, "startingChefSlots": 5, "maxChefSlots": 10, "startingRecipeSlots": 5,
    "startingRecipeSlots_vedori": 10, "maxRecipeSlots": 20}})";
// The two frames together fill the 120 by 60 picture that fillPacks registers for this atlas.
constexpr const char* kIcons = R"({"texturepacker": 1, "atlases": [{"image": "ui_icons.png", "items": [
  {"name": "reward_cash_01", "frame": [0, 0, 60, 60]}, {"name": "reward_gem_icon", "frame": [60, 0, 60, 60]}]}]})";
// Used both for the generated offers and for the scene under test; the two have to match or the
// list would have nothing of its own to show.
constexpr const char* kTrader = "black_market_test";

// The path starts at the packs folder and so includes the pack's own name. An unreadable file
// gives an empty string, not an error.
std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void fillPacks(testing::TestPacks& packs) {
    packs.addFile("notification_scene", "NotificationScene.scene",
                  shipped("notification_scene/NotificationScene.scene"));
    packs.catalogue().setRequiredPacks("NotificationScene", {"notification_scene"});
    // Both layouts live in one pack, so the list and its pop-up each require that same pack.
    for (const char* layout : {"BlackMarketScene", "BlackMarketItemGainedScene"}) {
        packs.addFile("black_market_scene", std::string(layout) + ".scene",
                      shipped(std::string("black_market_scene/") + layout + ".scene"));
        packs.catalogue().setRequiredPacks(layout, {"black_market_scene"});
    }
    // The pictures go into "screen", which the fixture preloads, and not into the packs that the
    // scenes require.
    packs.addPicture("screen", "images/ui/ui_map_boxb_01.png", 1200, 860);
    packs.addPicture("screen", "images/ui/ui_map_label_big_01.png", 520, 96);
    packs.addPicture("screen", "ui/bgs/ui_map_boxsc_01.png", 480, 150);
    packs.addPicture("screen", "ui/buttons/close_button.png", 72, 76);
    packs.addPicture("screen", "ui/arrow.png", 90, 80);
    packs.addPicture("screen", "ui/buttons/button_bg_orange.png", 150, 70);
    packs.addPicture("screen", "ui/buttons/button_bg_red.png", 150, 70);
    packs.addPicture("screen", "ui/windows/rounded_wide_window.png", 900, 526);
    packs.addPicture("screen", "ui/windows/header_bg.png", 520, 96);
    packs.addPicture("screen", "ui/effects/sunburst.png", 400, 400);
    packs.addPicture("screen", "transparent.png", 4, 4);
    packs.addFile("screen", "ui/icons/ui_icons.json", kIcons);
    packs.addPicture("screen", "ui/icons/ui_icons.png", 120, 60);
}

/// The same offers on every weekday, under a title naming the day, and one offer of another trader.
std::shared_ptr<BlackMarketRecords> offersOf(const std::vector<std::string>& ingredients) {
    std::string rows;
    // Covering the whole week lets the tests run on whatever day it is, and the numbered title
    // shows which day the list picked. Two ingredients give three rows a day with the other
    // trader's, 21 in all.
    for (int day = 1; day <= 7; ++day) {
        for (const auto& ingredient : ingredients) {
            rows += fmt::format(R"({{"npc_id": "{}", "day": "{}", "title": "Day {}", "ingredient": "{}",
                "quantity_sold": "2", "cost_cash": "150", "cost_gems": "15"}},)",
                                kTrader, day, day, ingredient);
        }
        // Its price of 1 and quantity of 9 match none of the real offers, so a row that slipped in
        // from the wrong trader would stand out.
        rows += fmt::format(R"({{"npc_id": "black_market_other", "day": "{}", "title": "Other", "ingredient": "egg",
            "quantity_sold": "9", "cost_cash": "1", "cost_gems": "1"}},)",
                            day);
    }
    // Drops the comma after the last row, which JSON does not allow. There is always a row to
    // trim, because the other trader's offer is added even when no ingredients are given.
    rows.pop_back();
    MemoryTableFiles files;
    files.put("black_market.json", R"({"version": "1_0_0", "data": [)" + rows + "]}");
    return std::make_shared<BlackMarketRecords>(files, engine::Json());
}

class BlackMarketSceneTest : public ::testing::Test {
protected:
    BlackMarketSceneTest() : screen({1025, 771}, fillPacks) {
        engine::Entity& root = screen.root();
        // The editor controls have to be known to the layout builder before a layout that uses
        // them is built, so they are registered before any scene is shown.
        pallimo::creator::registerEditorControls(root.getComponent<engine::LayoutBuilder>()->classes());
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        MemoryTableFiles files;
        files.put("global_config.json", kTuning);
        // The configuration is filled before it joins the root, so nothing there can find it
        // without its values.
        config->setup(files, {}, nullptr);
        root.addComponent(config);
        root.addComponent(tables);
        root.addComponent(std::make_shared<SkinManager>());
        root.addComponent(panel);
        auto& services = *root.getComponent<engine::RuntimeServices>();
        saves = std::make_shared<SaveManager>(
            SaveManager::Sources{*store, nullptr, services.settleQueue(), services.settleQueueAlive().lock()});
        root.addComponent(saves);
        auto probe = screen.showScreen();
        screen.run->preload({"screen"});
        // The player sits on an entity of its own beneath the first screen, outside the market
        // scenes, so it outlives each list that a test opens and closes.
        auto holder = engine::Entity::create("player");
        probe->entity()->addChild(holder);
        holder->addComponent(player);
        screen.run->frames(3);
    }

    /// The embedded backend, reached as the game reaches it, with the player's device account holding 100
    /// gems when asked.
    void goOnline(bool withGems) {
        backend::BackendSettings settings;
        settings.databaseFile = folder.path() / "backend.sqlite";
        settings.tablesFolder = backend::testing::fixtureTables();
        settings.passwordCost = backend::PasswordCost::Minimal;
        std::string error;
        service = backend::BackendService::open(settings, error);
        ASSERT_TRUE(service) << error;
        auto transport = std::make_unique<backend::testing::CuttableTransport>(
            std::make_unique<backend::EmbeddedTransport>(service, executor));
        // Taken before the transport is moved into the client, as it cannot be reached from here
        // afterwards. Tests use it to change how the live connection behaves.
        mode = transport->mode;
        auto client = std::make_unique<backend::BackendClient>(std::move(transport), queueStore, clock);
        auto session = std::make_shared<GameSparksManager>(std::move(client));
        screen.root().addComponent(session);
        screen.root().addComponent(login);
        screen.root().addComponent(critical = std::make_shared<CriticalDataManager>(session));
        screen.run->frames(2);
        // An optional keeps "no answer yet" apart from "answered no", so the check below fails in
        // both cases.
        std::optional<bool> connected;
        login->tryForConnection([&connected](bool online) { connected = online; });
        pump(3);
        ASSERT_EQ(connected, true);
        login->setLoginAuthenticationType(GSAuthenticationType::DEVICE);
        // The good is bought at a price of 0, which leaves the account with 100 gems; the gem test
        // counts down from there.
        if (withGems) {
            std::optional<bool> bought;
            critical->purchaseVirtualGood("gems_100", 0, CurrencyType::GEMS, 1, engine::Json(100),
                                          [&bought](bool ok, int) { bought = ok; });
            pump(2);
            ASSERT_EQ(bought, true);
        }
    }
    void pump(double seconds) {
        // Moves the clock, delivers waiting answers and runs frames in small steps, so an answer
        // reaches the scenes during the wait instead of after it. The sum of tenths is inexact:
        // after ten steps it lies just under 1, so pump(1) runs eleven. Treat the argument as a
        // minimum.
        for (double waited = 0; waited < seconds; waited += 0.1) {
            clock.seconds += 0.1;
            executor.deliver();
            screen.run->runFor(0.1);
        }
    }

    std::shared_ptr<BlackMarketScene> open(const std::vector<std::string>& ingredients) {
        auto market = std::make_shared<BlackMarketScene>(kTrader, player, offersOf(ingredients));
        // Connected before the push, so no closing can be missed. The counter belongs to the
        // fixture and adds up over every list that a test opens.
        market->signalOnSceneClosed.connect(*player, [this] { ++closeSignals; });
        // An expectation rather than an assertion, because a fatal assertion cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(screen.manager->pushScene(market));
        screen.run->runFor(1.5);
        return market;
    }

    std::shared_ptr<engine::SceneLayout> topLayout() {
        auto top = screen.manager->getTopScene();
        return top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    }
    std::string text(const char* name) {
        auto layout = topLayout();
        auto label = layout ? layout->find<engine::TextSprite>(name) : nullptr;
        return label ? label->text() : "<none>";
    }
    void tapCentreOf(const engine::Sprite& face) {
        const auto at = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        screen.tap(at.x, at.y);
    }
    // Expects the named entity to exist on the top scene and to have a sprite, so a test has to
    // wait for the scene before pressing.
    void press(const char* name) { tapCentreOf(*topLayout()->findEntity(name)->sprite()); }
    void tapPrice(const BlackMarketScene& market, std::size_t row, bool gems) {
        const auto& button = *market.buttons()[row];
        tapCentreOf(*(gems ? button.gemButton() : button.cashButton())->getBackgroundSprite());
    }
    bool onTop(const gantrel::SceneComponent& scene) { return screen.manager->isTopScene(scene); }
    int cash() { return player->getCashResource().getCurrentAmount(); }
    int gems() { return player->getGemResource().getCurrentAmount(); }
    int held(const std::string& ingredient) {
        // A player without a slot for the ingredient counts as holding none.
        auto slot = player->getInventory().getIngredientSlotByID(ingredient);
        return slot ? slot->getQuantity() : 0;
    }
    /// How many of the ingredient the saved player holds.
    int saved(const std::string& ingredient) {
        const auto text = store->get(SaveManager::kPlayerSaveData);
        // Returning -1 separates "nothing was ever saved" from 0, which means a save exists but
        // lacks the ingredient.
        if (!text) {
            return -1;
        }
        for (const auto& slot : engine::Json::parse(*text).value()["ingredients"].elements()) {
            if (slot["ingredientID"].text() == ingredient) {
                return static_cast<int>(slot["quantity"].number());
            }
        }
        return 0;
    }
    int today() {
        auto& services = *screen.root().getComponent<engine::RuntimeServices>();
        // Uses the scene's own day rule on the screen's clock, so the expected title follows the
        // current date and needs no fixed one.
        return BlackMarketScene::dayNumberAt(services.clock().wallMilliseconds());
    }

    testing::ScreenRun screen;
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    std::shared_ptr<SaveManager> saves;
    std::shared_ptr<GlobalConfig> config = std::make_shared<GlobalConfig>();
    std::shared_ptr<test::FixtureTables> tables = std::make_shared<test::FixtureTables>();
    std::shared_ptr<NotificationPanel> panel = std::make_shared<NotificationPanel>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<LoginManager> login = std::make_shared<LoginManager>();
    std::shared_ptr<CriticalDataManager> critical;
    // Null until goOnline has run. It is shared with the transport, so writing through it changes
    // the connection already in use.
    std::shared_ptr<backend::testing::CuttableTransport::Mode> mode;
    int closeSignals = 0;

    backend::testing::TemporaryFolder folder;
    std::shared_ptr<backend::BackendService> service;
    backend::testing::NextFrameExecutor executor;
    backend::testing::MemoryQueueStore queueStore;
    backend::testing::ManualClock clock;
};

TEST(BlackMarketDays, TheWeekRunsFromMondayOneToSundaySeven) {
    struct Case {
        int weekdayFromSunday;
        int dayNumber;
    };
    // Only Sunday moves, from 0 to 7; the other weekdays keep their number.
    for (const Case& c : {Case{0, 7}, Case{1, 1}, Case{3, 3}, Case{6, 6}}) {
        EXPECT_EQ(BlackMarketScene::dayNumberOfWeekday(c.weekdayFromSunday), c.dayNumber) << c.weekdayFromSunday;
    }
    // Noon UTC keeps the local date the same in nearly every time zone.
    constexpr std::int64_t kSundayNoon = 1768737600000; // 2026-01-18
    // One day in milliseconds, 24 x 60 x 60 x 1000. Adding it to the Sunday gives Monday, where
    // the count has to wrap from 7 to 1.
    constexpr std::int64_t kDay = 86'400'000;
    EXPECT_EQ(BlackMarketScene::dayNumberAt(kSundayNoon), 7);
    EXPECT_EQ(BlackMarketScene::dayNumberAt(kSundayNoon + kDay), 1);
}

TEST(BlackMarketGoods, EachRarityHasItsGoodAndStaplesHaveNone) {
    EXPECT_EQ(BlackMarketSelectionButton::virtualGoodFor(RarityType::COMMON), VirtualGoodType::BLACK_MARKET_COMMON);
    EXPECT_EQ(BlackMarketSelectionButton::virtualGoodFor(RarityType::UNCOMMON), VirtualGoodType::BLACK_MARKET_UNCOMMON);
    EXPECT_EQ(BlackMarketSelectionButton::virtualGoodFor(RarityType::RARE), VirtualGoodType::BLACK_MARKET_RARE);
    // A staple gives the same empty answer as an unknown rarity, and so has nothing to be bought
    // with gems; the refusal test further down shows what the player sees then.
    EXPECT_FALSE(BlackMarketSelectionButton::virtualGoodFor(RarityType::STAPLE));
    EXPECT_FALSE(BlackMarketSelectionButton::virtualGoodFor(std::nullopt));
}

TEST_F(BlackMarketSceneTest, TodaysOffersOfTheTraderAreListedUnderTheDaysTitle) {
    // Saffron is out of play but may still be sold; an id the tables lack is not offered at all.
    auto market = open({"truffle", "no_such_thing", "saffron"});
    EXPECT_EQ(text("market_type_label"), fmt::format("Day {}", today()));
    // Three ids went in and two rows come out: the unknown one is dropped without leaving a gap,
    // so saffron, third in the offers, is row 1. The other trader's egg is not counted either.
    ASSERT_EQ(market->buttons().size(), 2U);
    const auto& row = *market->buttons()[1];
    EXPECT_EQ(row.nameLabel()->text(), "Saffron");
    EXPECT_EQ(row.quantityLabel()->text(), "x 2");
    EXPECT_EQ(row.cashButton()->amountLabel()->text(), "150");
    EXPECT_EQ(row.gemButton()->amountLabel()->text(), "15");
}

TEST_F(BlackMarketSceneTest, CashIsTakenWithTheGoodsWhenThePopUpClosesAndEachPurchaseAddsAgain) {
    auto market = open({"truffle"});
    // Later checks compare with this amount, so the test does not depend on what the player starts
    // with.
    const int before = cash();
    tapPrice(*market, 0, false);
    screen.run->runFor(1.5);
    ASSERT_EQ(text("header_label"), "ARE YOU SURE?");
    EXPECT_EQ(text("body_label"), "Are you sure you want to buy this item using cash?");
    press("left_button");
    screen.run->runFor(1.5);
    ASSERT_EQ(text("ingredient_name_label"), "Truffle x 2");
    EXPECT_EQ(cash(), before) << "nothing is taken before the pop-up is closed";
    EXPECT_EQ(held("truffle"), 0);
    // Asks the list to close while the pop-up covers it. Nothing may happen, which the closing
    // counter confirms below.
    market->onCloseButtonClicked();
    // Leaving the pop-up by the back button has to complete the purchase just as its own button
    // does in the second round.
    screen.back();
    screen.run->runFor(1);
    EXPECT_TRUE(onTop(*market)) << "back answered the pop-up, not the list";
    EXPECT_EQ(closeSignals, 0);
    EXPECT_EQ(cash(), before - 150);
    EXPECT_EQ(held("truffle"), 2);
    EXPECT_EQ(saved("truffle"), 2);

    screen.run->runFor(1);
    ASSERT_TRUE(onTop(*market));
    tapPrice(*market, 0, false);
    screen.run->runFor(1.5);
    press("left_button");
    screen.run->runFor(1.5);
    press("ok_button");
    screen.run->runFor(1.5);
    // Two purchases at 150 make 300, and two lots of 2 make 4, so the second adds to the first
    // instead of replacing it.
    EXPECT_EQ(cash(), before - 300);
    EXPECT_EQ(saved("truffle"), 4);
    ASSERT_TRUE(onTop(*market));
    market->onCloseButtonClicked();
    screen.run->runFor(1);
    EXPECT_EQ(closeSignals, 1);
}

TEST_F(BlackMarketSceneTest, WithoutEnoughCashNothingChanges) {
    // One short of the price of 150, the closest amount that must still be refused.
    player->getCashResource().setAmount(149);
    auto market = open({"truffle"});
    tapPrice(*market, 0, false);
    screen.run->runFor(1.5);
    press("left_button");
    screen.run->runFor(1.5);
    EXPECT_EQ(text("header_label"), "SORRY!");
    EXPECT_EQ(text("body_label"), "You don't have enough cash to buy this item!");
    press("left_button");
    screen.run->runFor(1);
    EXPECT_EQ(cash(), 149);
    EXPECT_EQ(held("truffle"), 0);
    EXPECT_TRUE(onTop(*market));
    // A refusal has to release the list again; a payment left under way would block its later
    // input.
    EXPECT_FALSE(market->isPaymentUnderWay());
}

TEST_F(BlackMarketSceneTest, PaidGemsBuyTheGoodsAtOnceSavedBeforeThePopUpIsClosed) {
    goOnline(true);
    auto market = open({"truffle"});
    tapPrice(*market, 0, true);
    pump(1.5);
    ASSERT_EQ(text("body_label"), "Are you sure you want to buy this item using gems?");
    press("left_button");
    // Pumped and not merely run, because the backend's answer is delivered only by pump.
    pump(2);
    ASSERT_EQ(text("ingredient_name_label"), "Truffle x 2");
    EXPECT_EQ(held("truffle"), 2) << "the goods are the player's as soon as the backend sold them";
    EXPECT_EQ(saved("truffle"), 2);
    // The 100 gems less the price of 15, already taken while the pop-up is still open.
    EXPECT_EQ(gems(), 85);
    // The payment lasts until the pop-up has been dealt with, even though the goods are already in
    // the save.
    EXPECT_TRUE(market->isPaymentUnderWay());
    // A device account is asked to go online (here with no dialogs to ask in, a no); either answer goes on.
    press("ok_button");
    pump(3);
    EXPECT_TRUE(onTop(*market));
    EXPECT_FALSE(market->isPaymentUnderWay());
    EXPECT_EQ(gems(), 85) << "the backend's balance agrees";
    // With cash the closing pop-up hands the goods over; here they came earlier, so closing must
    // not add another 2.
    EXPECT_EQ(held("truffle"), 2) << "granted once";
}

TEST_F(BlackMarketSceneTest, AnUnansweredPaymentKeepsTheListOpenAndTakesNoInput) {
    goOnline(true);
    // The second offer is there to be tapped while the payment for the first is still waiting.
    auto market = open({"truffle", "flour"});
    *mode = backend::testing::CuttableTransport::Mode::Silent;
    tapPrice(*market, 0, true);
    pump(1.5);
    press("left_button");
    pump(1);
    EXPECT_TRUE(market->isPaymentUnderWay());
    // Three ways to disturb the wait follow: closing the list, going back and choosing another
    // offer. All of them have to be ignored.
    market->onCloseButtonClicked();
    screen.back();
    tapPrice(*market, 1, false);
    pump(1);
    EXPECT_TRUE(onTop(*market)) << "neither closed nor asked about another offer";
    EXPECT_EQ(closeSignals, 0);
    // The wait ends in a time-out, which buys nothing.
    pump(12);
    EXPECT_EQ(text("header_label"), "SORRY!");
    press("left_button");
    pump(1);
    // Dismissing the message ends the payment, so the list does not stay locked after a time-out.
    EXPECT_FALSE(market->isPaymentUnderWay());
    EXPECT_EQ(held("truffle"), 0);
}

TEST_F(BlackMarketSceneTest, RefusedGemsAndStaplesBuyNothing) {
    // Connected but without gems, so the refusal comes from the payment and not from a missing
    // session.
    goOnline(false);
    auto market = open({"truffle", "flour"});
    tapPrice(*market, 0, true);
    pump(1.5);
    press("left_button");
    pump(3);
    EXPECT_EQ(text("header_label"), "SORRY!");
    EXPECT_EQ(text("body_label"), "You cannot pay with gems at this time!");
    press("left_button");
    pump(1);
    EXPECT_EQ(held("truffle"), 0);
    EXPECT_FALSE(market->isPaymentUnderWay());

    // The backend sells no staple for gems: the player is told so before anything is asked.
    tapPrice(*market, 1, true);
    pump(1.5);
    // The first pop-up is already the refusal: no "are you sure" question comes before it, as it
    // does for truffle.
    EXPECT_EQ(text("header_label"), "SORRY!");
    press("left_button");
    pump(1);
    EXPECT_EQ(held("flour"), 0);
    EXPECT_TRUE(onTop(*market));
}

TEST_F(BlackMarketSceneTest, TheLastRowCanBeScrolledIntoViewAndOneRowNeverMoves) {
    auto market = open({"truffle", "flour", "sugar", "milk", "egg"});
    const auto& window = *topLayout()->findEntity("window_bg")->sprite();
    // The lower edge of the visible band in view coordinates: a point the margin's height above
    // the window's bottom, mapped through the window's transform so that it can be compared with
    // the row's box.
    const double bandBottom =
        window.viewTransform().apply({0, window.naturalHeight() - BlackMarketScene::kBandBottomMargin}).y;
    // Twice as many steps as there are rows, so the column is sure to reach its limit.
    for (int press = 0; press < 10; ++press) {
        market->scrollDown();
    }
    screen.run->frames(2);
    const auto& box = *market->buttons().back()->backgroundSprite();
    const double boxBottom = box.viewTransform().apply({0, box.naturalHeight()}).y;
    // The two bounds work together: this one fails if the last row stays partly hidden, and the
    // next if the column runs on and leaves a gap of 60 or more beneath it.
    EXPECT_LE(boxBottom, bandBottom + 0.5);
    EXPECT_GT(boxBottom, bandBottom - 60) << "the list stops where the last row rests on the band";
    for (int press = 0; press < 10; ++press) {
        market->scrollUp();
    }
    EXPECT_DOUBLE_EQ(market->container()->y, 0);
    // The first list is closed before another is opened, so that the second does not stand on top
    // of it.
    market->onCloseButtonClicked();
    screen.run->runFor(1);

    auto single = open({"truffle"});
    single->scrollDown();
    EXPECT_DOUBLE_EQ(single->container()->y, 0);
}

TEST_F(BlackMarketSceneTest, AGoodsPopUpWithoutItsLayoutClosesAndHandsTheGoodsOver) {
    auto market = open({"truffle"});
    int handedOver = 0;
    int closed = 0;
    auto popUp = std::make_shared<BlackMarketItemGainedScene>(nullptr, 2, nullptr, [&handedOver] { ++handedOver; });
    // Connected before the pop-up is pushed, because it may close as soon as it finds no layout.
    popUp->signalOnSceneClosed.connect(*player, [&closed] { ++closed; });
    // The pop-up on the stack with nothing laid out around it.
    auto scene = std::make_shared<gantrel::EzScene>("bare pop-up");
    auto host = engine::Entity::create("bare pop-up");
    host->addComponent(scene);
    // The scene is assigned before the pop-up joins the entity, so the pop-up already knows what
    // to close when it starts.
    popUp->assignScene(scene);
    host->addComponent(popUp);
    screen.root().getComponent<engine::SceneDirector>()->push(host);
    screen.run->runFor(1.5);
    // The goods must be handed over exactly once although the player never pressed anything;
    // otherwise a purchase would be lost or doubled.
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(onTop(*market)) << "the list is not left under a pop-up that cannot be closed";
}

} // namespace
} // namespace brazemire
