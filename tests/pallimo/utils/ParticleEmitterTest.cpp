/*
 * Fires bursts of particles under a layer of a small layout and steps time to see them spread,
 * fade and disappear. The fixture attaches the emitter to the same entity that receives the
 * particles, and particles() lists those still present. Starting points and colours are checked at
 * once, flight and removal after time has run.
 */
#include "pallimo/utils/particle_emitter/ParticleEmitter.h"

#include "engine/Entity.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/SceneLayout.h"
#include "pallimo/utils/particle_emitter/Particle.h"
#include "support/SteppedRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace brazemire::pallimo {
namespace {

using brazemire::testing::SteppedRun;
using brazemire::testing::TestPacks;

constexpr double kFrame = 1.0 / 60;
// These two must match the size written in the fixture's layout, since start points and flight
// limits are worked out from them.
constexpr double kLayoutWidth = 1025;
constexpr double kLayoutHeight = 771;

/// The rewards screen's burst: an emitter inside a layout, and the entity its confetti lands under.
class ParticleEmitterTest : public ::testing::Test {
protected:
    ParticleEmitterTest() : run(packs) {
        auto document = engine::LayoutDocument::parse(
            R"({"format": 1, "width": 1025, "height": 771, "layers": [{"name": "fx", "objects": []}]})",
            "Rewards.scene");
        EXPECT_TRUE(document.ok());
        layout = run.runtime().layouts().build(document.value(), "Rewards", run.root());
        confetti = layout->layer("fx");
        confetti->addComponent(emitter);
    }

    // Looks only at direct children and skips those without a Particle, so the result shrinks as
    // particles expire.
    std::vector<std::shared_ptr<Particle>> particles() const {
        std::vector<std::shared_ptr<Particle>> found;
        for (const auto& child : confetti->children()) {
            if (auto particle = child->getComponent<Particle>()) {
                found.push_back(particle);
            }
        }
        return found;
    }

    TestPacks packs;
    SteppedRun run;
    std::shared_ptr<engine::SceneLayout> layout;
    std::shared_ptr<engine::Entity> confetti;
    // The initializer runs before the constructor body, which already attaches the emitter.
    std::shared_ptr<ParticleEmitter> emitter = std::make_shared<ParticleEmitter>();
};

TEST_F(ParticleEmitterTest, ABurstFliesOutFromTheTopCentreAndVanishesWhenItsTimeIsUp) {
    // Asks for 50 particles that live 4 seconds with a spread of 2; the last two values give the
    // size of each square.
    emitter->explode<Particle>(50, *confetti, 4, 2, 10.0, 10.0);
    // These shared pointers keep the particles readable after they have left the layer.
    auto burst = particles();
    ASSERT_EQ(burst.size(), 50U);
    std::set<std::uint32_t> colours;
    for (const auto& particle : burst) {
        EXPECT_DOUBLE_EQ(particle->x, kLayoutWidth / 2);
        EXPECT_DOUBLE_EQ(particle->y, 0);
        EXPECT_DOUBLE_EQ(particle->naturalWidth(), 10);
        EXPECT_DOUBLE_EQ(particle->lifeTime(), 4);
        EXPECT_GE(particle->scaleX, 0.5);
        EXPECT_LT(particle->scaleX, 1);
        EXPECT_DOUBLE_EQ(particle->scaleX, particle->scaleY);
        colours.insert(engine::rgbOf(particle->color()));
    }
    // Colours are drawn at random and may repeat, so the test asks for more than 40 different
    // ones, not for 50.
    EXPECT_GT(colours.size(), 40U) << "each square draws a colour of its own";

    // Stops two frames before the end, when all are still there but nearly faded out. The four
    // frames run later pass the end by two.
    run.runFor(4 - 2 * kFrame);
    ASSERT_EQ(particles().size(), 50U);
    for (const auto& particle : burst) {
        // With a spread of 2 a particle may drift up to 2 * 1025 = 2050 to either side.
        EXPECT_LE(std::abs(particle->x - kLayoutWidth / 2), 2 * kLayoutWidth);
        EXPECT_GE(particle->y, 0);
        EXPECT_LE(particle->y, 4 * kLayoutHeight);
        EXPECT_LT(particle->alpha, 0.05);
        EXPECT_GE(particle->rotation, -360);
        EXPECT_LT(particle->rotation, 360);
    }
    run.runFor(4 * kFrame);
    EXPECT_TRUE(particles().empty());
    for (const auto& particle : burst) {
        EXPECT_TRUE(particle->entity() == nullptr || particle->entity()->isDisposed());
    }
}

TEST_F(ParticleEmitterTest, WithoutSpreadTheConfettiSpinsAndFadesWhereItStarted) {
    emitter->explode<Particle>(5, *confetti, 1, 0, 10.0, 10.0);
    run.runFor(0.5);
    for (const auto& particle : particles()) {
        EXPECT_DOUBLE_EQ(particle->x, kLayoutWidth / 2);
        EXPECT_DOUBLE_EQ(particle->y, 0);
        // Halfway through a life of one second alpha is about a half. The tolerance covers nearly
        // two frames of fading.
        EXPECT_NEAR(particle->alpha, 0.5, 0.03);
    }
}

TEST_F(ParticleEmitterTest, TheEmitterCanBurstAgainWhileABurstIsUnderWay) {
    // The first burst lives from 0 to 1 second and the second from 0.5 to 1.5. That leaves 3 + 4 =
    // 7 particles at 0.5, 4 at 1.1 and none at 1.6.
    emitter->explode<Particle>(3, *confetti, 1, 1, 4.0, 4.0);
    run.runFor(0.5);
    emitter->explode<Particle>(4, *confetti, 1, 1, 4.0, 4.0);
    EXPECT_EQ(particles().size(), 7U);
    run.runFor(0.6);
    EXPECT_EQ(particles().size(), 4U);
    run.runFor(0.5);
    EXPECT_TRUE(particles().empty());
}

} // namespace
} // namespace brazemire::pallimo
