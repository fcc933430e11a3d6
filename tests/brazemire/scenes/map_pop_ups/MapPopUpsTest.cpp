/*
 * Drives three map pop-ups through a real scene manager, with their shipped layouts and an
 * in-memory save store: a visit reward, a run of city unlockings and an awards invitation. A test
 * pushes a pop-up, lets simulated time run so that it settles, then taps, presses back or calls a
 * handler directly. It then compares the top scene, the inventory, the store or the yearly
 * statistics. The fixture owns the player, the store and the screen, so all steps of one test
 * share them. Time has to be run after a push or an answer before its effect on the stack is
 * checked.
 */
#include "animated_sprite/AnimatedSpriteObject.h"
#include "brazemire/managers/DuzozoStatsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/duzozo_awards_scene/DuzozoAwardsNotificationScene.h"
#include "brazemire/scenes/location_unlocking_scene/LocationUnlockingScene.h"
#include "brazemire/scenes/location_visit_scene/LocationVisitScene.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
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

// Reads the whole file through stream buffer iterators, which keep whitespace as it is. A path
// that cannot be opened gives an empty string rather than an error here, so a wrong path shows up
// later, when the layout is needed.
std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The row has to be valid JSON, because the parse result is unwrapped at once.
std::shared_ptr<MapLocation> location(const std::string& id, const std::string& row) {
    return MapLocation::createFromJSON(id, engine::Json::parse(row).value());
}

/// The three pop-ups' shipped layouts over grey stand-ins of their pictures.
void fillPacks(testing::TestPacks& packs) {
    packs.addFile("visit", "LocationVisitScene.scene", shipped("location_visit_scene/LocationVisitScene.scene"));
    packs.addFile("unlock", "LocationUnlockingScene.scene",
                  shipped("location_unlocking_scene/LocationUnlockingScene.scene"));
    packs.addFile("invite", "DuzozoAwardsNotificationScene.scene",
                  shipped("duzozo_awards_scene/DuzozoAwardsNotificationScene.scene"));
    // The keys are scene class names and the values are the packs added above; a scene and its
    // pack meet only through these strings, so both sides have to change together.
    packs.catalogue().setRequiredPacks("LocationVisitScene", {"visit"});
    packs.catalogue().setRequiredPacks("LocationUnlockingScene", {"unlock"});
    packs.catalogue().setRequiredPacks("DuzozoAwardsNotificationScene", {"invite"});
    packs.catalogue().setRequiredPacks("Cover", {"cover"});
    packs.addFile("cover", "Cover.scene", testing::kPlainLayout);
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"ui/windows/rounded_wide_window", 900, 526},
                                                        {"ui/windows/header_bg", 520, 96},
                                                        {"ui/effects/sunburst", 300, 300},
                                                        {"images/objects/awardshow_podium", 320, 240},
                                                        {"transparent", 4, 4},
                                                        {"ui/buttons/button_bg_orange", 240, 86},
                                                        {"ui/buttons/button_bg_red", 240, 86}}) {
        // The list holds names without a suffix, and the pictures go into the boot pack rather
        // than into a pop-up's own pack, since they are shared art and not part of one scene.
        packs.addPicture("boot", name + ".png", width, height);
    }
}

/// A screen pushed over a pop-up, as a tutorial page or a notice would be.
class Cover final : public gantrel::SceneComponent {
public:
    // Has to match the "Cover" key and the Cover.scene file set up in fillPacks.
    std::string className() const override { return "Cover"; }
};

