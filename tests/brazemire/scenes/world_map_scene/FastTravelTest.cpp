/*
 * Runs fast travel through a test screen, from the destination list and its payment question to
 * the journey itself. The fixture puts the player, the calendar and the manager under a base
 * scene, and open() pushes the list over it, so a tap goes through the list, the dialog and the
 * manager to the host. The host moves nothing: it writes down what it is asked, and the tests
 * compare that record. Steps are timed, so a test must run the screen forward before it looks at a
 * result.
 */
#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/FixtureTables.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/SkinManager.h"
#include "brazemire/map/travel/MapLocationInfo.h"
#include "brazemire/objects/School.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/fast_travel_selection_scene/FastTravelSelectionScene.h"
#include "brazemire/scenes/fast_travel_selection_scene/ui/ResourceButton.h"
#include "brazemire/scenes/world_map_scene/FastTravelHost.h"
#include "brazemire/scenes/world_map_scene/FastTravelManager.h"
#include "brazemire/ui/ScreenRun.h"
#include "brazemire/ui/notification/NotificationPanel.h"
#include "brazemire/ui/scroll/ScrollableContainer.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "pallimo/creator/ui/EditorControls.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire {
namespace {

using Names = std::vector<std::string>;

// The tests lean on two of these values: the increment of 2 takes the calendar from day 1 to day 3
// in one journey, and the starting cash has to cover the price of 40 that is paid.
constexpr const char* kTuning = R"({"version": "1_0_0", "data": {
    "starting_cash": 3000, "startingChefSlots": 5, "maxChefSlots": 10, "startingRecipeSlots": 5,
    "startingRecipeSlots_vedori": 10, "maxRecipeSlots": 20, "calendarIncrementFastTravel": 2, "calendarYear": 180}})";
// The two 60 by 60 frames lie side by side and fill the 120 by 60 picture that fillPacks registers
// for this atlas, so a change to one needs the same change in the other.
constexpr const char* kIcons = R"({"texturepacker": 1, "atlases": [{"image": "ui_icons.png", "items": [
  {"name": "reward_cash_01", "frame": [0, 0, 60, 60]}, {"name": "reward_gem_icon", "frame": [60, 0, 60, 60]}]}]})";

// Reads a layout from the content directory. A file that cannot be opened gives an empty string
// and no error here, so a wrong path shows up only later, when a scene needs its layout.
std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    // Stream buffer iterators copy each character, whitespace included, which formatted reading
    // with the extraction operator would drop.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Both scenes use their real layout files, while the pictures are given by name and size alone.
// The two layout packs are tied to their scenes; the "screen" pack is tied to none, so the fixture
// preloads it by name.
void fillPacks(testing::TestPacks& packs) {
    packs.addFile("notification_scene", "NotificationScene.scene",
                  shipped("notification_scene/NotificationScene.scene"));
    packs.catalogue().setRequiredPacks("NotificationScene", {"notification_scene"});
    packs.addFile("fast_travel_selection_scene", "FastTravelSelectionScene.scene",
                  shipped("fast_travel_selection_scene/FastTravelSelectionScene.scene"));
    packs.catalogue().setRequiredPacks("FastTravelSelectionScene", {"fast_travel_selection_scene"});
    // The tests tap centres and compare edges in view coordinates, so these sizes can affect their
    // results.
    packs.addPicture("screen", "images/ui/ui_map_boxb_01.png", 1200, 860);
    packs.addPicture("screen", "images/ui/ui_map_label_big_01.png", 520, 96);
    packs.addPicture("screen", "ui/bgs/ui_map_boxsc_01.png", 480, 150);
    packs.addPicture("screen", "ui/buttons/close_button.png", 72, 76);
    packs.addPicture("screen", "ui/arrow.png", 90, 80);
    packs.addPicture("screen", "ui/buttons/button_bg_orange.png", 240, 86);
    packs.addPicture("screen", "ui/buttons/button_bg_red.png", 150, 70);
    packs.addPicture("screen", "ui/windows/rounded_wide_window.png", 900, 526);
    packs.addPicture("screen", "ui/windows/header_bg.png", 520, 96);
    packs.addFile("screen", "ui/icons/ui_icons.json", kIcons);
    packs.addPicture("screen", "ui/icons/ui_icons.png", 120, 60);
}

