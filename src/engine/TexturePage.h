#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Renderer.h"

#include <memory>

namespace brazemire::engine {

/// One picture's pixels: decoded off the game's thread, then handed to the drawing device on the game's
/// thread. Every texture cut from it shares it; the device copy goes with the last of them.
class TexturePage {
public:
    explicit TexturePage(platform::Image image);
    /// A page whose pixels already live on the device.
    explicit TexturePage(std::shared_ptr<platform::Texture> device);

    platform::PixelSize pixelSize() const { return _size; }
    bool isUploaded() const { return _device != nullptr; }
    /// Hands the pixels to the device and frees the decoded copy; does nothing when already uploaded.
    void upload(platform::Renderer& renderer);
    /// How many bytes upload() moves; 0 once uploaded. Counted from the size, so that a device that keeps no
    /// pixels takes pictures at the same pace as one that does.
    std::size_t uploadBytes() const {
        return _image.empty()
                   ? 0
                   : static_cast<std::size_t>(_image.size.width) * static_cast<std::size_t>(_image.size.height) * 4;
    }
    const platform::Texture* device() const { return _device.get(); }

private:
    platform::Image _image;
    std::shared_ptr<platform::Texture> _device;
    platform::PixelSize _size;
};

} // namespace brazemire::engine
