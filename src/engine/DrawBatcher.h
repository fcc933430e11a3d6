#pragma once

#include "engine/Geometry.h"
#include "platform/Geometry.h"
#include "platform/Renderer.h"

#include <optional>
#include <span>
#include <vector>

namespace brazemire::engine {

/// Gathers the triangles of a frame and hands each run that shares a texture, a blend mode and a clip to the
/// drawing device in one call. Its buffers keep their size from frame to frame, so a steady frame allocates
/// nothing.
class DrawBatcher {
public:
    explicit DrawBatcher(platform::Renderer& renderer) : _renderer(renderer) {}

    platform::Renderer& renderer() { return _renderer; }

    /// Starts a frame on the device.
    void begin(platform::Rgba clearColor);
    /// Restricts what follows to a rectangle of output pixels, or lifts the restriction.
    void setClip(std::optional<platform::PixelRect> clip);
    const std::optional<platform::PixelRect>& clip() const { return _clip; }
    /// One textured quad; corners in output pixels clockwise from the top-left, `uv` the page rectangle
    /// (0..1). A null texture draws flat colour.
    void quad(const platform::Texture* texture, platform::BlendMode blend, const Point (&corners)[4], const Rect& uv,
              platform::Rgba color);
    /// Indexed triangles of flat colour or of one texture, positions already in output pixels.
    void triangles(const platform::Texture* texture, platform::BlendMode blend,
                   std::span<const platform::Vertex> vertices, std::span<const int> indices);
    /// Hands over what is gathered and shows the frame.
    void present();
    /// Hands over what is gathered without ending the frame.
    void flush();

    /// Draw calls of the frame ended last, as this batcher counted them.
    int drawCallsLastFrame() const { return _drawCallsLastFrame; }

private:
    void switchTo(const platform::Texture* texture, platform::BlendMode blend);

    platform::Renderer& _renderer;
    std::vector<platform::Vertex> _vertices;
    std::vector<int> _indices;
    const platform::Texture* _texture = nullptr;
    platform::BlendMode _blend = platform::BlendMode::Normal;
    std::optional<platform::PixelRect> _clip;
    int _drawCalls = 0;
    int _drawCallsLastFrame = 0;
};

} // namespace brazemire::engine
