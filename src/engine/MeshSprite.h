#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <memory>
#include <vector>

namespace brazemire::engine {

/// Textured triangles in the sprite's own units, each corner with its own picture coordinate and colour; what
/// skeletal animation draws its attachments with. The mesh may be replaced every frame.
class MeshSprite : public Sprite {
public:
    struct Corner {
        Point position;
        Point uv; ///< 0..1 across the page
        Rgba color;
    };

    /// Replaces the mesh; the triangles index into `corners`, three a triangle. Corners are drawn from `page`.
    void setMesh(std::shared_ptr<TexturePage> page, std::vector<Corner> corners, std::vector<int> triangles);
    void clear();

    double naturalWidth() const override { return _extent.x; }
    double naturalHeight() const override { return _extent.y; }
    void draw(const DrawContext& context) const override;

private:
    std::shared_ptr<TexturePage> _page;
    std::vector<Corner> _corners;
    std::vector<int> _triangles;
    Point _extent;
    mutable std::vector<platform::Vertex> _scratch;
};

} // namespace brazemire::engine
