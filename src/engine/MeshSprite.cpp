/*
 * Holds one indexed triangle mesh and, on each draw, moves its corners through the context's
 * transform, shades them and hands them to the batcher with the triangle indices. setMesh checks
 * the indices once when the mesh is replaced, so draw passes them on without looking at them
 * again.
 */
#include "engine/MeshSprite.h"

#include "engine/DrawBatcher.h"
#include "engine/SpriteDrawing.h"

#include <algorithm>

namespace brazemire::engine {

void MeshSprite::setMesh(std::shared_ptr<TexturePage> page, std::vector<Corner> corners, std::vector<int> triangles) {
    _page = std::move(page);
    _corners = std::move(corners);
    // A triangle that names a corner the mesh lacks would read past the list; such meshes draw nothing.
    const auto count = static_cast<int>(_corners.size());
    const bool valid = triangles.size() % 3 == 0 &&
                       std::all_of(triangles.begin(), triangles.end(), [count](int i) { return i >= 0 && i < count; });
    _triangles = valid ? std::move(triangles) : std::vector<int>{};
    // The extent grows from zero, so corners at x -5 and 20 give a natural width of 20, not 25. A
    // mesh refused above still gets its size here.
    _extent = {};
    for (const Corner& corner : _corners) {
        _extent.x = std::max(_extent.x, corner.position.x);
        _extent.y = std::max(_extent.y, corner.position.y);
    }
}

void MeshSprite::clear() {
    _page.reset();
    _corners.clear();
    _triangles.clear();
    _extent = {};
}

void MeshSprite::draw(const DrawContext& context) const {
    // A mesh without a page is still drawn, with a null device; a page that is not uploaded yet
    // holds it back.
    if (_triangles.empty() || (_page && !_page->isUploaded())) {
        return;
    }
    _scratch.resize(_corners.size());
    for (std::size_t i = 0; i < _corners.size(); ++i) {
        const Corner& corner = _corners[i];
        const Point at = context.transform.apply(corner.position);
        _scratch[i] = {static_cast<float>(at.x), static_cast<float>(at.y), shadeOf(context, corner.color),
                       static_cast<float>(corner.uv.x), static_cast<float>(corner.uv.y)};
    }
    context.batcher.triangles(_page ? _page->device() : nullptr, blendMode(), _scratch, _triangles);
}

} // namespace brazemire::engine