// Builds a running screen with everything the pop-ups look for. Members are constructed in
// declaration order, so the store, the settle queue and its owner exist before the screen and are
// destroyed after it. The constructor body, which hands them to the save manager, runs once all
// members are ready.
class MapPopUpsTest : public ::testing::Test {
protected:
    MapPopUpsTest() : screen({1025, 771}, fillPacks) {
        // The classes are registered before any pop-up is pushed, so that the shipped layouts can
        // be built from them.
        auto& classes = screen.root().getComponent<engine::LayoutBuilder>()->classes();
        pallimo::creator::registerEditorControls(classes);
        classes.add<animated_sprite::AnimatedSpriteObject>(animated_sprite::AnimatedSpriteObject::kClassPath);
        screen.root().addComponent(std::make_shared<gantrel::FontFetcher>());
        // The save manager works on the fixture's own store, which is why the tests can look into
        // that store to see whether a save took place.
        screen.root().addComponent(
            std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()}));
        screen.showScreen();
    }

    // The manager hands out an entity, and the scene component is searched for among its children.
    // The result is null when no scene is up, so a check that a pop-up is no longer on top also
    // passes on an empty stack.
    std::shared_ptr<gantrel::SceneComponent> top() {
        auto entity = screen.manager->getTopScene();
        return entity ? entity->getComponentFromChildren<gantrel::SceneComponent>() : nullptr;
    }
    // Taps where the button really is: its anchor point is carried through the view transform into
    // screen coordinates, so a button that is covered or misplaced is not reached by name alone.
    // The name has to exist in the layout, as the found entity is used directly. The second that
    // runs afterwards gives the answer time to take effect.
    void tapButton(gantrel::SceneComponent& scene, const char* name) {
        auto shown = scene.entity()->getComponentFromParents<engine::SceneLayout>();
        auto& face = *shown->findEntity(name)->sprite();
        const auto centre = face.viewTransform().apply({face.anchorX.get(), face.anchorY.get()});
        screen.tap(centre.x, centre.y);
        screen.run->runFor(1);
    }
    // Adds up all slots, since one ingredient may be spread over several. A slot can be empty, so
    // its content is tested before its ID is read.
    int heldMustard() {
        int total = 0;
        for (const auto& slot : player->getInventory().getIngredientArray()) {
            if (slot->getSlotContent() &&
                slot->getSlotContent()->getIngredientID().get_ingredientIDString() == "mustard") {
                total += slot->getQuantity();
            }
        }
        return total;
    }
    // Knows mustard only and gives null for any other ID, which is how a reward of an unknown
    // ingredient is set up. The lambda keeps a pointer to the fixture and must not outlive it.
    LocationVisitScene::IngredientLookup lookup() {
        return [this](const std::string& id) { return id == "mustard" ? mustard : nullptr; };
    }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    testing::ScreenRun screen;
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<Ingredient> mustard = Ingredient::createFromJSON(
        "mustard", engine::Json::parse(R"({"enabled": "1", "ingredientType": "spices"})").value());
    // Numbers are written as strings in these rows; the quantity "2" is shown as "+2" and paid as
    // two pieces.
    std::shared_ptr<MapLocation> dijon = location("dijon", R"({"name": "Dijon", "country": "france", "mapX": "118",
        "mapY": "120", "visit_reward_ingredient": "mustard", "visit_reward_description": "Dijon Mustard",
        "visit_reward_quantity": "2"})");
};

TEST_F(MapPopUpsTest, TheVisitRewardIsPaidOnceAndSaved) {
    auto visit = std::make_shared<LocationVisitScene>(dijon, player, lookup());
    // The world map brings its controls back on this signal.
    int closings = 0;
    visit->signalOnSceneClosed.connect(*screen.manager, [&closings] { ++closings; });
    ASSERT_TRUE(screen.manager->pushScene(visit));
    screen.run->runFor(1);
    auto shown = visit->entity()->getComponentFromParents<engine::SceneLayout>();
    EXPECT_EQ(shown->find<engine::TextSprite>("ingredient_description")->text(), "Dijon Mustard");
    EXPECT_EQ(shown->find<engine::TextSprite>("ingredient_quantity")->text(), "+2");
    // Showing the reward must not save anything; the save comes with the payment.
    EXPECT_FALSE(store->get(SaveManager::kPlayerSaveData));

    tapButton(*visit, "continue_button");
    EXPECT_EQ(heldMustard(), 2);
    EXPECT_TRUE(store->get(SaveManager::kPlayerSaveData));
    EXPECT_NE(top().get(), visit.get());
    // A back press or a late tap reaching the closing pop-up pays nothing more.
    visit->onContinueButtonClicked();
    screen.back();
    screen.run->runFor(1);
    EXPECT_EQ(heldMustard(), 2);
    // The tap, the direct call and the back press together count as one closing, so the map gets
    // its controls back once.
    EXPECT_EQ(closings, 1);
}

