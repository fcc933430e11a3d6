#pragma once

#include "platform/Result.h"
#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"

#include <memory>
#include <string_view>

namespace brazemire::skeleton {

/// Reads skeleton JSON of the 2.1 layout, giving every region attachment its region of `atlas`.
///
/// Meshes, bounding boxes, IK, events and flip and deform timelines are read past: nothing here draws or
/// uses them. A failure names `sourceName` and what was wrong.
platform::Result<std::shared_ptr<const SkeletonData>> readSkeleton(std::string_view text, std::string_view sourceName,
                                                                   const Atlas& atlas, std::string name);

} // namespace brazemire::skeleton
