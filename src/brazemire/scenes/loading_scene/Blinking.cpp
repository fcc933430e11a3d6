/*
 * Runs an endless two-step alpha script on the sprite from a runner that sits on a fresh child
 * entity, so the host's own components are left as they are.
 */
#include "brazemire/scenes/loading_scene/Blinking.h"

#include "engine/Entity.h"
#include "engine/Script.h"
#include "engine/ScriptRunner.h"
#include "engine/Sprite.h"

namespace brazemire {

namespace {
// Length of one fade, so a full cycle of down and up takes 2 seconds.
constexpr double kHalfBlinkSeconds = 1;
constexpr int kForever = -1;
} // namespace

void blinkContinuously(engine::Entity& host, engine::Sprite& sprite, double lowAlpha) {
    auto blinker = engine::Entity::create("blink");
    host.addChild(blinker);
    auto runner = std::make_shared<engine::ScriptRunner>();
    blinker->addComponent(runner);
    runner->run(engine::script::repeat(
        engine::script::sequenceOf(engine::script::animateTo(sprite, sprite.alpha, lowAlpha, kHalfBlinkSeconds),
                                   engine::script::animateTo(sprite, sprite.alpha, 1, kHalfBlinkSeconds)),
        kForever));
}

} // namespace brazemire
