#include "brazemire/computations/BattleFixture.h"
#include "brazemire/data/records/JudgeData.h"
#include "brazemire/objects/recipe/Recipe.h"
#include "brazemire/scenes/judge_reaction_scene/JudgeReactionScene.h"
#include "brazemire/scenes/kitchen_arena/objects/judges/Judge.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brazemire {
namespace {

using Trigger = JudgeReactionTriggerType;

/// A judge who loves cheesy dishes, meat, French cooking and lobster, in that order, and has lines for
/// the given triggers of a good reaction, each line naming its trigger.
std::shared_ptr<Judge> judgeWithLines(const std::vector<Trigger>& triggers) {
    const JudgeID id("duchess");
    auto data = std::make_shared<JudgeData>(
        id, "The Duchess", "", std::nullopt, ScalingFactors{}, std::vector<JudgingThreshold>{},
        std::vector<JudgePreference>{{id, JudgePreferenceType::TAG, "cheesy"},
                                     {id, JudgePreferenceType::TYPE, "meat"},
                                     {id, JudgePreferenceType::GEOGRAPHY, "french"},
                                     {id, JudgePreferenceType::INGREDIENT, "lobster"}});
    for (const Trigger trigger : triggers) {
        data->setReactionStrings(
            JudgeReactionType::GOOD, trigger,
            std::vector<std::string>{std::string(EnumNames<Trigger>::names[static_cast<int>(trigger)])});
    }
    // Another reaction's lines never answer for this one.
    data->setReactionStrings(JudgeReactionType::ORGASMIC, Trigger::PREF_2_HIT, std::vector<std::string>{"PREF_2_HIT"});
    return std::make_shared<Judge>(data);
}

TEST(JudgeReactionLinesTest, AJudgeCommentsOnTheFirstThingTheDishMeetsThatTheJudgeHasWordsFor) {
    // The quiche is cheesy and French: it meets the first and third loves, not the second and fourth.
    test::BattleWorld world(*test::smallTables());
    const auto quiche = world.recipe("quiche_au_fromage");
    ASSERT_TRUE(quiche);
    struct Case {
        std::vector<Trigger> linesFor;
        int themeHits;
        const char* expected; ///< the trigger whose lines answer; null for none
    };
    const Case cases[] = {
        {{Trigger::THREE_THEMES_HIT, Trigger::PREF_1_HIT}, 3, "THREE_THEMES_HIT"},
        {{Trigger::THREE_THEMES_HIT, Trigger::PREF_1_HIT, Trigger::PREF_3_HIT}, 2, "PREF_1_HIT"},
        // Preference 1 is met but has no words, and preference 2 has words but is missed.
        {{Trigger::PREF_2_HIT, Trigger::PREF_3_HIT, Trigger::DEFAULT}, 2, "PREF_3_HIT"},
        {{Trigger::PREF_2_HIT, Trigger::PREF_4_HIT, Trigger::ONE_TWO_THEMES_HIT}, 1, "ONE_TWO_THEMES_HIT"},
        {{Trigger::PREF_4_HIT, Trigger::ONE_TWO_THEMES_HIT, Trigger::DEFAULT}, 0, "DEFAULT"},
        {{Trigger::THREE_THEMES_HIT, Trigger::ONE_TWO_THEMES_HIT}, 0, nullptr},
        {{}, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected != nullptr ? c.expected : "none");
        const auto judge = judgeWithLines(c.linesFor);
        const auto* lines =
            JudgeReactionScene::findReactionLines(*judge, JudgeReactionType::GOOD, *quiche, c.themeHits);
        if (c.expected == nullptr) {
            EXPECT_EQ(lines, nullptr);
            continue;
        }
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(*lines, std::vector<std::string>{c.expected});
    }
}

} // namespace
} // namespace brazemire