// A map place of which only the ID and the cell vary. The name and country are in raw form on
// purpose: the list is expected to turn "Name of rouen" into "NAME OF ROUEN" and "united_kingdom"
// into "UNITED KINGDOM".
class Place final : public MapLocationInfo {
public:
    Place(std::string id, int col, int row) : _id(std::move(id)), _col(col), _row(row) {}
    const std::string& get_locationID() const override { return _id; }
    int get_col() const override { return _col; }
    int get_row() const override { return _row; }
    std::optional<std::string> get_name() const override { return "Name of " + _id; }
    std::optional<std::string> getCountry() const override { return "united_kingdom"; }
    std::optional<std::string> getLocationArt() const override { return std::nullopt; }
    bool isATown() const override { return false; }
    bool getIsUnlocked() const override { return true; }
    bool getIsPendingLocked() const override { return false; }
    bool hasCompetitionWithType(CompetitionType) const override { return false; }
    void assignLocationObject(const std::shared_ptr<LocationObject>&) override {}

private:
    std::string _id;
    int _col;
    int _row;
};

/// The world map as fast travel sees it: its places, and a record of the moves asked of it.
class MapHost final : public FastTravelHost {
public:
    // A linear search in which the first place with the ID wins. An ID that was never added gives
    // null, which is how the test of an unknown place gets its case.
    std::shared_ptr<MapLocationInfo> getFastTravelLocation(const std::string& locationID) const override {
        for (const auto& place : places) {
            if (place->get_locationID() == locationID) {
                return place;
            }
        }
        return nullptr;
    }
    void teleportVehicleTo(const MapCoordinate& worldCell) override {
        // Column comes before row, so a jump to column 114, row 112 is recorded as "teleport
        // 114,112".
        asked.push_back("teleport " + std::to_string(worldCell.col) + "," + std::to_string(worldCell.row));
    }
    void generateNewCompetitionList(MapLocationInfo& location) override {
        asked.push_back("competitions " + location.get_locationID());
    }
    void showNearbyLocations() override { asked.push_back("nearby"); }
    void arriveAtLocation(const std::string& locationID) override { asked.push_back("arrive " + locationID); }
    // Hands out the host's own calendar, the same object the fixture attaches to the scene, so a
    // test reads the day that the journey changed.
    const std::shared_ptr<CalendarManager>& getCalendarManager() const override { return calendar; }
    void showElementsOnOccluded() override { asked.push_back("hud"); }

    std::vector<std::shared_ptr<MapLocationInfo>> places;
    std::shared_ptr<CalendarManager> calendar = std::make_shared<CalendarManager>();
    // Entries stay in call order and are never cleared here, so a test can compare the whole list
    // and catch a step that comes too early, too late or twice.
    Names asked;
};

class FastTravelTest : public ::testing::Test {
protected:
    // The member initialisers below have all run before this body, so config, player, host and
    // manager already exist when they are attached. The screen calls fillPacks to get its content.
    FastTravelTest() : screen({1025, 771}, fillPacks) {
        engine::Entity& root = screen.root();
        // The editor controls are registered before any scene is shown, so that a layout which
        // names one of them can be built.
        pallimo::creator::registerEditorControls(root.getComponent<engine::LayoutBuilder>()->classes());
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        MemoryTableFiles files;
        files.put("global_config.json", kTuning);
        // The tuning is read from memory before the config is attached, so components that look it
        // up find it filled in.
        config->setup(files, {}, nullptr);
        root.addComponent(config);
        root.addComponent(tables);
        root.addComponent(std::make_shared<SkinManager>());
        root.addComponent(std::make_shared<NotificationPanel>());
        auto probe = screen.showScreen();
        screen.run->preload({"screen"});
        // Each component gets an entity of its own under the base scene, which stays on the stack
        // while lists and dialogs open and close above it.
        for (const auto& component : std::vector<std::shared_ptr<engine::Component>>{player, host->calendar, manager}) {
            auto holder = engine::Entity::create("map manager");
            probe->entity()->addChild(holder);
            holder->addComponent(component);
        }
        screen.run->frames(3);
    }

