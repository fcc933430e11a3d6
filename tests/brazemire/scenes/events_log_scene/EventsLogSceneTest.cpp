#include "brazemire/scenes/events_log_scene/EventsLogScene.h"

#include "brazemire/data/records/TableFiles.h"
#include "brazemire/data/records/TipsRecords.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace brazemire {
namespace {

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
    for (const auto& [category, expected] : cases) {
        EXPECT_EQ(EventsLogScene::tipsOfCategory(category, heard, tips), expected) << EventsLogScene::labelOf(category);
    }
}

TEST(EventsLogScene, PagesHoldFourRowsAndAnEmptyListHasOneEmptyPage) {
    const std::pair<std::size_t, int> lastPages[] = {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}};
    for (const auto& [count, last] : lastPages) {
        EXPECT_EQ(EventsLogScene::determineMaxPageIndex(count), last) << count << " entries";
    }
}

TEST(EventsLogScene, ARowNamesItsPlaceCountryAndCellAndTheDropDownItsCategories) {
    EXPECT_EQ(EventsLogScene::placeText("Paris", "france", 112, 116), "Paris, France (112, 116)");
    EXPECT_EQ(EventsLogScene::placeText("York", "united_kingdom", 98, 80), "York, United Kingdom (98, 80)");
    std::vector<std::string> labels;
    labels.reserve(EventsLogScene::kShownCategories.size());
    for (const EventCategoryType category : EventsLogScene::kShownCategories) {
        labels.push_back(EventsLogScene::labelOf(category));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"BOSS FIGHTS", "VEDOZ LOCATION FIGHTS", "RECRUIT FIGHTS", "MISSIONS",
                                                "RECIPE TIPS", "INGREDIENT TIPS", "CHARACTER TIPS"}));
}

} // namespace
} // namespace brazemire
