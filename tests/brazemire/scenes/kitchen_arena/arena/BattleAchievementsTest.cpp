/*
 * Checks the boxes that pop up for achievements, the cheering crowd and the judges' voice clips.
 * Lists of achievements are handed to a manager placed under the screen; a special bubble passed
 * to onBubbleSpawned takes an entry from the list of its kind and shows it as a box with two lines
 * of text, an icon and perhaps a sound. The tests then step frames and read the boxes back from
 * the manager's child entities. Spent entries leave the manager's lists, while shown boxes stay
 * among its children, so the count of boxes grows through a test.
 */
#include "ArenaShowPacks.h"
#include "brazemire/objects/chef/ChefTrait.h"
#include "brazemire/scenes/kitchen_arena/managers/BattleAchievementManager.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"
#include "brazemire/scenes/kitchen_arena/ui/AudienceCheerSprite.h"
#include "brazemire/scenes/kitchen_arena/ui/BattleAchievementBox.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/JudgePrefHitBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ThemeDiscoveryBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/ThemeHitBubble.h"
#include "brazemire/scenes/kitchen_arena/ui/component_bubble/TraitActivatedBubble.h"
#include "brazemire/ui/ScreenRun.h"
#include "engine/Color.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/Json.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using testing::ScreenRun;

// Expected positions are given as shares of this size, which matches the one the fixture opens its
// screen with.
constexpr double kHeight = 771;
constexpr double kWidth = 1025;

// Just the id and the name matter here: the id picks the portrait and the name goes into the box's
// first line. Thresholds and preferences stay empty.
std::shared_ptr<Judge> judge(const std::string& id, const std::string& fullName) {
    return std::make_shared<Judge>(std::make_shared<JudgeData>(JudgeID(id), fullName, "", std::nullopt,
                                                               ScalingFactors{}, std::vector<JudgingThreshold>{},
                                                               std::vector<JudgePreference>{}));
}

std::shared_ptr<ChefTrait> trait(const std::string& id, const std::string& name) {
    // The name is pasted into the JSON text as it is, so it must hold no quotes or backslashes.
    auto row = engine::Json::parse(R"({"trait_name": ")" + name + R"("})");
    return std::make_shared<ChefTrait>(id, row.value());
}

/// One line of a box as the player reads it.
struct Line {
    std::string text;
    // Written as 0xRRGGBB, the form compared with what rgbOf gives.
    std::uint32_t color;
};

class BattleAchievementsTest : public ::testing::Test {
protected:
    // A derived fixture can pass a function to add files of its own. It runs while the screen
    // member is being built, because the packs have to be filled before the run uses them.
    explicit BattleAchievementsTest(const std::function<void(testing::TestPacks&)>& more = {})
        : screen({1025, 771}, [more](testing::TestPacks& packs) {
              testing::addShowPictures(packs);
              // The default is an empty function, and calling one throws.
              if (more) {
                  more(packs);
              }
          }) {
        screen.showScreen();
    }

    // Taken by value and moved on, so a test that passes a named list keeps its own entries while
    // the manager uses up its copy.
    std::shared_ptr<BattleAchievementManager> place(BattleAchievementLists lists) {
        auto manager = std::make_shared<BattleAchievementManager>(std::move(lists));
        auto holder = engine::Entity::create("achievements");
        holder->addComponent(manager);
        screen.screen->entity()->addChild(holder);
        screen.run->frame();
        return manager;
    }

    /// The boxes the manager holds, oldest first.
    static std::vector<std::shared_ptr<BattleAchievementBox>> boxes(const BattleAchievementManager& manager) {
        std::vector<std::shared_ptr<BattleAchievementBox>> found;
        for (const auto& child : manager.entity()->children()) {
            // A box is itself a sprite, so it is recognised by casting the child's sprite.
            // Children with no sprite or another kind give null and are passed over.
            if (auto box = std::dynamic_pointer_cast<BattleAchievementBox>(
                    child->sprite() ? child->sprite()->shared_from_this() : nullptr)) {
                found.push_back(box);
            }
        }
        return found;
    }