    /// A chef with the mechanic's trait unlocked joins the school.
    void recruitMechanic() {
        Chef::Row row;
        row.chefID = "wrench";
        row.fullName = "Wrench";
        row.gender = Gender::MALE;
        auto trait =
            ChefTrait::createFromJSON("mechanic", engine::Json::parse(R"({"trait_name": "Mechanic"})").value());
        trait->setUnlockStatus(true);
        row.traits.push_back(trait);
        // The row is moved into the chef and must not be read after this line.
        player->getSchool()->addMember(std::make_shared<Chef>(std::move(row), *config), *tables, nullptr);
    }

    // Opens the list with one row per pair, in the order given. Each place goes both to the host,
    // where the journey looks it up, and to the list. The scene is returned after two seconds, so
    // that callers can tap it at once.
    std::shared_ptr<FastTravelSelectionScene> open(const std::vector<std::pair<std::string, int>>& cashPrices) {
        std::vector<FastTravelDestination> destinations;
        int col = 110;
        for (const auto& [id, price] : cashPrices) {
            // Columns count up from 110 in row 100, so the second place of a call stands at "111,
            // 100".
            auto place = std::make_shared<Place>(id, col++, 100);
            host->places.push_back(place);
            destinations.push_back({place, price, 1});
        }
        auto list = std::make_shared<FastTravelSelectionScene>(player, manager, destinations);
        list->signalOnSceneClosed.connect(*player, [this] { ++closeSignals; });
        // This has to be EXPECT: a fatal ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(screen.manager->pushScene(list));
        screen.run->runFor(2);
        return list;
    }

    // Dialogs are scenes on the same stack, so this gives the dialog's layout while one is open
    // and the list's layout otherwise. It is null when there is no top scene.
    std::shared_ptr<engine::SceneLayout> topLayout() {
        auto top = screen.manager->getTopScene();
        return top ? top->getComponentFromChildren<engine::SceneLayout>() : nullptr;
    }
    std::string dialogText(const char* name) {
        auto layout = topLayout();
        auto label = layout ? layout->find<engine::TextSprite>(name) : nullptr;
        // The marker text makes a missing dialog or label fail as a readable mismatch instead of a
        // null access.
        return label ? label->text() : "<none>";
    }
    static engine::Point centreOf(const engine::Sprite& face) {
        // The anchor is in the sprite's own coordinates; the view transform turns it into the
        // screen position that a tap needs.
        return face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
    }
    void tapCentreOf(const engine::Sprite& face) {
        const auto at = centreOf(face);
        screen.tap(at.x, at.y);
    }
    // Needs a dialog on top that has a button of this name, since neither lookup is checked.
    // Callers first run the screen for 1.5 seconds to let the dialog open.
    void pressDialog(const char* button) { tapCentreOf(*topLayout()->findEntity(button)->sprite()); }
    bool listOnTop(const FastTravelSelectionScene& list) { return screen.manager->isTopScene(list); }
    int cash() { return player->getCashResource().getCurrentAmount(); }

    testing::ScreenRun screen;
    std::shared_ptr<GlobalConfig> config = std::make_shared<GlobalConfig>();
    std::shared_ptr<test::FixtureTables> tables = std::make_shared<test::FixtureTables>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<MapHost> host = std::make_shared<MapHost>();
    // Must stay declared after host: members are initialised in order of declaration, and this one
    // is built from it.
    std::shared_ptr<FastTravelManager> manager = std::make_shared<FastTravelManager>(host);
    // Counts how often a list reported its closing: still 0 after a paid journey, 1 after the
    // player backs out.
    int closeSignals = 0;
};

