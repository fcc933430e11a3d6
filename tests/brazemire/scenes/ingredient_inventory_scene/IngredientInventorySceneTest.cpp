/*
 * Drives the ingredient inventory scene through taps on its shipped layout and a few direct calls,
 * and checks selling, paging, category filtering and the staggered reveal of the grid. The fixture
 * builds a screen with packs, prices and a save manager; a test then gives the player ingredients,
 * opens the scene, and taps controls or reads labels. What a sale leaves behind is read from the
 * player, from the notice caught by the test and from the save data in the in-memory store. The
 * helpers that read the layout dereference the current scene, so the scene has to be pushed before
 * they are used.
 */
#include "brazemire/scenes/ingredient_inventory_scene/IngredientInventoryScene.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/TableFiles.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/objects/ingredient/Ingredient.h"
#include "brazemire/objects/player/Inventory.h"
#include "brazemire/objects/player/InventorySlot.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/objects/resource/Resource.h"
#include "brazemire/scenes/ingredient_inventory_scene/IngredientCountElement.h"
#include "brazemire/scenes/ingredient_inventory_scene/InventorySection.h"
#include "brazemire/scenes/recipe_invention_scene/InventionIngredientIcon.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/EditorClassRegistry.h"
#include "engine/ImageSprite.h"
#include "engine/Json.h"
#include "engine/LayoutBuilder.h"
#include "engine/SceneLayout.h"
#include "engine/SettleQueue.h"
#include "engine/TextSprite.h"
#include "gantrel/font/FontFetcher.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/creator/ui/EditorControls.h"
#include "pallimo/ui/DropDownSelectionCO.h"
#include "platform/KeyValueStore.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace brazemire {
namespace {

// The expected amounts in the tests come from these unit prices: three RARE units give 3 x 10 =
// 30, three UNCOMMON units 3 x 5 = 15. Changing a price here means changing those numbers too.
constexpr const char* kPrices = R"({"version": "1_0_0", "data": {"ingredientPriceStaple": 1,
    "ingredientPriceCommon": 2, "ingredientPriceUncommon": 5, "ingredientPriceRare": 10}})";

// Reads the whole file as raw bytes. The stream is not checked, so a path that does not open gives
// an empty string and the trouble shows up only later, when the layout is used.
std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BRAZEMIRE_CONTENT_DIR) + "/packs/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The shipped layout over grey stand-ins of its pictures, with an ingredients sheet of a few items.
void fillPacks(testing::TestPacks& packs) {
    packs.addFile("inventory", "IngredientInventoryScene.scene",
                  shipped("ingredient_inventory_scene/IngredientInventoryScene.scene"));
    packs.catalogue().setRequiredPacks("IngredientInventoryScene", {"inventory"});
    packs.addFile("boot", "ingredients/ingredients.json",
                  R"({"texturepacker": 1, "atlases": [{"image": "ingredients.png", "items": [
                      {"name": "default", "frame": [0, 0, 128, 128]}]}]})");
    packs.addPicture("boot", "ingredients/ingredients.png", 128, 128);
    for (const auto& [name, width, height] :
         std::vector<std::tuple<std::string, int, int>>{{"ui/windows/rounded_wide_window", 900, 526},
                                                        {"ui/windows/header_bg", 520, 96},
                                                        {"ui/buttons/close_button", 72, 76},
                                                        {"ui/arrow", 90, 80},
                                                        {"ui/buttons/button_bg_orange", 240, 86},
                                                        {"ui/buttons/button_bg_gray", 240, 86}}) {
        packs.addPicture("boot", name + ".png", width, height);
    }
}

