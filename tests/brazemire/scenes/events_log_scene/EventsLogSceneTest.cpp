/*
 * Checks the events log in two ways, without opening it. Its static helpers are called directly to
 * see which tips a category lists, how many pages a list needs and how rows and categories are
 * worded. The last test works out from the shipped layouts and the sizes in their source drawings
 * where the log's close button lies over the map's top boxes, at several screen shapes.
 */
#include "brazemire/scenes/events_log_scene/EventsLogScene.h"

#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TipsRecords.h"
#include "engine/Json.h"
#include "engine/LayoutDocument.h"
#include "engine/Stage.h"
#include "support/LayoutSearch.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace brazemire {
namespace {

using testing::findObject;

// Serves a small tips table and null for every other file name. Its rows cover the odd cases: an
// icon type in lower case, a type that the log has no category for here, and a tip with no icon at
// all.
class TipsTable final : public TableFiles {
public:
    std::shared_ptr<const std::string> readFile(const std::string& fileName) const override {
        if (fileName != "tips.json") {
            return nullptr;
        }
        return std::make_shared<const std::string>(R"({"version": "1_0_0", "data": {
            "recipe_old": {"location": "paris", "tip": "Crepes sell.", "tip_icon": "crepes", "tip_icon_type": "RECIPE"},
            "judge": {"location": "paris", "tip": "Anna likes cheese.", "tip_icon": "anna",
                      "tip_icon_type": "CHARACTER"},
            "photo": {"location": "rouen", "tip": "A view.", "tip_icon": "rouen", "tip_icon_type": "PHOTO"},
            "bare": {"location": "rouen", "tip": "No picture."},
            "recipe_new": {"location": "rouen", "tip": "Cider stew.", "tip_icon": "cider_stew",
                           "tip_icon_type": "recipe"},
            "truffle": {"location": "dijon", "tip": "Truffles here.", "tip_icon": "truffle",
                        "tip_icon_type": "INGREDIENT"}}})");
    }
};

TEST(EventsLogScene, EachTipCategoryListsItsHeardTipsLastHeardFirst) {
    const TipsRecords tips{TipsTable(), engine::Json()};
    // Listed from first heard to last heard, and the results come out the other way round:
    // "recipe_old" is first here and "recipe_new" sixth, so the recipes read new, then old. An id
    // that the table no longer has is passed over, and "recipe" counts the same as "RECIPE".
    const std::vector<std::string> heard{"recipe_old", "judge",  "dropped_from_table", "photo", "bare",
                                         "recipe_new", "truffle"};
    const struct {
        EventCategoryType category;
        std::vector<std::string> expected;
    } cases[] = {
        {EventCategoryType::RECIPE_TIPS, {"recipe_new", "recipe_old"}},
        {EventCategoryType::CHARACTER_TIPS, {"judge"}},
        {EventCategoryType::INGREDIENT_TIPS, {"truffle"}},
        {EventCategoryType::BOSS_FIGHTS, {}},
    };
    // A category that isn't about tips, such as the boss fights, gives an empty list and no error.
    for (const auto& [category, expected] : cases) {
        EXPECT_EQ(EventsLogScene::tipsOfCategory(category, heard, tips), expected) << EventsLogScene::labelOf(category);
    }
}

TEST(EventsLogScene, PagesHoldFourRowsAndAnEmptyListHasOneEmptyPage) {
    // The second number is the index of the last page, counted from 0: 4 entries fit on page 0,
    // the fifth opens page 1 and the ninth page 2. No entries must also give 0; a plain (count -
    // 1) / 4 would wrap round there, because the count is unsigned.
    const std::pair<std::size_t, int> lastPages[] = {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}};
    for (const auto& [count, last] : lastPages) {
        EXPECT_EQ(EventsLogScene::determineMaxPageIndex(count), last) << count << " entries";
    }
}

TEST(EventsLogScene, ARowNamesItsPlaceCountryAndCellAndTheDropDownItsCategories) {
    EXPECT_EQ(EventsLogScene::placeText("Paris", "france", 112, 116), "Paris, France (112, 116)");
    // The country comes as an id, whose underscores become spaces and whose words each get a
    // capital, while the place name is already in its final form.
    EXPECT_EQ(EventsLogScene::placeText("York", "united_kingdom", 98, 80), "York, United Kingdom (98, 80)");
    std::vector<std::string> labels;
    labels.reserve(EventsLogScene::kShownCategories.size());
    for (const EventCategoryType category : EventsLogScene::kShownCategories) {
        labels.push_back(EventsLogScene::labelOf(category));
    }
    // Compares the order as well as the words, since the drop-down takes its entries from this
    // list.
    EXPECT_EQ(labels, (std::vector<std::string>{"BOSS FIGHTS", "VEDOZ LOCATION FIGHTS", "RECRUIT FIGHTS", "MISSIONS",
                                                "RECIPE TIPS", "INGREDIENT TIPS", "CHARACTER TIPS"}));
}

