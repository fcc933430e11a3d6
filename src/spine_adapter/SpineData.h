#pragma once

#include "platform/Result.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class AssetLoader;
}

namespace brazemire::skeleton {
class Skeleton;
struct SkeletonData;
} // namespace brazemire::skeleton

namespace brazemire::spine_adapter {

class SpineTextureAtlas;

/// A skeleton folder read from the loaded packs: its atlas with the page pictures, the skeleton data named
/// after the folder, and one skeleton made of that data for a movie to pose.
class SpineData {
public:
    /// Reads "<directory>/<name>.atlas" and "<directory>/<name>.json". Fails, naming the file and what was
    /// wrong, when either is missing or broken or a page picture is missing.
    static platform::Result<std::shared_ptr<SpineData>> load(engine::AssetLoader& assets, const std::string& directory);

    SpineData(std::string name, std::shared_ptr<const SpineTextureAtlas> atlas,
              std::shared_ptr<const skeleton::SkeletonData> data);

    const std::string& name() const { return _name; }
    const std::shared_ptr<const SpineTextureAtlas>& atlas() const { return _atlas; }
    const std::shared_ptr<const skeleton::SkeletonData>& skeletonData() const { return _data; }
    const std::shared_ptr<skeleton::Skeleton>& skeleton() const { return _skeleton; }

private:
    std::string _name;
    std::shared_ptr<const SpineTextureAtlas> _atlas;
    std::shared_ptr<const skeleton::SkeletonData> _data;
    std::shared_ptr<skeleton::Skeleton> _skeleton;
};

} // namespace brazemire::spine_adapter