TEST_F(FastTravelTest, TheMechanicTakesFiftyOffEveryCashPriceButNeverBelowNothing) {
    EXPECT_EQ(FastTravelManager::cashPriceFor(80, *player), 80);
    recruitMechanic();
    struct Case {
        int listed;
        int charged;
    };
    // A listed 30 would come to -20 and is held at 0, 50 lands exactly on 0, 80 leaves 30, and a
    // free journey stays free.
    for (const Case& c : {Case{30, 0}, Case{50, 0}, Case{80, 30}, Case{0, 0}}) {
        EXPECT_EQ(FastTravelManager::cashPriceFor(c.listed, *player), c.charged) << c.listed;
    }
}

TEST_F(FastTravelTest, TheJourneyMovesUnderTheBlackTakesTwoDaysAndArrivesOnceItClears) {
    host->places.push_back(std::make_shared<Place>("rouen", 114, 112));
    MapCoordinate signalled{0, 0};
    manager->signalOnFastTravelled.connect(*player, [&signalled](const MapCoordinate& cell) { signalled = cell; });
    manager->fastTravelToLocation("rouen");
    // The checks fall at 0.3, 0.6 and 1.2 seconds after the start: still fading out, moved under
    // the black, and clear again.
    screen.run->runFor(0.3);
    ASSERT_TRUE(manager->fadeOutOverlay());
    EXPECT_TRUE(manager->fadeOutOverlay()->isVisible());
    EXPECT_EQ(host->asked, Names{"hud"}) << "nothing moves before the screen is black";
    screen.run->runFor(0.3);
    EXPECT_EQ(host->asked, (Names{"hud", "teleport 114,112", "competitions rouen"}));
    EXPECT_EQ(signalled.col, 114) << "whatever shows the vehicle's cell follows the jump";
    // The calendar starts on day 1, and the tuning adds 2 for a journey.
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 3);
    screen.run->runFor(0.6);
    EXPECT_EQ(host->asked, (Names{"hud", "teleport 114,112", "competitions rouen", "nearby", "arrive rouen"}));
    EXPECT_FALSE(manager->fadeOutOverlay()->isVisible());
}

TEST_F(FastTravelTest, AnUnknownPlaceFadesButNeitherMovesNorTakesDays) {
    manager->fastTravelToLocation("atlantis");
    // Longer than the 1.2 seconds in which a full journey ends, so a late move would be caught
    // too.
    screen.run->runFor(1.5);
    EXPECT_EQ(host->asked, Names{"hud"});
    EXPECT_DOUBLE_EQ(host->calendar->getCurrentDay(), 1);
}

TEST_F(FastTravelTest, OnePaymentMakesOneJourneyAndTheListCannotCloseWhileItIsAsked) {
    const int before = cash();
    auto list = open({{"lille", 25}, {"rouen", 40}});
    ASSERT_EQ(list->buttons().size(), 2U);
    const auto& row = *list->buttons()[1];
    EXPECT_EQ(row.nameLabel()->text(), "NAME OF ROUEN");
    EXPECT_EQ(row.cellLabel()->text(), "111, 100");
    EXPECT_EQ(row.countryLabel()->text(), "UNITED KINGDOM");
    EXPECT_EQ(row.cashButton()->amountLabel()->text(), "40");

    tapCentreOf(*row.cashButton()->getBackgroundSprite());
    screen.run->runFor(1.5);
    ASSERT_EQ(dialogText("header_label"), "ARE YOU SURE?");
    EXPECT_EQ(dialogText("body_label"), "Are you sure you want to fast travel by paying cash?");
    EXPECT_TRUE(list->isPaymentUnderWay());
    // Back must close only the question and release the payment; the second tap below then shows
    // that a refused payment does not block the next one.
    screen.back();
    screen.run->runFor(1);
    EXPECT_TRUE(listOnTop(*list)) << "back answered the question, not the list";
    EXPECT_FALSE(list->isPaymentUnderWay());

    tapCentreOf(*row.cashButton()->getBackgroundSprite());
    screen.run->runFor(1.5);
    pressDialog("left_button");
    screen.run->runFor(0.2);
    EXPECT_EQ(cash(), before - 40);
    EXPECT_FALSE(listOnTop(*list));
    screen.run->runFor(1.5);
    // The extra 1.5 seconds cover the rest of the journey, where a second charge would show.
    EXPECT_EQ(cash(), before - 40) << "paid once";
    EXPECT_EQ(closeSignals, 0) << "a paid journey shows the HUD itself";
    EXPECT_EQ(host->asked.back(), "arrive rouen");
}

