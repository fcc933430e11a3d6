/*
 * Builds a lookup from names to textures out of a JSON description: each atlas names an image, the
 * callback supplies its texture, and each item cuts a frame from it. Unusable atlases and items
 * are skipped, so the rest still loads.
 */
#include "engine/TextureSheet.h"

#include "engine/Json.h"

namespace brazemire::engine {

namespace {

/// A frame given as {"x", "y", "w", "h"}, {"x", "y", "width", "height"} or [x, y, width, height].
std::optional<platform::PixelRect> frameOf(const Json& frame) {
    if (frame.isArray() && frame.size() == 4) {
        return platform::PixelRect{static_cast<int>(frame[0].integer()), static_cast<int>(frame[1].integer()),
                                   static_cast<int>(frame[2].integer()), static_cast<int>(frame[3].integer())};
    }
    if (!frame.isObject()) {
        return std::nullopt;
    }
    // The short keys win when both forms are present.
    const Json width = frame.contains("w") ? frame["w"] : frame["width"];
    const Json height = frame.contains("h") ? frame["h"] : frame["height"];
    // All four must be numbers; otherwise the frame is refused and its item left out, rather than
    // cut with a size of 0.
    if (!frame["x"].asNumber() || !frame["y"].asNumber() || !width.asNumber() || !height.asNumber()) {
        return std::nullopt;
    }
    return platform::PixelRect{static_cast<int>(frame["x"].integer()), static_cast<int>(frame["y"].integer()),
                               static_cast<int>(width.integer()), static_cast<int>(height.integer())};
}

} // namespace

std::shared_ptr<TextureSheet>
TextureSheet::fromJson(const Json& sheet, const std::function<std::shared_ptr<Texture>(const std::string&)>& pageFor) {
    auto result = std::make_shared<TextureSheet>();
    for (const Json& atlas : sheet["atlases"].elements()) {
        const auto page = pageFor(atlas["image"].text());
        if (!page) {
            continue;
        }
        for (const Json& item : atlas["items"].elements()) {
            const auto frame = frameOf(item["frame"]);
            const std::string name = item["name"].text();
            if (!frame || name.empty()) {
                continue;
            }
            // Frames count in pixels from the corner of the supplied texture, which may itself be
            // part of a page: a region at x 100 and a frame at x 20 give 120.
            const platform::PixelRect region{page->region().x + frame->x, page->region().y + frame->y, frame->width,
                                             frame->height};
            Item entry;
            entry.texture = std::make_shared<Texture>(page->page(), region, page->density());
            // A missing pivot coordinate falls back to 0.
            entry.pivot = {item["pivot"]["x"].number(0), item["pivot"]["y"].number(0)};
            // Names share one map across all atlases, so a later item replaces an earlier one of
            // the same name.
            result->_items[name] = std::move(entry);
        }
    }
    return result;
}

std::shared_ptr<Texture> TextureSheet::texture(const std::string& name) const {
    const Item* found = item(name);
    return found ? found->texture : nullptr;
}

const TextureSheet::Item* TextureSheet::item(const std::string& name) const {
    auto found = _items.find(name);
    // The pointer leads into the sheet's own map; it must not outlive the sheet.
    return found == _items.end() ? nullptr : &found->second;
}

} // namespace brazemire::engine