TEST_F(MapPopUpsTest, TheVisitRewardWaitsUnderAnotherScreenAndIsNotLost) {
    auto visit = std::make_shared<LocationVisitScene>(dijon, player, lookup());
    auto cover = std::make_shared<Cover>();
    // The cover is already on its way when the reward is asked for: the reward comes after it, beneath nothing.
    ASSERT_TRUE(screen.manager->pushScene(cover));
    // Unlike a plain push, this request is kept while the cover is still arriving and is carried
    // out when the manager is free.
    screen.manager->pushSceneWhenFree(visit);
    screen.run->runFor(1);
    ASSERT_EQ(top().get(), visit.get());
    // Now a screen comes over the reward: it stays, unpaid, and answers neither back nor continue.
    auto second = std::make_shared<Cover>();
    ASSERT_TRUE(screen.manager->pushScene(second));
    screen.run->runFor(1);
    screen.back();
    visit->onContinueButtonClicked();
    screen.run->runFor(1);
    EXPECT_EQ(heldMustard(), 0);
    EXPECT_FALSE(visit->hasGranted());

    // The cover is removed through the manager because the back press above left it in place. Had
    // that press taken the cover away, this call would remove the reward and the next check would
    // fail.
    screen.manager->popFrontScene();
    screen.run->runFor(1);
    ASSERT_EQ(top().get(), visit.get());
    tapButton(*visit, "continue_button");
    EXPECT_EQ(heldMustard(), 2);
}

TEST_F(MapPopUpsTest, AVisitRewardOfNoKnownIngredientClosesAndPaysNothing) {
    const auto unknown = location("nowhere", R"({"name": "Nowhere", "visit_reward_ingredient": "unobtainium",
        "visit_reward_quantity": "3"})");
    auto visit = std::make_shared<LocationVisitScene>(unknown, player, lookup());
    // The push itself succeeds even though the lookup finds nothing; the pop-up then leaves by
    // itself, without a tap.
    ASSERT_TRUE(screen.manager->pushScene(visit));
    screen.run->runFor(1);
    EXPECT_NE(top().get(), visit.get());
    EXPECT_TRUE(player->getInventory().getIngredientArray().empty());
    EXPECT_FALSE(store->get(SaveManager::kPlayerSaveData));
}

TEST_F(MapPopUpsTest, UnlockedCitiesAreShownInTurnAndTapsWaitTheirMoment) {
    const std::vector<std::shared_ptr<MapLocation>> cities = {
        dijon, location("saint_jean", R"({"name": "Saint-Jean-de-Luz-sur-Nivelle", "country": "france",
            "mapX": "101", "mapY": "130"})"),
        location("lille", R"({"name": "Lille", "country": "new_caledonia", "mapX": "114", "mapY": "110"})")};
    auto unlocking = std::make_shared<LocationUnlockingScene>(cities);
    ASSERT_TRUE(screen.manager->pushScene(unlocking));
    screen.run->runFor(0.5);
    auto shown = unlocking->entity()->getComponentFromParents<engine::SceneLayout>();
    // The same label serves every city, so one reference is enough for the whole test, and the
    // changes made for a long name have to be undone for the next one.
    auto& name = *shown->find<engine::TextSprite>("main_location_label");
    EXPECT_EQ(name.text(), "DIJON");
    EXPECT_EQ(shown->find<engine::TextSprite>("location_details_label")->text(), "LOCATED @ 118, 120 (FRANCE)");
    // Noted while a short name is shown, as the resting height for the checks below.
    const double layoutY = name.y;

    // Too early: the first name has not had its two seconds.
    screen.tap(500, 700);
    EXPECT_EQ(unlocking->getLocationToUnlockIndex(), 0U);
    screen.run->runFor(2);
    // The first name has now had 2.5 seconds, so the first tap counts. The second follows at once
    // and is ignored, because the next city's own wait has begun: the index goes from 0 to 1, not
    // to 2.
    screen.tap(500, 700);
    screen.tap(500, 700);
    screen.run->runFor(0.5);
    EXPECT_EQ(unlocking->getLocationToUnlockIndex(), 1U) << "one tap for each shown city";
    EXPECT_EQ(name.text(), "SAINT-JEAN-DE-LUZ-SUR-NIVELLE");
    EXPECT_DOUBLE_EQ(name.scaleX.get(), LocationUnlockingScene::kLongNameScale);
    EXPECT_DOUBLE_EQ(name.y, layoutY + LocationUnlockingScene::kLongNameDrop);

    screen.run->runFor(2.5);
    screen.tap(500, 700);
    screen.run->runFor(0.5);
    EXPECT_EQ(name.text(), "LILLE");
    // Lille is short again, so scale and height return to the layout's values instead of keeping
    // those of the long name.
    EXPECT_DOUBLE_EQ(name.scaleX.get(), 1);
    EXPECT_DOUBLE_EQ(name.y, layoutY);
    // The country ID is made readable by turning underscores into spaces and using capitals:
    // new_caledonia becomes NEW CALEDONIA.
    EXPECT_EQ(shown->find<engine::TextSprite>("location_details_label")->text(), "LOCATED @ 114, 110 (NEW CALEDONIA)");
    EXPECT_EQ(top().get(), unlocking.get());

    screen.run->runFor(2.5);
    screen.tap(500, 700);
    screen.run->runFor(0.1);
    EXPECT_EQ(top().get(), unlocking.get()) << "the dimmer fades before the pop";
    screen.run->runFor(1);
    EXPECT_NE(top().get(), unlocking.get());
}

