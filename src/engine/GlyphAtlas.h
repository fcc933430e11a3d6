#pragma once

#include "engine/Geometry.h"
#include "engine/TexturePage.h"
#include "platform/Font.h"
#include "platform/Renderer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace brazemire::engine {

/// Rasterised glyphs packed into shared pages, so that every glyph of every text drawn in one font batches
/// into one draw call a page. Glyphs are white with their coverage as alpha; the text's colour tints them.
class GlyphAtlas {
public:
    /// Where one glyph lies in a page, and where it sits against the pen, in pixels of its raster size.
    struct Entry {
        const platform::Texture* page = nullptr;
        Rect uv;
        double width = 0;
        double height = 0;
        double bearingX = 0;
        double bearingY = 0;
    };

    explicit GlyphAtlas(platform::Font& face) : _face(face) {}

    /// The glyph at a style, rasterised and packed on first use; an empty glyph (a space) has no page.
    const Entry& glyph(char32_t codePoint, const platform::GlyphStyle& style, platform::Renderer& renderer);
    /// Hands newly packed glyphs to the device; text calls it before it draws.
    void uploadChanges(platform::Renderer& renderer);

private:
    struct Page {
        platform::Image pixels;
        std::shared_ptr<platform::Texture> device;
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        bool dirty = false;
    };
    struct Key {
        char32_t codePoint;
        int pixelSize;
        bool bold;
        int outlineTenths;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    Entry pack(const platform::Glyph& glyph, platform::Renderer& renderer);

    platform::Font& _face;
    std::vector<Page> _pages;
    std::unordered_map<Key, Entry, KeyHash> _entries;
};

} // namespace brazemire::engine