TEST_F(FastTravelTest, EveryLineOfARowEndsBeforeTheCashPrice) {
    auto list = open({{"rouen", 40}});
    ASSERT_EQ(list->buttons().size(), 1U);
    const auto& row = *list->buttons()[0];
    // Within this test the name hides the fixture's cash() method.
    const auto& cash = *row.cashButton()->getBackgroundSprite();
    const double priceLeft = cash.viewTransform().apply({0, 0}).x;
    for (const auto& label : {row.nameLabel(), row.cellLabel(), row.countryLabel()}) {
        // The right edge comes from the natural width of the text, so a longer text moves it
        // towards the price.
        const double right = label->viewTransform().apply({label->naturalWidth(), 0}).x;
        EXPECT_LT(right, priceLeft) << label->text();
    }
}

TEST_F(FastTravelTest, WithoutEnoughCashNothingIsTakenAndTheListStays) {
    // One less than the price of 40, the closest amount that must still be refused.
    player->getCashResource().setAmount(39);
    auto list = open({{"rouen", 40}});
    tapCentreOf(*list->buttons()[0]->cashButton()->getBackgroundSprite());
    screen.run->runFor(1.5);
    pressDialog("left_button");
    screen.run->runFor(1.5);
    EXPECT_EQ(dialogText("header_label"), "SORRY!");
    pressDialog("left_button");
    screen.run->runFor(1);
    EXPECT_EQ(cash(), 39);
    EXPECT_TRUE(listOnTop(*list));
    // Even the "hud" entry is missing, so the journey was never begun.
    EXPECT_TRUE(host->asked.empty());
    screen.back();
    screen.run->runFor(1);
    EXPECT_EQ(closeSignals, 1);
    EXPECT_FALSE(listOnTop(*list));
}

TEST_F(FastTravelTest, TheLastRowCanBeScrolledIntoViewAndOneRowNeverMoves) {
    auto list = open({{"a", 5}, {"b", 10}, {"c", 15}, {"d", 20}, {"e", 25}, {"f", 30}});
    const auto& window = *topLayout()->findEntity("window_bg")->sprite();
    // The lower edge of the visible band in view coordinates: the window's bottom less the margin,
    // measured inside the window before the transform.
    const double bandBottom =
        window.viewTransform().apply({0, window.naturalHeight() - FastTravelSelectionScene::kBandBottomMargin}).y;
    // Ten presses are meant to be more than six rows need, so the list comes to rest at its lower
    // limit.
    for (int press = 0; press < 10; ++press) {
        list->scrollDown();
    }
    screen.run->frames(2);
    const auto& plate = *list->buttons().back()->backgroundSprite();
    const double plateBottom = plate.viewTransform().apply({0, plate.naturalHeight()}).y;
    EXPECT_LE(plateBottom, bandBottom + 0.5);
    EXPECT_GT(plateBottom, bandBottom - 60) << "the list stops where the last row rests on the band";
    const double lowest = list->container()->y;
    list->scrollDown();
    EXPECT_DOUBLE_EQ(list->container()->y, lowest);
    for (int press = 0; press < 10; ++press) {
        list->scrollUp();
    }
    EXPECT_DOUBLE_EQ(list->container()->y, 0);
    screen.back();
    screen.run->runFor(1);

    // With a single row both limits are the same, so neither direction may shift the container
    // from 0.
    auto single = open({{"only", 5}});
    single->scrollDown();
    single->scrollUp();
    EXPECT_DOUBLE_EQ(single->container()->y, 0);
}

} // namespace
} // namespace brazemire
