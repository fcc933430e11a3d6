#pragma once

#include "platform/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace brazemire::skeleton {

/// One picture of an atlas. Its size starts as the text declares it; whoever loads the picture may set the
/// picture's real size, which is what texture coordinates are then taken against.
struct AtlasPage {
    std::string file;
    int width = 0;
    int height = 0;
};

/// A packed picture inside a page: where it sits, its packed and unpacked sizes, and the blank margin cut away.
struct AtlasRegion {
    std::string name;
    int page = 0;
    bool rotate = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int index = -1;
};

/// The pages and regions of an atlas text file.
class Atlas {
public:
    /// Reads atlas text; a failure names `sourceName`, the line and what was wrong with it.
    static platform::Result<Atlas> parse(std::string_view text, std::string_view sourceName);

    std::vector<AtlasPage>& pages() { return _pages; }
    const std::vector<AtlasPage>& pages() const { return _pages; }
    std::vector<AtlasRegion>& regions() { return _regions; }
    const std::vector<AtlasRegion>& regions() const { return _regions; }
    /// The first region of that name, or null.
    const AtlasRegion* findRegion(std::string_view name) const;

private:
    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
};

} // namespace brazemire::skeleton