// Member order matters here. The constructor body uses store, settle, queueOwner and config, and
// being declared before screen they are already built when it runs and are destroyed after it, so
// what hangs on the screen's root does not outlast them.
class IngredientInventorySceneTest : public ::testing::Test {
protected:
    // The layout's classes, the font fetcher, the prices and the save manager are all in place
    // before showScreen, and long before a test pushes the scene that looks for them.
    IngredientInventorySceneTest() : screen({1025, 771}, fillPacks) {
        engine::Entity& root = screen.root();
        auto& classes = root.getComponent<engine::LayoutBuilder>()->classes();
        pallimo::creator::registerEditorControls(classes);
        classes.add<InventionIngredientIcon>(InventionIngredientIcon::kClassPath);
        // The layout builder makes the drop-down through this factory because the control needs a
        // function that supplies its options. The fixed list holds display names; the scene turns
        // such a name into its category key, as in "Herbs And Spices" to "herbs_and_spices".
        classes.add(pallimo::DropDownSelectionCO::kClassPath, [] {
            return std::make_shared<pallimo::DropDownSelectionCO>([](const engine::Entity&) {
                return std::vector<std::string>{"All", "Fruits", "Herbs And Spices"};
            });
        });
        root.addComponent(std::make_shared<gantrel::FontFetcher>());
        MemoryTableFiles files;
        files.put("global_config.json", kPrices);
        config->setup(files, {}, nullptr);
        root.addComponent(config);
        root.addComponent(
            std::make_shared<SaveManager>(SaveManager::Sources{*store, nullptr, settle, queueOwner->lifeToken()}));
        screen.showScreen();
    }

    // Builds the record by joining strings, so id, rarity and type must not contain quotes or
    // backslashes. The id also feeds the description: "truffle" gives "About truffle", which the
    // selling test reads back from the panel.
    std::shared_ptr<Ingredient> ingredient(const std::string& id, const char* rarity, const char* type = "fruits") {
        return Ingredient::createFromJSON(id, engine::Json::parse(std::string(R"({"enabled": "1", "rarity": ")") +
                                                                  rarity + R"(", "ingredientType": ")" + type +
                                                                  R"(", "description": "About )" + id + "\"}")
                                                  .value());
    }
    void hold(const std::shared_ptr<Ingredient>& what, int count) { player->getInventory().addIngredient(what, count); }

