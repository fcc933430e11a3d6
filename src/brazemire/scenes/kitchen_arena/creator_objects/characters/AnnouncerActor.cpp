#include "brazemire/scenes/kitchen_arena/creator_objects/characters/AnnouncerActor.h"

#include "animated_sprite/AnimatedSprite.h"
#include "engine/Entity.h"
#include "engine/Script.h"
#include "engine/ScriptRunner.h"

namespace brazemire {

namespace {

constexpr const char* kIdle = "idle";
constexpr const char* kLookLeft = "look_left";
constexpr const char* kLookRight = "look_right";

} // namespace

void AnnouncerActor::loop(const std::string& name) {
    if (const auto& sprite = get_animatedSprite()) {
        sprite->loopAnimation(name);
    }
}

void AnnouncerActor::loopIdleAnimation() {
    loop(kIdle);
}

void AnnouncerActor::loopAnnouncingAnimation() {
    loop("announcing");
}

void AnnouncerActor::loopLookAnimation(LookDirection direction) {
    loop(direction == LookDirection::LEFT ? kLookLeft : kLookRight);
}

void AnnouncerActor::loopPointingAnimation(LookDirection direction) {
    loop(direction == LookDirection::LEFT ? "pointing_left" : "pointing_right");
}

void AnnouncerActor::playCountdownAnimation() {
    engine::Entity* owner = entityPointer();
    if (owner == nullptr) {
        return;
    }
    // The entity's one runner: a new one takes the old one's place, and the glance it ran stops with it.
    auto runner = std::make_shared<engine::ScriptRunner>();
    owner->addComponent(runner);
    // The first look shows at once; a runner's steps start at its next update.
    loop(kLookLeft);
    using namespace engine::script;
    runner->run(sequenceOf(delay(kGlanceSeconds), call([this] { loop(kLookRight); }), delay(kGlanceSeconds),
                           call([this] { loop(kLookLeft); }), delay(kGlanceSeconds), call([this] { loop(kIdle); })));
}

} // namespace brazemire
