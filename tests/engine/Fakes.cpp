/*
 * Wraps a fake device texture in a page and a picture, so tests get a drawable texture without any
 * upload.
 */
#include "Fakes.h"

#include "engine/Texture.h"
#include "engine/TexturePage.h"

namespace brazemire::engine::testing {

std::shared_ptr<Texture> makeTexture(int width, int height, double density) {
    auto page = std::make_shared<TexturePage>(std::make_shared<FakeTexture>(platform::PixelSize{width, height}));
    return std::make_shared<Texture>(page, density);
}

} // namespace brazemire::engine::testing