    static std::vector<Line> lines(const BattleAchievementBox& box) {
        std::vector<Line> found;
        for (const auto& text : {box.textSprite1(), box.textSprite2()}) {
            // A box made from one string has no second text.
            if (text) {
                found.push_back({text->text(), engine::rgbOf(text->color())});
            }
        }
        return found;
    }

    std::shared_ptr<ComponentBubble> bubble(SpecialBubbleType type) {
        auto& assets = screen.run->assets();
        switch (type) {
        case SpecialBubbleType::DISCOVERY_BUBBLE:
            return std::make_shared<ThemeDiscoveryBubble>(assets, 0);
        case SpecialBubbleType::THEME_HIT_BUBBLE:
            return std::make_shared<ThemeHitBubble>(assets, 0);
        case SpecialBubbleType::JUDGE_PREF_HIT_BUBBLE:
            return std::make_shared<JudgePrefHitBubble>(assets, 0);
        case SpecialBubbleType::TRAIT_ACTIVATED_BUBBLE:
            return std::make_shared<TraitActivatedBubble>(assets, 0);
        }
        // The four cases above return, so this line serves a value outside them.
        return nullptr;
    }

    std::shared_ptr<engine::Texture> sheetItem(const std::string& sheet, const std::string& item) {
        return screen.run->assets().getSheet(sheet)->texture(item);
    }

    ScreenRun screen;
};

TEST_F(BattleAchievementsTest, EachKindOfSpecialBubbleShowsItsOwnBoxAndSound) {
    BattleAchievementLists lists;
    lists.discoveredTags = {std::make_shared<ThemeTag>("smoky")};
    lists.themeHitArray = {CompetitionTheme::create(ThemeKind::GEOGRAPHY, "south_american")};
    // The preference below carries the judge's id but no name; the name in the box's first line is
    // found through this list.
    lists.judges = {judge("anna", "Anna Morel")};
    lists.judgePrefHitArray = {JudgePreference(JudgeID("anna"), JudgePreferenceType::INGREDIENT, "black_pepper")};
    lists.traitActivatedArray = {trait("silver_tongue", "Silver Tongue")};
    auto manager = place(lists);

    struct Case {
        SpecialBubbleType type;
        std::vector<Line> lines;
        std::string sheet;
        std::string icon;
        // Empty where the box should ask for no sound.
        std::string sound;
    };
    const std::vector<Case> cases{
        {SpecialBubbleType::DISCOVERY_BUBBLE,
         {{"New Tag Discovered!", 0xFF0000}, {"Smoky", 0x000000}},
         "ui/icons/ui_icons",
         "theme_discovery_icon",
         "audio/sfx/trait"},
        {SpecialBubbleType::THEME_HIT_BUBBLE,
         {{"Theme Hit!", 0x009933}, {"South American", 0x000000}},
         "ui/icons/ui_icons",
         "theme_hit_icon",
         "audio/sfx/cheer"},
        {SpecialBubbleType::JUDGE_PREF_HIT_BUBBLE,
         {{"Anna Morel\nnoticed your dish!", 0x0000FF}, {"Black Pepper", 0x000000}},
         "portraits/portraits",
         "judge_anna_portrait",
         ""},
        {SpecialBubbleType::TRAIT_ACTIVATED_BUBBLE,
         {{"Trait Activated!", 0xCC33FF}, {"Silver Tongue", 0x000000}},
         "ui/icons/ui_icons",
         "theme_hit_icon",
         "audio/sfx/trait"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // Cleared so that the sounds found below belong to this bubble alone.
        screen.missing.clear();
        manager->onBubbleSpawned(bubble(c.type));
        screen.run->frame();
        const auto shown = boxes(*manager);
        // Earlier boxes remain children of the manager, so the newest is the last and the count
        // rises by one each time.
        ASSERT_EQ(shown.size(), i + 1);
        const auto found = lines(*shown.back());
        ASSERT_EQ(found.size(), c.lines.size());
        for (std::size_t l = 0; l < found.size(); ++l) {
            EXPECT_EQ(found[l].text, c.lines[l].text);
            EXPECT_EQ(found[l].color, c.lines[l].color) << found[l].text;
        }
        ASSERT_TRUE(shown.back()->iconSprite()) << c.icon;
        EXPECT_EQ(shown.back()->iconSprite()->texture(), sheetItem(c.sheet, c.icon));
        // The packs hold no sounds: what was asked for and missed is what played.
        EXPECT_EQ(screen.missingWith("audio/"),
                  c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sound});
    }
    // One bubble of each kind has used up the single entry in its list.
    EXPECT_TRUE(manager->lists().discoveredTags.empty());
    EXPECT_TRUE(manager->lists().themeHitArray.empty());
    EXPECT_TRUE(manager->lists().judgePrefHitArray.empty());
    EXPECT_TRUE(manager->lists().traitActivatedArray.empty());
}

