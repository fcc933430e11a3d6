#pragma once

#include "engine/GlyphAtlas.h"
#include "platform/Font.h"

#include <memory>

namespace brazemire::engine {

/// A vector font of a pack: its outlines, for measuring text at design size and rasterising it at the
/// screen's real size.
class Font {
public:
    explicit Font(std::unique_ptr<platform::Font> face);

    platform::Font& face() { return *_face; }
    GlyphAtlas& atlas() { return _atlas; }

private:
    std::unique_ptr<platform::Font> _face;
    GlyphAtlas _atlas;
};

} // namespace brazemire::engine
