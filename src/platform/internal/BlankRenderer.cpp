/*
 * Makes textures that carry a size and no pixels, and answers each request for a frame's pixels
 * with a failure.
 */
#include "platform/internal/BlankRenderer.h"

namespace brazemire::platform::internal {

namespace {

class BlankTexture final : public Texture {
public:
    explicit BlankTexture(PixelSize size) : _size(size) {}
    PixelSize size() const override { return _size; }

private:
    PixelSize _size;
};

} // namespace

std::shared_ptr<Texture> BlankRenderer::createTexture(const Image& image) {
    // An empty image gives null, as the interface allows; otherwise only the size is kept.
    if (image.empty()) {
        return nullptr;
    }
    return std::make_shared<BlankTexture>(image.size);
}

Result<Image> BlankRenderer::readPixels() {
    return Failure{"This run draws nothing: start it with pictures to take a screenshot"};
}

} // namespace brazemire::platform::internal