TEST_F(BattleAchievementsTest, EveryEntryShowsOnceAndASpentListOrAPowerBubbleShowsNothing) {
    BattleAchievementLists lists;
    // A theme matched both by a tag and an ingredient of the recipe stands twice.
    lists.themeHitArray = {CompetitionTheme::create(ThemeKind::TAG, "spicy"),
                           CompetitionTheme::create(ThemeKind::TAG, "spicy"),
                           CompetitionTheme::create(ThemeKind::RECIPE_TYPE, "dessert")};
    auto manager = place(lists);
    // A multiset keeps both copies of Spicy and does not care in which order the entries are
    // taken.
    std::multiset<std::string> names;
    for (int i = 0; i < 3; ++i) {
        manager->onBubbleSpawned(bubble(SpecialBubbleType::THEME_HIT_BUBBLE));
        screen.run->frame();
        names.insert(lines(*boxes(*manager).back())[1].text);
    }
    EXPECT_EQ(names, (std::multiset<std::string>{"Spicy", "Spicy", "Dessert"}));
    // The fourth hit finds its list used up, the discovery had none to begin with, and the plain
    // bubble is of no special kind; the count must stay at three.
    manager->onBubbleSpawned(bubble(SpecialBubbleType::THEME_HIT_BUBBLE));
    manager->onBubbleSpawned(bubble(SpecialBubbleType::DISCOVERY_BUBBLE));
    manager->onBubbleSpawned(
        std::make_shared<ComponentBubble>(screen.run->assets(), screen.run->runtime().random(), 0, 10));
    screen.run->frame();
    EXPECT_EQ(boxes(*manager).size(), 3U);
}

TEST_F(BattleAchievementsTest, ABoxSlidesUpFromBelowTheEdgeFadesAfterASecondAndAHalfAndStaysUnseen) {
    auto manager = place({});
    auto box = manager->spawnBattleAchievementBox(ColoredString("Theme Hit!", StringColor::GREEN),
                                                  ColoredString("Dessert", StringColor::BLACK),
                                                  TexturePackPath("ui/icons/ui_icons", "theme_hit_icon"));
    EXPECT_DOUBLE_EQ(box->x.get(), kWidth / 2);
    // A quarter of the height below the bottom edge: 963.75 on a screen 771 high. The slide ends
    // at 0.9 of the height, 693.9.
    EXPECT_DOUBLE_EQ(box->y.get(), 1.25 * kHeight);
    screen.run->runFor(0.55);
    EXPECT_NEAR(box->y.get(), 0.9 * kHeight, 1e-6);
    EXPECT_DOUBLE_EQ(box->alpha.get(), 1);
    // With an icon, the icon stands at the left and the lines beside it.
    ASSERT_TRUE(box->iconSprite());
    EXPECT_DOUBLE_EQ(box->iconSprite()->x.get(), -0.4 * 636);
    EXPECT_DOUBLE_EQ(box->textSprite1()->x.get(), 0.1 * 636);
    EXPECT_DOUBLE_EQ(box->textSprite2()->x.get(), 0.1 * 636);
    EXPECT_DOUBLE_EQ(box->textSprite1()->y.get(), -20);
    EXPECT_GT(box->textSprite2()->y.get(), box->textSprite1()->y.get());
    screen.run->runFor(1.5);
    // 2.05 seconds after it was spawned the box is fully faded, but fading does not dispose of it.
    EXPECT_NEAR(box->alpha.get(), 0, 1e-9);
    EXPECT_FALSE(box->isDisposed());
}

