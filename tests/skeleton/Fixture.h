#pragma once

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonReader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brazemire::skeleton::test {

/// A one-page atlas with a plain region "a", a second plain region "b" and a rotated, trimmed region "r".
inline constexpr const char* kAtlas = R"(
page.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
a
  rotate: false
  xy: 0, 0
  size: 8, 4
  orig: 8, 4
  offset: 0, 0
  index: -1
b
  rotate: false
  xy: 8, 0
  size: 8, 4
  orig: 8, 4
  offset: 0, 0
  index: -1
r
  rotate: true
  xy: 16, 8
  size: 10, 6
  orig: 12, 8
  offset: 1, 2
  index: 3
)";

inline Atlas fixtureAtlas() {
    auto atlas = Atlas::parse(kAtlas, "fixture.atlas");
    EXPECT_TRUE(atlas.ok()) << (atlas.ok() ? "" : atlas.error());
    return atlas.ok() ? *atlas : Atlas();
}

/// Reads a skeleton document over the fixture atlas, failing the test when it does not read.
inline std::shared_ptr<const SkeletonData> fixtureSkeleton(const std::string& json) {
    const auto atlas = fixtureAtlas();
    auto data = readSkeleton(json, "fixture.json", atlas, "fixture");
    EXPECT_TRUE(data.ok()) << (data.ok() ? "" : data.error());
    return data.ok() ? *data : nullptr;
}

} // namespace brazemire::skeleton::test