    // Pushes a fresh scene for the current player and lets three seconds pass, enough for the push
    // and for the places to appear one by one, up to a full page of nine. A test that replaces
    // player must do so before this call, since the scene is given the pointer here.
    std::shared_ptr<IngredientInventoryScene> open() {
        scene = std::make_shared<IngredientInventoryScene>(
            player, [this](const std::string& header, const std::string& body, std::function<void()> onClosed) {
                // The notice is recorded instead of drawn, and its close callback is kept. To the
                // scene the notice therefore stays up until the test calls closeNotice, which lets
                // a test act in between.
                notices.push_back(header + " / " + body);
                closeNotice = std::move(onClosed);
            });
        scene->signalOnSceneClosed.connect(*screen.manager, [this] { ++closings; });
        EXPECT_TRUE(screen.manager->pushScene(scene));
        screen.run->runFor(3);
        return scene;
    }
    engine::SceneLayout& shown() { return *scene->entity()->getComponentFromParents<engine::SceneLayout>(); }
    std::string text(const char* name) { return shown().get<engine::TextSprite>(name).text(); }
    // Maps the middle of the sprite from its own coordinates to the screen and taps that point.
    // Nothing here asks whether the control is visible or enabled, so a test can also aim at a
    // greyed or hidden button and check that nothing happens.
    void tapObject(const std::string& name) {
        auto& face = *shown().findEntity(name)->sprite();
        const auto centre = face.viewTransform().apply({face.naturalWidth() / 2, face.naturalHeight() / 2});
        screen.tap(centre.x, centre.y);
    }
    // The place counts from 0 within the page on show, not within the whole inventory, and must be
    // below the number of icons. The anchor point of the picture is used as the spot to tap.
    void tapPlace(int place) {
        auto picture = scene->inventorySection()->getIngredientIcons()[static_cast<std::size_t>(place)]->picture();
        const auto centre = picture->viewTransform().apply({picture->anchorX.get(), picture->anchorY.get()});
        screen.tap(centre.x, centre.y);
    }
    // A swipe is one press and one release at another point, with a frame after each so that they
    // are handled separately. No move events are sent in between, so the turn of the page has to
    // follow from the two end points.
    void drag(double fromX, double fromY, double toX, double toY) {
        platform::InputEvent event;
        event.type = platform::InputEvent::Type::PointerDown;
        event.x = fromX;
        event.y = fromY;
        screen.run->device().inject(event);
        screen.run->frame();
        event.type = platform::InputEvent::Type::PointerUp;
        event.x = toX;
        event.y = toY;
        screen.run->device().inject(event);
        screen.run->frame();
    }
    // Each press asks for one more unit of the chosen ingredient. Asking for more than is held is
    // allowed and is how the upper limit gets tested.
    void plus(int times) {
        for (int i = 0; i < times; ++i) {
            tapObject("increase_button_1");
        }
    }
    /// The ingredient ids the grid shows now, place by place.
    std::vector<std::string> grid() {
        // A place counts only when it has a slot and its picture is visible. Places left over on a
        // short page, or not yet revealed, are skipped, so the size of the result is the number of
        // ingredients a player sees.
        std::vector<std::string> ids;
        for (const auto& icon : scene->inventorySection()->getIngredientIcons()) {
            const auto& slot = icon->getInventorySlot();
            if (slot && icon->picture()->isVisible()) {
                ids.push_back(slot->getSlotContent()->get_ingredientID().get_ingredientIDString());
            }
        }
        return ids;
    }
    bool sellEnabled() {
        return shown().get<pallimo::creator::ButtonWithText>("sell_button").getClickingEnableStatus();
    }
    int cash() { return player->getCashResource().getCurrentAmount(); }
    // Reads the store directly and not through the save manager, which proves that the data was
    // really written. With nothing written yet it returns a default Json.
    engine::Json saved() {
        const auto text = store->get(SaveManager::kPlayerSaveData);
        return text ? engine::Json::parse(*text).value() : engine::Json();
    }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::openInMemory();
    engine::SettleQueue settle;
    std::shared_ptr<engine::Entity> queueOwner = engine::Entity::create("queue owner");
    std::shared_ptr<GlobalConfig> config = std::make_shared<GlobalConfig>();
    testing::ScreenRun screen;
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::shared_ptr<IngredientInventoryScene> scene;
    std::vector<std::string> notices;
    // Stays empty until the scene shows its first notice, so it must not be called before a sale
    // has gone through.
    std::function<void()> closeNotice;
    int closings = 0;
};

// Seven units at 10 each are held and three are sold: the label shows 30, the cash goes from 100
// to 130 and 7 - 3 = 4 units remain. The same figures are then looked for in the save.
TEST_F(IngredientInventorySceneTest, SellingThreeOfSevenRareUnitsPaysThirtyKeepsFourAndSaves) {
    const auto fig = ingredient("fig", "COMMON");
    const auto truffle = ingredient("truffle", "RARE");
    hold(fig, 2);
    hold(truffle, 7);
    player->getCashResource().setAmount(100);
    open();
    EXPECT_EQ(text("ingredient_name_label"), "Fig") << "the panel opens on the first ingredient";
    tapPlace(1);
    EXPECT_EQ(text("ingredient_name_label"), "Truffle");
    EXPECT_EQ(text("ingredient_description_label"), "About truffle");
    // Choosing an ingredient starts at amount 0, and with nothing to sell the button is disabled
    // until the first press of plus.
    EXPECT_FALSE(sellEnabled());
    plus(3);
    EXPECT_EQ(text("cash_amount_label"), "30");
    EXPECT_EQ(text("numerator_label_1") + "/" + text("denominator_label_1"), "3/7");
    ASSERT_TRUE(sellEnabled());

    tapObject("sell_button");
    EXPECT_EQ(cash(), 130);
    EXPECT_EQ(player->getInventory().getIngredientSlot(*truffle)->getQuantity(), 4);
    ASSERT_EQ(notices, (std::vector<std::string>{"Sold! / You gained 30 cash after selling Truffle"}));
    const engine::Json save = saved();
    EXPECT_EQ(save["cashResourceAmount"].integer(), 130);
    // The saved list keeps the order in which the ingredients were added, so index 1 is the
    // truffle and index 0 the fig.
    EXPECT_EQ(save["ingredients"][1]["quantity"].integer(), 4);

    // A second tap while the notice is up sells nothing more, and back closes the notice alone.
    tapObject("sell_button");
    screen.back();
    screen.run->runFor(1);
    EXPECT_EQ(cash(), 130);
    EXPECT_EQ(closings, 0);
    ASSERT_TRUE(closeNotice);
    closeNotice();
    EXPECT_EQ(text("ingredient_name_label"), "Fig") << "after a sale the panel shows the category's first";
    EXPECT_EQ(text("cash_amount_label"), "0");
    EXPECT_FALSE(sellEnabled());
    EXPECT_EQ(grid(), (std::vector<std::string>{"fig", "truffle"}));
    // The layout's labels count from 1 while places count from 0: quantity_label_2 belongs to
    // place 1, the truffle with its four units left.
    EXPECT_EQ(shown().get<engine::TextSprite>("quantity_label_2").text(), "4");

    // With the notice gone, the same back press now reaches the scene, and the count of closings
    // goes from 0 to 1.
    screen.back();
    screen.run->runFor(1);
    EXPECT_EQ(closings, 1);
}