TEST_F(BattleAchievementsTest, AnIconTheSheetLacksLeavesTheLinesCentred) {
    auto manager = place({});
    // The sheet exists but has no such item, and the box then drops the icon and puts both lines
    // at x = 0.
    auto box = manager->spawnBattleAchievementBox(ColoredString("Someone\nnoticed your dish!", StringColor::BLUE),
                                                  ColoredString("Basil", StringColor::BLACK),
                                                  TexturePackPath("portraits/portraits", "judge_nobody_portrait"));
    // With one string and no icon the line sits at the middle in height as well.
    auto single = manager->spawnBattleAchievementBox(ColoredString("Theme Hit!", StringColor::GREEN));
    screen.run->frame();
    EXPECT_FALSE(box->iconSprite());
    EXPECT_DOUBLE_EQ(box->textSprite1()->x.get(), 0);
    EXPECT_DOUBLE_EQ(box->textSprite2()->x.get(), 0);
    EXPECT_FALSE(single->textSprite2());
    EXPECT_DOUBLE_EQ(single->textSprite1()->y.get(), 0);
    EXPECT_DOUBLE_EQ(single->textSprite1()->scaleX.get(), 1);
}

TEST_F(BattleAchievementsTest, TheCrowdRisesForTwoSecondsAndALaterCheerDoesNotKeepItUp) {
    auto crowd = std::make_shared<AudienceCheerSprite>(screen.run->assets());
    auto holder = engine::Entity::create("crowd");
    holder->addComponent(crowd);
    screen.screen->entity()->addChild(holder);
    screen.run->frame();
    EXPECT_DOUBLE_EQ(crowd->x.get(), 30);
    EXPECT_DOUBLE_EQ(crowd->y.get(), 1.1 * kHeight);

    crowd->show();
    screen.run->runFor(0.3);
    EXPECT_NEAR(crowd->y.get(), 0.8 * kHeight, 1e-9);
    screen.run->runFor(1.2);
    // The second cheer comes at 1.5 seconds. Had it restarted the two seconds, the crowd would
    // stay up until 3.5, and the checks at 2.4 and 3.4 would fail.
    crowd->show();
    screen.run->runFor(0.3);
    EXPECT_NEAR(crowd->y.get(), 0.8 * kHeight, 1e-9);
    // Two seconds after the first cheer it goes down, and stays down.
    screen.run->runFor(0.6);
    EXPECT_NEAR(crowd->y.get(), 1.1 * kHeight, 1e-9);
    screen.run->runFor(1.0);
    EXPECT_NEAR(crowd->y.get(), 1.1 * kHeight, 1e-9);
}

/// Judges' clips as their packs hold them: one judge with all three, one with the first alone.
class JudgeVoiceTest : public BattleAchievementsTest {
protected:
    // The clips go in through the base fixture's hook, as the packs are already in use once its
    // constructor ends.
    JudgeVoiceTest()
        : BattleAchievementsTest([](testing::TestPacks& packs) {
              for (const char* clip : {"anna_orgasmic_1", "anna_orgasmic_2", "anna_orgasmic_3", "nigel_orgasmic_1"}) {
                  packs.addFile("screen", std::string("sfx/") + clip + ".wav", testing::silentWav());
              }
          }) {}
};

TEST_F(JudgeVoiceTest, AJudgeSighsInOneOfTheirClipsOrTheirFirstOrTheFallback) {
    auto manager = place({});
    std::set<std::string> anna;
    // The clip is drawn at random, so one call proves little. If the draws are even, the chance
    // that 60 of them miss one of the three clips is below one in ten billion.
    for (int i = 0; i < 60; ++i) {
        anna.insert(manager->judgeVoicePath("anna"));
        EXPECT_EQ(manager->judgeVoicePath("nigel"), "sfx/nigel_orgasmic_1");
        // No clip was added for this judge, so the path is the fallback; it is returned although
        // this fixture's own list has no file for it.
        EXPECT_EQ(manager->judgeVoicePath("gorda"), "sfx/kimee_orgasmic_1");
    }
    EXPECT_EQ(anna, (std::set<std::string>{"sfx/anna_orgasmic_1", "sfx/anna_orgasmic_2", "sfx/anna_orgasmic_3"}));
    EXPECT_TRUE(screen.missingWith("sfx/").empty()) << "looking for a clip is no fault";
}

} // namespace
} // namespace brazemire
