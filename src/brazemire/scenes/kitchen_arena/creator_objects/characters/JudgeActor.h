#pragma once

#include "brazemire/scenes/kitchen_arena/creator_objects/characters/JudgeActorAnimationType.h"
#include "spine_adapter/SpineMovieObject.h"

#include <array>
#include <string_view>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire {

struct JudgeID;

/// One judge at the arena's table, as the layout places it ("judge_1" to "judge_3"). The battle seats a judge
/// on it, and the shows switch what the judge does: idle, greeting, cheering, talking or tasting. A judge whose
/// skeleton is in no loaded pack shows nothing and ignores every request.
class JudgeActor final : public spine_adapter::SpineMovieObject {
public:
    static constexpr const char* kClassPath = "brazemire.scenes.kitchen_arena.creator_objects.characters.JudgeActor";
    static constexpr const char* kFolderPrefix = "actor/";
    static constexpr const char* kStartingAnimation = "intro";

    /// What the judges do while the chefs cook; tasting is kept for the plates.
    static constexpr std::array<JudgeActorAnimationType, 4> kBattleAnimationBag{
        JudgeActorAnimationType::IDLE, JudgeActorAnimationType::GREET, JudgeActorAnimationType::CLAP,
        JudgeActorAnimationType::TALK};

    /// Seats the judge: builds the judge's skeleton afresh, greeting.
    void setup(engine::AssetLoader& assets, const JudgeID& judgeID);

    void loop(JudgeActorAnimationType type);
    void loopIdleAnimation() { loop(JudgeActorAnimationType::IDLE); }
    void loopGreetAnimation() { loop(JudgeActorAnimationType::GREET); }
    void loopClapAnimation() { loop(JudgeActorAnimationType::CLAP); }
    void loopTalkAnimation() { loop(JudgeActorAnimationType::TALK); }
    void loopTasteAnimation() { loop(JudgeActorAnimationType::TASTE); }
    /// One of the battle animations, drawn evenly from the run's chance.
    void loopARandomBattleAnimation();

    /// The skeleton animation that a type loops.
    static std::string_view animationName(JudgeActorAnimationType type);
};

} // namespace brazemire
