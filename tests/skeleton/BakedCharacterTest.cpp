/*
 * Reads one character from the baked assets on disk, if there is one, and runs it through atlas,
 * skeleton reader, animation state and world transform. The test is skipped when no character is
 * found, so it passes on a tree without assets.
 */
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonReader.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace brazemire::skeleton {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, which the atlas parser then refuses.
std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The first character folder the baker has written ("<pack>/actor/<id>/<id>.atlas"), if the assets were baked.
std::optional<fs::path> bakedCharacter() {
    const char* testData = std::getenv("BRAZEMIRE_TEST_DATA");
    if (testData == nullptr) {
        return std::nullopt;
    }
    const auto assets = fs::path(testData) / ".." / ".." / "build" / "assets";
    std::error_code error;
    // Given an error code, the iterator of a missing folder starts at its end instead of throwing,
    // so a pack without "actor" is passed over. Listing order is unspecified, so which character
    // comes first may vary.
    for (const auto& pack : fs::directory_iterator(assets, error)) {
        for (const auto& folder : fs::directory_iterator(pack.path() / "actor", error)) {
            const auto name = folder.path().filename().string();
            if (fs::exists(folder.path() / (name + ".atlas")) && fs::exists(folder.path() / (name + ".json"))) {
                return folder.path();
            }
        }
    }
    return std::nullopt;
}

TEST(BakedCharacter, ReadsPosesAndPlaysEveryAnimation) {
    const auto folder = bakedCharacter();
    if (!folder) {
        GTEST_SKIP() << "no baked character under build/assets";
    }
    const auto name = folder->filename().string();
    const auto atlas = Atlas::parse(fileText(*folder / (name + ".atlas")), name + ".atlas");
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    const auto data = readSkeleton(fileText(*folder / (name + ".json")), name + ".json", *atlas, name);
    ASSERT_TRUE(data.ok()) << data.error();
    ASSERT_FALSE((*data)->animations.empty());

    Skeleton skeleton(*data);
    skeleton.setFlipY(true);
    AnimationState state(*data);
    for (const auto& animation : (*data)->animations) {
        ASSERT_TRUE(state.setAnimation(0, animation.name(), false).ok());
        // Half the duration lands between the first and last moment, where keys have to be
        // blended.
        state.update(animation.duration() / 2);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        for (const auto& bone : skeleton.bones()) {
            // A NaN or infinity in one bone would spread to the bones below it.
            ASSERT_TRUE(std::isfinite(bone.worldX) && std::isfinite(bone.worldY)) << animation.name();
        }
    }
    // Every slot the setup pose fills shows a region, since the baker writes regions only.
    skeleton.setToSetupPose();
    for (std::size_t i = 0; i < skeleton.slots().size(); ++i) {
        EXPECT_EQ((*data)->slots[i].attachment.has_value(), skeleton.slots()[i].attachment != nullptr)
            << (*data)->slots[i].name;
    }
}

} // namespace
} // namespace brazemire::skeleton
