#pragma once

#include "platform/Renderer.h"

#include <optional>
#include <vector>

namespace brazemire::platform {

/// One batch of a frame, as the game handed it to the renderer, with the clip that stood around it.
struct RecordedDraw {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    std::optional<PixelRect> clip;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

struct RecordedFrame {
    Rgba clearColor;
    std::vector<RecordedDraw> draws;
};

/// Passes every call on to another renderer and, for measuring, keeps what the last whole frame drew and how long
/// the frames took: from one present to the next, and the part of that spent inside the renderer below.
class RecordingRenderer final : public Renderer {
public:
    explicit RecordingRenderer(Renderer& inner) : _inner(inner) {}

    PixelSize outputSize() const override { return _inner.outputSize(); }
    std::shared_ptr<Texture> createTexture(const Image& image) override { return _inner.createTexture(image); }
    void updateTexture(Texture& texture, const Image& image) override { _inner.updateTexture(texture, image); }
    void begin(Rgba clearColor) override;
    void setClip(std::optional<PixelRect> clip) override;
    void draw(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
              std::span<const int> indices) override;
    void present() override;
    Result<Image> readPixels() override { return _inner.readPixels(); }
    int drawCallsLastFrame() const override { return _inner.drawCallsLastFrame(); }

    Renderer& inner() { return _inner; }
    /// The textures it names belong to the game and live only as long as what drew them.
    const RecordedFrame& lastFrame() const { return _last; }

    struct FrameTiming {
        double seconds = 0;
        double insideRendererSeconds = 0;
    };
    /// Frames completed since the last call, oldest first; the first frame after a call counts from that call.
    std::vector<FrameTiming> takeTimings();

private:
    double now() const;

    Renderer& _inner;
    RecordedFrame _current;
    RecordedFrame _last;
    std::optional<PixelRect> _clip;
    std::optional<double> _lastPresent;
    double _inside = 0;
    std::vector<FrameTiming> _timings;
};

/// Draws a recorded frame again and again with nothing but SDL's own calls, as a bare loop that knows no game
/// would, and gives the seconds of each frame from one present to the next. The frame must have been drawn by
/// `renderer`, which must be the drawing of a window or canvas of this layer.
Result<std::vector<double>> timeBareFrames(Renderer& renderer, const RecordedFrame& frame, int frames);

} // namespace brazemire::platform