// Sells the entire stock once per rarity and expects units times price: 4 x 1, 2 x 2, 3 x 5 and 1
// x 10. The thyme is there so that something is left to move up and be selected once the quince is
// gone.
TEST_F(IngredientInventorySceneTest, PricesFollowRarityAndASoldOutIngredientLeavesTheGrid) {
    struct Case {
        const char* rarity;
        int units;
        int paid;
    };
    for (const Case& c : {Case{"STAPLE", 4, 4}, Case{"COMMON", 2, 4}, Case{"UNCOMMON", 3, 15}, Case{"RARE", 1, 10}}) {
        SCOPED_TRACE(c.rarity);
        // A new player per case starts with no cash and no ingredients, so the cash after the sale
        // equals the amount paid in that case alone.
        player = std::make_shared<Player>();
        const auto sold = ingredient("quince", c.rarity);
        hold(sold, c.units);
        hold(ingredient("thyme", "STAPLE", "herbs_and_spices"), 5);
        open();
        // Two presses more than there are units. For UNCOMMON that is five presses with three
        // held, and the amount stops at 3, worth 15 and not 25.
        plus(c.units + 2);
        EXPECT_EQ(text("cash_amount_label"), std::to_string(c.paid)) << "the amount stops at what is held";
        tapObject("sell_button");
        EXPECT_EQ(cash(), c.paid);
        closeNotice();
        EXPECT_EQ(grid(), (std::vector<std::string>{"thyme"}));
        EXPECT_EQ(text("ingredient_name_label"), "Thyme");
        // The scene is closed, with time to finish, before the next round opens another one on the
        // same manager.
        scene->onCloseButtonClicked();
        screen.run->runFor(1);
    }
}

TEST_F(IngredientInventorySceneTest, AnotherIngredientResetsTheAmountAndAnEmptyCategoryHidesTheDetails) {
    hold(ingredient("fig", "COMMON"), 3);
    hold(ingredient("thyme", "STAPLE", "herbs_and_spices"), 5);
    open();
    plus(2);
    EXPECT_TRUE(sellEnabled());
    // Two figs were marked for sale. Moving to the thyme must drop that 2, or it would be carried
    // over to an ingredient the player never chose an amount for.
    tapPlace(1);
    EXPECT_EQ(text("cash_amount_label"), "0");
    EXPECT_EQ(scene->ingredientCountElement()->getCurrentAmount(), 0);
    EXPECT_FALSE(sellEnabled());

    // Calls the handler directly with a display name and skips the drop-down's own list, which is
    // also how "Dairy", not among its options, can be tried below.
    scene->onSelectedCategory("Herbs And Spices");
    EXPECT_EQ(scene->currentCategory(), "herbs_and_spices");
    EXPECT_EQ(grid(), (std::vector<std::string>{"thyme"}));
    EXPECT_EQ(text("ingredient_name_label"), "Thyme");
    scene->onSelectedCategory("Dairy");
    EXPECT_TRUE(grid().empty());
    EXPECT_FALSE(shown().layer("details_layer")->sprite()->isVisible());
    // The spot of the hidden button is still tapped: with no ingredient chosen, no sale may start
    // and no notice may appear.
    tapObject("sell_button");
    EXPECT_TRUE(notices.empty());
}

