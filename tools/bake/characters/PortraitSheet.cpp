/*
 * Draws character portraits and packs pictures into a texture page with a JSON sheet that says
 * where each one lies. CharacterBake supplies the portrait SVG, SvgRaster turns it into pixels and
 * PngWriter stores the bytes. writeSheet only collects named portraits and leaves layout and
 * output to writePictures, which takes pictures from elsewhere just as well. An empty result means
 * success; otherwise it holds the one problem that stopped the work.
 */
#include "characters/PortraitSheet.h"

#include "bake/PngWriter.h"
#include "characters/CharacterBake.h"
#include "characters/SvgRaster.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace brazemire::bake::characters {

namespace {

// Portraits are shown in boxes of about this many design units a side.
constexpr double kPortraitSize = 120;
// An upper limit: wide cells get fewer columns.
constexpr int kColumns = 8;
// Empty pixels to the right of and below each cell, which keep neighbouring pictures apart.
constexpr int kGap = 2;
// The largest texture some graphics drivers take.
constexpr int kMaxPage = 4096;

} // namespace

Diagnostics PortraitSheet::writeSingle(const Rig& rig, const Figure& figure, double density,
                                       const std::filesystem::path& output) {
    std::string error;
    std::optional<Picture> picture =
        SvgRaster::draw(CharacterBake::portraitSvg(rig, figure, kPortraitSize, density), error);
    if (!picture) {
        return {{figure.name, 0, "the portrait " + error}};
    }
    if (!PngWriter::write(output, picture->png())) {
        return {{output.string(), 0, "cannot be written"}};
    }
    return {};
}

Diagnostics PortraitSheet::writeSheet(const Rig& rig, const std::vector<Figure>& figures,
                                      const std::vector<std::string>& names, double density,
                                      const std::filesystem::path& sheet, const std::filesystem::path& page) {
    std::vector<std::pair<std::string, Picture>> pictures;
    // Names and figures are indexed in step, so names needs an entry for each figure. The first
    // portrait that fails ends the call before anything is written.
    for (std::size_t i = 0; i < figures.size(); ++i) {
        std::string error;
        std::optional<Picture> picture =
            SvgRaster::draw(CharacterBake::portraitSvg(rig, figures[i], kPortraitSize, density), error);
        if (!picture) {
            return {{figures[i].name, 0, "the portrait " + error}};
        }
        pictures.emplace_back(names[i], std::move(*picture));
    }
    return writePictures(pictures, sheet, page);
}

Diagnostics PortraitSheet::writePictures(const std::vector<std::pair<std::string, Picture>>& pictures,
                                         const std::filesystem::path& sheet, const std::filesystem::path& page) {
    // Starting at 1 keeps the page size above zero for an empty list, which gives a blank page of
    // 24 by 3 pixels and no items.
    int cellWidth = 1, cellHeight = 1;
    for (const auto& [name, picture] : pictures) {
        cellWidth = std::max(cellWidth, picture.width);
        cellHeight = std::max(cellHeight, picture.height);
    }
    // A cell 600 wide gives 4096 / 602 = 6 columns. The floor of one column also keeps the
    // division for the rows from dividing by zero.
    int columns = std::max(1, std::min(kColumns, kMaxPage / (cellWidth + kGap)));
    // Rounds up: 17 pictures in 8 columns need (17 + 7) / 8 = 3 rows.
    int rows = std::max(1, (static_cast<int>(pictures.size()) + columns - 1) / columns);
    if (rows * (cellHeight + kGap) > kMaxPage) {
        return {{sheet.string(), 0, "would need a page taller than the game can load"}};
    }
    Picture all = SvgRaster::blank(columns * (cellWidth + kGap), rows * (cellHeight + kGap));
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i].second;
        // In 8 columns of 100 by 120 cells, picture 10 of 60 by 90 sits in column 2, row 1: x = 2
        // * 102 + 20 = 224 and y = 122 + 120 - 90 = 152.
        int x = static_cast<int>(i) % columns * (cellWidth + kGap) + (cellWidth - picture.width) / 2;
        int y = static_cast<int>(i) / columns * (cellHeight + kGap) + cellHeight - picture.height;
        all.place(picture, x, y);
        // The frame is the picture's own rectangle, not its cell, so the padding of smaller
        // pictures stays out of it.
        items.push_back({{"name", pictures[i].first},
                         {"frame", {{"x", x}, {"y", y}, {"w", picture.width}, {"h", picture.height}}},
                         {"pivot", {{"x", 0.5}, {"y", 0.5}}}});
    }
    nlohmann::ordered_json json = {{"texturepacker", 1},
                                   {"atlases", {{{"image", page.filename().string()}, {"items", std::move(items)}}}}};
    // The page goes first and a failure there skips the sheet, so this call never writes a sheet
    // for a page it could not store.
    if (!PngWriter::write(page, all.png()) || !PngWriter::write(sheet, json.dump(1))) {
        return {{sheet.string(), 0, "cannot be written"}};
    }
    return {};
}

} // namespace brazemire::bake::characters
