/*
 * Gathers vertices and indices and passes them to the renderer in one draw whenever the state they
 * share is about to change. quad() and triangles() go through switchTo(), while setClip() compares
 * clips itself; both paths flush before storing the new state, so gathered geometry is drawn with
 * the texture, blend mode and clip it was added under. A frame runs from begin() to present(), and
 * flush() may come at any point between them.
 */
#include "engine/DrawBatcher.h"

namespace brazemire::engine {

// Geometry left from a frame that was never presented is dropped here, not drawn.
void DrawBatcher::begin(platform::Rgba clearColor) {
    _vertices.clear();
    _indices.clear();
    _texture = nullptr;
    _blend = platform::BlendMode::Normal;
    _clip.reset();
    _drawCalls = 0;
    _renderer.begin(clearColor);
    // Sent directly because setClip() skips a value equal to _clip, which was just emptied, and so
    // would leave an older clip on the device.
    _renderer.setClip(std::nullopt);
}

void DrawBatcher::flush() {
    if (_indices.empty()) {
        return;
    }
    _renderer.draw(_texture, _blend, _vertices, _indices);
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

void DrawBatcher::setClip(std::optional<platform::PixelRect> clip) {
    if (clip == _clip) {
        return;
    }
    flush();
    _clip = clip;
    _renderer.setClip(clip);
}

void DrawBatcher::switchTo(const platform::Texture* texture, platform::BlendMode blend) {
    if (texture != _texture || blend != _blend) {
        flush();
        _texture = texture;
        _blend = blend;
    }
}

void DrawBatcher::quad(const platform::Texture* texture, platform::BlendMode blend, const Point (&corners)[4],
                       const Rect& uv, platform::Rgba color) {
    switchTo(texture, blend);
    const int base = static_cast<int>(_vertices.size());
    const float u0 = static_cast<float>(uv.x);
    const float v0 = static_cast<float>(uv.y);
    const float u1 = static_cast<float>(uv.right());
    const float v1 = static_cast<float>(uv.bottom());
    _vertices.push_back({static_cast<float>(corners[0].x), static_cast<float>(corners[0].y), color, u0, v0});
    _vertices.push_back({static_cast<float>(corners[1].x), static_cast<float>(corners[1].y), color, u1, v0});
    _vertices.push_back({static_cast<float>(corners[2].x), static_cast<float>(corners[2].y), color, u1, v1});
    _vertices.push_back({static_cast<float>(corners[3].x), static_cast<float>(corners[3].y), color, u0, v1});
    // Two triangles share the diagonal from corner 0 to corner 2. With 4 vertices already
    // gathered, base is 4 and the indices added are 4, 5, 6, 4, 6, 7.
    for (int offset : {0, 1, 2, 0, 2, 3}) {
        _indices.push_back(base + offset);
    }
}

void DrawBatcher::triangles(const platform::Texture* texture, platform::BlendMode blend,
                            std::span<const platform::Vertex> vertices, std::span<const int> indices) {
    switchTo(texture, blend);
    // Read before the insert, because the caller's indices count from its own first vertex: with 8
    // vertices gathered, its index 2 becomes 10.
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        _indices.push_back(base + index);
    }
}

void DrawBatcher::present() {
    flush();
    // Copied after the flush so that the last batch is counted too.
    _drawCallsLastFrame = _drawCalls;
    _renderer.present();
}

} // namespace brazemire::engine
