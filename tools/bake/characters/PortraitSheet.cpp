#include "characters/PortraitSheet.h"

#include "bake/PngWriter.h"
#include "characters/CharacterBake.h"
#include "characters/SvgRaster.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace brazemire::bake::characters {

namespace {

// Portraits are shown in boxes of about this many design units a side.
constexpr double kPortraitSize = 120;
constexpr int kColumns = 8;
constexpr int kGap = 2;

std::string itemName(const Figure& figure) { return figure.kind + "_" + figure.id + "_portrait"; }

} // namespace

Diagnostics PortraitSheet::writeSingle(const Rig& rig, const Figure& figure, double density,
                                       const std::filesystem::path& output) {
    std::string error;
    std::optional<Picture> picture = SvgRaster::draw(CharacterBake::portraitSvg(rig, figure, kPortraitSize, density), error);
    if (!picture) {
        return {{figure.name, 0, "the portrait " + error}};
    }
    if (!PngWriter::write(output, picture->png())) {
        return {{output.string(), 0, "cannot be written"}};
    }
    return {};
}

Diagnostics PortraitSheet::writeSheet(const Rig& rig, const std::vector<Figure>& figures, double density,
                                      const std::filesystem::path& sheet, const std::filesystem::path& page) {
    int cell = static_cast<int>(std::lround(kPortraitSize * density));
    int rows = (static_cast<int>(figures.size()) + kColumns - 1) / kColumns;
    Picture all = SvgRaster::blank(kColumns * (cell + kGap), std::max(1, rows) * (cell + kGap));
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        std::string error;
        std::optional<Picture> picture =
            SvgRaster::draw(CharacterBake::portraitSvg(rig, figures[i], kPortraitSize, density), error);
        if (!picture) {
            return {{figures[i].name, 0, "the portrait " + error}};
        }
        int x = static_cast<int>(i % kColumns) * (cell + kGap), y = static_cast<int>(i / kColumns) * (cell + kGap);
        all.place(*picture, x, y);
        items.push_back({{"name", itemName(figures[i])},
                         {"frame", {{"x", x}, {"y", y}, {"w", cell}, {"h", cell}}},
                         {"pivot", {{"x", 0.5}, {"y", 0.5}}}});
    }
    nlohmann::ordered_json json = {{"texturepacker", 1},
                                   {"atlases", {{{"image", page.filename().string()}, {"items", std::move(items)}}}}};
    if (!PngWriter::write(page, all.png()) || !PngWriter::write(sheet, json.dump(1))) {
        return {{sheet.string(), 0, "cannot be written"}};
    }
    return {};
}

} // namespace brazemire::bake::characters
