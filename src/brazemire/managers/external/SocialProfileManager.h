#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Texture;
}

namespace brazemire {

/// Other players' profile pictures by social id, kept for the rest of the run. This build's social network
/// has no picture service: each player's picture is drawn here from their id, the same every time, so a
/// friend is known again by it.
class SocialProfileManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 33;
    engine::ComponentKind kind() const override { return kKind; }

    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

    static constexpr int kPictureSize = 64;

    /// Calls back once: at once for a picture made already, else on a later frame.
    void getProfilePicTexture(const std::string& id, TextureCallback toCallOnLoaded);

    /// The picture's pixels (RGBA, `kPictureSize` square): a disc in two colours taken from the id.
    static std::vector<std::uint8_t> drawPicture(const std::string& id);

private:
    std::map<std::string, std::shared_ptr<engine::Texture>> _textureMap;
};

} // namespace brazemire
