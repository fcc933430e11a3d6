/*
 * Loads a skeleton folder in the order its parts need each other: the atlas with its pages, then
 * the skeleton text, which is read against that atlas. The first step to fail ends the load with
 * its own message.
 */
#include "spine_adapter/SpineData.h"

#include "engine/AssetLoader.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonReader.h"
#include "spine_adapter/SkeletonFolder.h"
#include "spine_adapter/SpineTextureAtlas.h"

namespace brazemire::spine_adapter {

platform::Result<std::shared_ptr<SpineData>> SpineData::load(engine::AssetLoader& assets,
                                                             const std::string& directory) {
    auto atlas = SpineTextureAtlas::load(assets, directory);
    if (!atlas) {
        return platform::Failure{atlas.error()};
    }
    const std::string fileName = SkeletonFolder::skeletonFile(directory);
    const auto text = assets.getFile(fileName);
    if (!text) {
        return platform::Failure{"The skeleton \"" + fileName + "\" is in no loaded pack"};
    }
    const std::string name = SkeletonFolder::name(directory);
    // The reader borrows the atlas here, so the pointer may be moved on only after this call.
    auto data = skeleton::readSkeleton(*text, fileName, (*atlas)->atlas(), name);
    if (!data) {
        return platform::Failure{data.error()};
    }
    return std::make_shared<SpineData>(name, std::move(*atlas), std::move(*data));
}

// The skeleton is made from _data, as the parameter is already moved from; _data must therefore
// stay declared before _skeleton.
SpineData::SpineData(std::string name, std::shared_ptr<const SpineTextureAtlas> atlas,
                     std::shared_ptr<const skeleton::SkeletonData> data)
    : _name(std::move(name)), _atlas(std::move(atlas)), _data(std::move(data)),
      _skeleton(std::make_shared<skeleton::Skeleton>(_data)) {}

} // namespace brazemire::spine_adapter
