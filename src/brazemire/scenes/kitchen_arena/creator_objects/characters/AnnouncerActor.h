#pragma once

#include "animated_sprite/AnimatedSpriteObject.h"
#include "brazemire/enums/LookDirection.h"

#include <string>

namespace brazemire {

/// The host of the competitions and of the awards show, a flipbook figure that layouts place. The scene switches
/// it between looping poses, and during the cooking show's closing countdown it glances from side to side.
class AnnouncerActor final : public animated_sprite::AnimatedSpriteObject {
public:
    static constexpr const char* kClassPath =
        "brazemire.scenes.kitchen_arena.creator_objects.characters.AnnouncerActor";

    /// Each look of the closing glance lasts this long; three of them match the arena's countdown.
    static constexpr double kGlanceSeconds = 1;

    void loopIdleAnimation();
    void loopAnnouncingAnimation();
    /// LEFT looks left; any other direction looks right.
    void loopLookAnimation(LookDirection direction);
    /// LEFT points left; any other direction points right.
    void loopPointingAnimation(LookDirection direction);
    /// Looks left, right and left again, a second each, then settles into idle. A second call starts it afresh.
    void playCountdownAnimation();

private:
    void loop(const std::string& name);
};

} // namespace brazemire