// A page holds nine places, so ten ingredients need indexes 0 and 1. The last item is of another
// category, which leaves exactly nine fruits for the one-page check at the end.
TEST_F(IngredientInventorySceneTest, TenIngredientsFillTwoPagesAndThePageStaysWithinTheList) {
    for (int i = 0; i < 10; ++i) {
        hold(ingredient("item" + std::to_string(i), "COMMON", i == 9 ? "dairy" : "fruits"), 1);
    }
    hold(ingredient("gone", "COMMON"), 0);
    open();
    EXPECT_EQ(grid().size(), 9U) << "an empty slot is never shown";
    tapObject("down_arrow");
    // Only the tenth item is here. The ingredient held with zero units was added after it and
    // would stand beside it if empty slots were listed.
    EXPECT_EQ(grid(), (std::vector<std::string>{"item9"}));
    // Already on the last page, a further press leaves the index at 1; the second press upwards
    // below is the same check at index 0.
    tapObject("down_arrow");
    EXPECT_EQ(scene->inventorySection()->getNavigationIndex(), 1);
    tapObject("up_arrow");
    tapObject("up_arrow");
    EXPECT_EQ(scene->inventorySection()->getNavigationIndex(), 0);
    EXPECT_EQ(grid().front(), "item0");

    // A swipe up on the box turns to the next page; a category that fills one page brings back page 0.
    drag(250, 560, 250, 300);
    EXPECT_EQ(scene->inventorySection()->getNavigationIndex(), 1);
    scene->onSelectedCategory("Fruits");
    EXPECT_EQ(scene->inventorySection()->getNavigationIndex(), 0);
    EXPECT_EQ(grid().size(), 9U);
    // The last index is what (count - 1) / 9 gives, with 0 for an empty list: 9 items still fit on
    // page 0, while 19 need two full pages and one more place, so the last index is 2.
    EXPECT_EQ(InventorySection::lastPageFor(0), 0);
    EXPECT_EQ(InventorySection::lastPageFor(9), 0);
    EXPECT_EQ(InventorySection::lastPageFor(19), 2);
}

// Pushes the scene by hand because open lets three seconds pass, by which time the places would be
// visible already.
TEST_F(IngredientInventorySceneTest, TheFirstDrawingRevealsThePlacesOneAfterAnother) {
    for (int i = 0; i < 3; ++i) {
        hold(ingredient("item" + std::to_string(i), "COMMON"), 1);
    }
    scene = std::make_shared<IngredientInventoryScene>(player);
    ASSERT_TRUE(screen.manager->pushScene(scene));
    // The push itself takes a few frames; the reveal counts from the scene's start.
    for (int frame = 0; frame < 600 && !scene->inventorySection(); ++frame) {
        screen.run->frame();
    }
    // The wait is limited to 600 frames, so a scene that never starts fails here instead of
    // looping forever.
    ASSERT_TRUE(scene->inventorySection());
    // The checks fall at about 0.3, 0.5 and 0.8 seconds after the start and expect one, two and
    // three places. They sit between two reveals, so a change to the reveal interval has to move
    // them as well.
    screen.run->runFor(0.3);
    EXPECT_EQ(grid().size(), 1U);
    screen.run->runFor(0.2);
    EXPECT_EQ(grid().size(), 2U);
    screen.run->runFor(0.3);
    EXPECT_EQ(grid().size(), 3U);
}

} // namespace
} // namespace brazemire
