/*
 * Keeps each distinct glyph and style once, packed in shelves on texture pages. On a miss, glyph
 * rasterises through the face and pack copies the coverage into the last page's pixels, marking
 * that page dirty. uploadChanges must run before drawing, because until then the new coverage
 * exists only in those pixels and not in the device texture.
 */
#include "engine/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace brazemire::engine {

namespace {

constexpr int kPageSize = 1024;
/// Empty pixels around every glyph, so that filtering never bleeds a neighbour in.
constexpr int kPadding = 1;

} // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<char32_t>{}(key.codePoint);
    hash = hash * 31 + std::hash<int>{}(key.pixelSize);
    hash = hash * 31 + std::hash<int>{}(key.outlineTenths);
    return hash * 2 + (key.bold ? 1 : 0);
}

const GlyphAtlas::Entry& GlyphAtlas::glyph(char32_t codePoint, const platform::GlyphStyle& style,
                                           platform::Renderer& renderer) {
    // The outline is keyed in tenths of a pixel, so 1.52 and 1.54 both become 15 and share
    // whichever was rasterised first.
    const Key key{codePoint, style.pixelSize, style.bold, static_cast<int>(std::lround(style.outlinePixels * 10))};
    auto found = _entries.find(key);
    if (found != _entries.end()) {
        return found->second;
    }
    const platform::Glyph& raster = _face.glyph(codePoint, style);
    // References into an unordered_map survive rehashing, so entries handed out earlier stay valid
    // as more are added.
    return _entries.emplace(key, pack(raster, renderer)).first->second;
}

GlyphAtlas::Entry GlyphAtlas::pack(const platform::Glyph& glyph, platform::Renderer& renderer) {
    Entry entry;
    entry.width = glyph.width;
    entry.height = glyph.height;
    entry.bearingX = glyph.bearingX;
    entry.bearingY = glyph.bearingY;
    // A blank glyph takes no room, but its entry is still cached with its bearings.
    if (glyph.width <= 0 || glyph.height <= 0) {
        return entry;
    }
    const int width = std::min(glyph.width, kPageSize - 2 * kPadding);
    const int height = std::min(glyph.height, kPageSize - 2 * kPadding);
    Page* page = _pages.empty() ? nullptr : &_pages.back();
    // A 20 by 30 glyph at (1, 1) moves shelfX to 22; when a later glyph no longer fits across, the
    // next shelf starts at y 32.
    if (page && page->shelfX + width + kPadding > kPageSize) {
        page->shelfY += page->shelfHeight + kPadding;
        page->shelfX = kPadding;
        page->shelfHeight = 0;
    }
    if (!page || page->shelfY + height + kPadding > kPageSize) {
        Page fresh;
        fresh.pixels.size = {kPageSize, kPageSize};
        // White everywhere: the coverage goes into alpha and the text's colour tints it.
        fresh.pixels.rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 255);
        for (std::size_t i = 3; i < fresh.pixels.rgba.size(); i += 4) {
            fresh.pixels.rgba[i] = 0;
        }
        fresh.device = renderer.createTexture(fresh.pixels);
        fresh.shelfX = kPadding;
        fresh.shelfY = kPadding;
        _pages.push_back(std::move(fresh));
        page = &_pages.back();
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::size_t to =
                (static_cast<std::size_t>(page->shelfY + row) * kPageSize + page->shelfX + column) * 4 + 3;
            // The source row steps by the glyph's full width, not the cropped one, or a cropped
            // glyph would shear.
            page->pixels.rgba[to] = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column];
        }
    }
    // The texture sits behind a shared pointer, so this address holds when _pages reallocates.
    entry.page = page->device.get();
    entry.uv = {static_cast<double>(page->shelfX) / kPageSize, static_cast<double>(page->shelfY) / kPageSize,
                static_cast<double>(width) / kPageSize, static_cast<double>(height) / kPageSize};
    entry.width = width;
    entry.height = height;
    page->shelfX += width + kPadding;
    page->shelfHeight = std::max(page->shelfHeight, height);
    page->dirty = true;
    return entry;
}

void GlyphAtlas::uploadChanges(platform::Renderer& renderer) {
    for (Page& page : _pages) {
        if (page.dirty && page.device) {
            renderer.updateTexture(*page.device, page.pixels);
            page.dirty = false;
        }
    }
}

} // namespace brazemire::engine
