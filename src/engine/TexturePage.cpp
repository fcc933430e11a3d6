/*
 * Holds a picture's pixels until they are uploaded, then only the device texture and the size.
 */
#include "engine/TexturePage.h"

namespace brazemire::engine {

// The size is read from the member, which is declared and so initialised first; the parameter has
// been moved from.
TexturePage::TexturePage(platform::Image image) : _image(std::move(image)), _size(_image.size) {}

TexturePage::TexturePage(std::shared_ptr<platform::Texture> device)
    : _device(std::move(device)), _size(_device ? _device->size() : platform::PixelSize{}) {}

void TexturePage::upload(platform::Renderer& renderer) {
    if (_device || _image.empty()) {
        return;
    }
    _device = renderer.createTexture(_image);
    _image = platform::Image{};
}

} // namespace brazemire::engine
