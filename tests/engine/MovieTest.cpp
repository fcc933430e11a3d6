/*
 * Plays two flipbooks through a MoviePlayer and checks which picture is on show after a given
 * time. SetUp makes "idle" from pictures 0 and 1 and "open" from 2 to 4; seconds() walks the
 * holder in sixtieths, and shown() turns the texture on show back into its index.
 */
#include "Fakes.h"
#include "engine/Entity.h"
#include "engine/Flipbook.h"
#include "engine/ImageSprite.h"
#include "engine/MoviePlayer.h"
#include "engine/TreeWalk.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brazemire::engine {
namespace {

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto idle = std::make_shared<Flipbook>("idle", std::vector{pictures[0], pictures[1]});
        idle->setDuration(0.4); // 0.2 s a picture
        auto open = std::make_shared<Flipbook>("open", std::vector{pictures[2], pictures[3], pictures[4]});
        open->setDuration(0.3);
        player = std::make_shared<MoviePlayer>(std::make_shared<MovieLibrary>(std::vector{idle, open}));
        holder->addComponent(player);
    }
    void seconds(double duration) {
        // Rounded, not cut off, because a product such as 0.15 * 60 can fall just short of a whole
        // number and would lose a frame.
        const auto frames = static_cast<int>(std::lround(duration * 60));
        for (int i = 0; i < frames; ++i) {
            walk.update(*holder, 1.0 / 60);
        }
    }
    // Compares textures by pointer, so the five equal-sized pictures stay distinct; -1 means none
    // of them is shown.
    int shown() const {
        auto picture = player->movieEntity()->getComponent<ImageSprite>();
        for (int i = 0; i < 5; ++i) {
            if (picture->texture() == pictures[i]) {
                return i;
            }
        }
        return -1;
    }

    std::vector<std::shared_ptr<Texture>> pictures{testing::makeTexture(1, 1), testing::makeTexture(1, 1),
                                                   testing::makeTexture(1, 1), testing::makeTexture(1, 1),
                                                   testing::makeTexture(1, 1)};
    std::shared_ptr<Entity> holder = Entity::create();
    std::shared_ptr<MoviePlayer> player;
    TreeWalk walk;
};

TEST_F(MovieTest, ALoopSharesItsDurationAmongItsPictures) {
    player->loop("idle");
    EXPECT_EQ(shown(), 0);
    seconds(0.25);
    EXPECT_EQ(shown(), 1);
    // 0.25 + 0.2 is 0.45 s, which wraps round the 0.4 s loop to 0.05 s, within the first picture.
    seconds(0.2);
    EXPECT_EQ(shown(), 0);
}

TEST_F(MovieTest, AOneShotGivesWayToTheLoopWhereItWasInterrupted) {
    player->loop("idle");
    seconds(0.25);
    player->play("open");
    EXPECT_EQ(shown(), 2);
    seconds(0.15);
    EXPECT_EQ(shown(), 3);
    // 0.15 + 0.2 is 0.35 s, past the 0.3 s of "open", so the loop is back.
    seconds(0.2);
    EXPECT_EQ(shown(), 1) << "back to the loop's second picture, where it stood";
    EXPECT_TRUE(player->oneShotName().empty());
}

TEST_F(MovieTest, AnUnknownNameChangesNothing) {
    player->loop("idle");
    player->loop("dance");
    player->play("dance");
    EXPECT_EQ(player->loopingName(), "idle");
    EXPECT_EQ(shown(), 0);
}

} // namespace
} // namespace brazemire::engine