const std::filesystem::path kContent = BRAZEMIRE_CONTENT_DIR;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const engine::LayoutDocument> shippedLayout(const std::string& pack, const std::string& layout) {
    auto parsed = engine::LayoutDocument::parse(fileText(kContent / "packs" / pack / (layout + ".scene")), layout);
    // An ASSERT can't be used in a function that returns a value, so a parse failure is recorded
    // here and null returned; the caller has to check the pointer before using it.
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? parsed.value() : nullptr;
}

// Gives the first match over the layers in order. When there is none it records a failure and
// returns a reference to a static empty object, which stays valid so that the test can run on.
const engine::LayoutObject& placed(const engine::LayoutDocument& document, const std::string& name) {
    for (const auto& layer : document.layers()) {
        if (const auto* object = findObject(layer.objects, name)) {
            return *object;
        }
    }
    ADD_FAILURE() << name << " is not placed";
    static const engine::LayoutObject none;
    return none;
}

/// Where a picture placed at the top level of a layout lies, by the size its source drawing gives.
engine::Rect pictureArea(const engine::LayoutObject& object, const std::filesystem::path& drawing) {
    std::smatch size;
    // The text needs a name of its own: the match results point into it and are read further down.
    const std::string text = fileText(drawing);
    EXPECT_TRUE(std::regex_search(text, size, std::regex(R"re(width="(\d+)" height="(\d+)")re"))) << drawing;
    const double width = std::stod(size[1]) * object.scaleX;
    const double height = std::stod(size[2]) * object.scaleY;
    // The anchor is a fraction of the scaled size. A picture 100 wide placed at x 50 with an
    // anchor of 0.5 starts at 50 - 0.5 * 100 = 0.
    const engine::Point anchor = object.relativeAnchor.value_or(engine::Point{});
    return {object.x - anchor.x * width, object.y - anchor.y * height, width, height};
}

TEST(EventsLogScene, TheCloseButtonStaysClearOfTheMapsTopBoxesAtEveryScreenShape) {
    // In the opening lessons the map's HUD stays up under the log: what the close button covers of a box of the
    // HUD's top strip must lie on the log's own window, which hides the box there anyway.
    const auto log = shippedLayout("events_log_scene", "EventsLogScene");
    const auto map = shippedLayout("a_world_map_scene", "WorldMapScene");
    ASSERT_TRUE(log && map);
    const engine::Rect button =
        pictureArea(placed(*log, "close_button"), kContent / "packs/common/ui/buttons/close_button.svg");
    const engine::Rect window = pictureArea(placed(*log, "background_sprite"),
                                            kContent / "packs/battle_selection_scene/images/ui/ui_map_boxb_01.svg");
    // Roughly 4:3, 5:4 and 16:9, so the visible area changes shape from one case to the next.
    for (const platform::PixelSize screen :
         {platform::PixelSize{1025, 771}, platform::PixelSize{1280, 1024}, platform::PixelSize{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const engine::Stage stage(log->width(), log->height(), screen);
        const engine::Rect visible = stage.visibleArea();
        // The overlap equals the button itself only if no part of the button lies outside the
        // visible area.
        EXPECT_EQ(visible.intersection(button), button) << "the whole button is on screen";
        const auto& layers = map->layers();
        const auto strip =
            std::find_if(layers.begin(), layers.end(), [](const auto& layer) { return layer.name == "top_ui_layer"; });
        ASSERT_NE(strip, layers.end());
        for (const auto& box : strip->objects) {
            if (!box.dock.top) {
                continue;
            }
            // A docked box keeps its distance from the screen's edges.
            const double shiftX = box.dock.right ? visible.right() - map->width() : box.dock.left ? visible.x : 0;
            for (const auto& part : box.children) {
                if (part.type != "rect") {
                    continue;
                }
                // Brings the part from its box's coordinates into those of the layout. On a map
                // 1000 wide that is seen from -100 to 1100, a box docked right moves by 1100 -
                // 1000 = 100, one docked left by -100, and any other stays put. The visible area
                // was worked out from the log's size, so this relies on both layouts using the
                // same coordinates.
                const engine::Rect area{box.x + shiftX + part.x, box.y + visible.y + part.y, part.width, part.height};
                const engine::Rect covered = button.intersection(area);
                // Passes when the button misses the part, or when the piece it covers lies wholly
                // inside the log's window.
                EXPECT_TRUE(covered.empty() || window.intersection(covered) == covered) << part.name;
            }
        }
    }
}

} // namespace
} // namespace brazemire
