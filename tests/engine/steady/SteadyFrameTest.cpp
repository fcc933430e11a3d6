#include "AssetFolder.h"
#include "SteadyScene.h"
#include "engine/Font.h"
#include "platform/Font.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// This executable counts every allocation, so that a steady frame can be shown to make none.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace brazemire::engine {
namespace {

TEST(SteadyFrameTest, ASteadyFrameAllocatesNothing) {
    auto face = platform::loadFont(testing::AssetFolder::robotoBytes());
    ASSERT_TRUE(face.ok());
    testing::SteadyScene scene(std::make_shared<Font>(std::move(face.value())));
    // The first frames size the buffers and rasterise the glyphs.
    for (int i = 0; i < 5; ++i) {
        scene.frame();
    }
    const long before = allocations.load();
    for (int i = 0; i < 120; ++i) {
        scene.frame();
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

} // namespace
} // namespace brazemire::engine
