#pragma once

#include "platform/Renderer.h"

namespace brazemire::platform::internal {

/// A drawing device for play that nobody watches: its textures know their sizes and hold no pixels, and what is
/// drawn goes nowhere, so a long undrawn run spends nothing on pictures. A frame cannot be read back from it.
class BlankRenderer final : public Renderer {
public:
    explicit BlankRenderer(PixelSize output) : _output(output) {}

    PixelSize outputSize() const override { return _output; }
    std::shared_ptr<Texture> createTexture(const Image& image) override;
    void updateTexture(Texture&, const Image&) override {}
    void begin(Rgba) override { _drawCalls = 0; }
    void setClip(std::optional<PixelRect>) override {}
    void draw(const Texture*, BlendMode, std::span<const Vertex>, std::span<const int>) override { ++_drawCalls; }
    void present() override { _drawCallsLastFrame = _drawCalls; }
    Result<Image> readPixels() override;
    int drawCallsLastFrame() const override { return _drawCallsLastFrame; }
    bool needsPixels() const override { return false; }

private:
    PixelSize _output;
    int _drawCalls = 0;
    int _drawCallsLastFrame = 0;
};

} // namespace brazemire::platform::internal