struct InvitationCase {
    const char* name;
    /// "attend", "snub", "back", or two answers in a row.
    std::vector<std::string> answers;
    // True only where the first answer is a snub; a snub that follows another answer clears
    // nothing.
    bool statsCleared;
    // How often the way to the show is asked for, which is at most once.
    int showsAttended;
};

class InvitationTest : public MapPopUpsTest, public ::testing::WithParamInterface<InvitationCase> {};

TEST_P(InvitationTest, OneAnswerIsTakenAndDecidesTheYearsStatistics) {
    const InvitationCase& given = GetParam();
    auto stats = std::make_shared<DuzozoStatsManager>();
    auto holder = engine::Entity::create("stats");
    screen.root().addChild(holder);
    holder->addComponent(stats);
    // One visited town makes the outcome visible: the count stays at 1 if the statistics are kept
    // and drops to 0 if they are cleared.
    stats->onTownVisited("dijon");
    std::vector<int> attended;
    auto invitation = std::make_shared<DuzozoAwardsNotificationScene>(
        player, stats, 3,
        [&attended](const std::shared_ptr<Player>&, const std::shared_ptr<DuzozoStatsManager>&, int year) {
            attended.push_back(year);
            // True reports that the show was reached; the refusal is covered by the last test.
            return true;
        });
    ASSERT_TRUE(screen.manager->pushScene(invitation));
    screen.run->runFor(1);
    for (const std::string& answer : given.answers) {
        if (answer == "back") {
            screen.back();
            screen.run->runFor(1);
        } else if (top().get() == invitation.get()) {
            tapButton(*invitation, answer == "attend" ? "attend_button" : "snub_button");
        } else {
            // Once the invitation is no longer on top its buttons cannot be tapped, so a late
            // answer is passed straight to the handler. In "SnubThenAttend" this second call must
            // not add a show.
            answer == "attend" ? invitation->onAttendButtonClicked() : invitation->onSnubButtonClicked();
        }
    }
    EXPECT_EQ(stats->getUniqueTownsVisited(), given.statsCleared ? 0 : 1);
    EXPECT_EQ(attended.size(), static_cast<std::size_t>(given.showsAttended));
    // front() on an empty vector is undefined, and the cases without a show leave it empty.
    if (!attended.empty()) {
        EXPECT_EQ(attended.front(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, InvitationTest,
                         ::testing::Values(InvitationCase{"Snub", {"snub"}, true, 0},
                                           InvitationCase{"Back", {"back"}, false, 0},
                                           InvitationCase{"Attend", {"attend"}, false, 1},
                                           InvitationCase{"SnubThenAttend", {"snub", "attend"}, true, 0},
                                           InvitationCase{"AttendThenSnub", {"attend", "snub"}, false, 1},
                                           InvitationCase{"BackThenSnub", {"back", "snub"}, false, 0}),
                         [](const ::testing::TestParamInfo<InvitationCase>& param) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters and digits.
                             return std::string(param.param.name);
                         });

TEST_F(MapPopUpsTest, AnAttendThatFindsNoWayToTheShowClosesTheInvitationAndTheYearCountsOn) {
    auto stats = std::make_shared<DuzozoStatsManager>();
    auto holder = engine::Entity::create("stats");
    screen.root().addChild(holder);
    holder->addComponent(stats);
    stats->onTownVisited("dijon");
    // The callback refuses, so attending leads nowhere: the invitation still has to close, and the
    // town counted before must remain.
    auto invitation = std::make_shared<DuzozoAwardsNotificationScene>(
        player, stats, 3,
        [](const std::shared_ptr<Player>&, const std::shared_ptr<DuzozoStatsManager>&, int) { return false; });
    ASSERT_TRUE(screen.manager->pushScene(invitation));
    screen.run->runFor(1);
    tapButton(*invitation, "attend_button");
    screen.run->runFor(1);
    EXPECT_NE(top().get(), invitation.get());
    EXPECT_EQ(stats->getUniqueTownsVisited(), 1);
}

} // namespace
} // namespace brazemire::test
