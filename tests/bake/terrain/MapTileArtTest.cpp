#include "terrain/MapTileArt.h"

#include "map/TileCatalogue.h"
#include "terrain/TileSheet.h"

#include <array>
#include <cairo.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace brazemire::bake::terrain {
namespace {

constexpr int kSide = 100;

const MapTileArt& art() {
    static const MapTileArt loaded = [] {
        std::string error;
        std::optional<MapTileArt> made = MapTileArt::load(BRAZEMIRE_SOURCE_DIR "/content/terrain/tiles.json", error);
        if (!made) {
            ADD_FAILURE() << error;
            std::abort();
        }
        return std::move(*made);
    }();
    return loaded;
}

/// A tile drawn one pixel a unit, cut to its own square, as ARGB words.
std::vector<std::uint32_t> pixelsOf(const std::string& picture) {
    std::optional<std::string> body = art().tile(picture);
    EXPECT_TRUE(body) << picture;
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)" +
                      body.value_or("") + "</svg>";
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    EXPECT_TRUE(handle) << picture;
    std::vector<std::uint32_t> pixels(kSide * kSide);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, kSide, kSide, kSide * 4);
    cairo_t* cairo = cairo_create(surface);
    RsvgRectangle viewport{0, 0, kSide, kSide};
    if (handle) {
        rsvg_handle_render_document(handle, cairo, &viewport, &error);
        g_object_unref(handle);
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return pixels;
}

int channelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    }
    return gap;
}

/// What a neighbour sees of one side of a layer-0 tile: water along all of it, water at either end, a river.
struct EdgeLook {
    bool wet = false;
    bool firstEndWet = false;
    bool lastEndWet = false;
    bool river = false;
    bool operator<(const EdgeLook& other) const {
        return std::tie(wet, firstEndWet, lastEndWet, river) <
               std::tie(other.wet, other.firstEndWet, other.lastEndWet, other.river);
    }
    bool operator==(const EdgeLook& other) const { return !(*this < other) && !(other < *this); }
};

constexpr int kN = 1, kE = 2, kS = 4, kW = 8;

int lettersToSides(const std::string& letters) {
    int sides = 0;
    for (char c : letters) {
        sides |= c == 'n' ? kN : c == 'e' ? kE : c == 's' ? kS : c == 'w' ? kW : 0;
    }
    return sides;
}

/// The water sides and wet corner (NE 1, SE 2, SW 4, NW 8) a shore tile stands for, as the map chooses them.
void waterOf(const std::string& picture, int& sides, int& corner) {
    sides = 0;
    corner = 0;
    const std::map<std::string, std::pair<int, int>> named = {
        {"shore_bend_ne", {0, 1}}, {"shore_bend_se", {0, 2}},        {"shore_bend_sw", {0, 4}},
        {"shore_bend_nw", {0, 8}}, {"shore_strip_ns", {kN | kS, 0}}, {"shore_strip_ew", {kE | kW, 0}},
        {"shore_cape_s", {11, 0}}, {"shore_cape_w", {7, 0}},         {"shore_cape_n", {14, 0}},
        {"shore_cape_e", {13, 0}}, {"shore_islet", {15, 0}},         {"sea_01", {15, 0}}};
    auto found = named.find(picture);
    if (found != named.end()) {
        sides = found->second.first;
        corner = found->second.second;
    } else if (picture.rfind("shore_", 0) == 0) {
        sides = lettersToSides(picture.substr(6));
    }
}

/// The look of side `side` (n, e, s, w as 1, 2, 4, 8) of a tile, its ends read left to right or top to bottom.
EdgeLook lookOf(const std::string& picture, int side) {
    EdgeLook look;
    int sides = 0, corner = 0;
    waterOf(picture, sides, corner);
    if (picture.rfind("river_", 0) == 0) {
        look.river = (lettersToSides(picture.substr(6)) & side) != 0;
        return look;
    }
    look.wet = (sides & side) != 0;
    // The ends of a side: the neighbouring sides that run into it, and the corner between them.
    const std::map<int, std::array<int, 4>> ends = {
        {kN, {kW, 8, kE, 1}}, {kS, {kW, 4, kE, 2}}, {kE, {kN, 1, kS, 2}}, {kW, {kN, 8, kS, 4}}};
    const auto& e = ends.at(side);
    look.firstEndWet = !look.wet && ((sides & e[0]) || (corner & e[1]));
    look.lastEndWet = !look.wet && ((sides & e[2]) || (corner & e[3]));
    return look;
}

/// Pixels along one side of a tile, read left to right or top to bottom.
std::vector<std::uint32_t> edgeOf(const std::vector<std::uint32_t>& pixels, int side) {
    std::vector<std::uint32_t> line;
    for (int i = 0; i < kSide; ++i) {
        int x = side == kE ? kSide - 1 : side == kW ? 0 : i;
        int y = side == kS ? kSide - 1 : side == kN ? 0 : i;
        const int at = y * kSide + x;
        line.push_back(pixels[static_cast<std::size_t>(at)]);
    }
    return line;
}

TEST(MapTileArt, DrawsEveryTileTheMapNames) {
    for (const map::TileEntry& entry : map::TileCatalogue::entries()) {
        EXPECT_TRUE(art().tile(entry.picture)) << entry.picture;
    }
    EXPECT_FALSE(art().tile("shore_nesw"));
    EXPECT_FALSE(art().tile("river_x"));
    EXPECT_FALSE(art().tile("birch_forest_c"));
}

// Every pair of shore, river and grass tiles that the map can lay side by side must meet without a visible step:
// the beach, the shallows and the river lie at the same place on both sides of the shared edge.
TEST(MapTileArt, NeighbouringTilesMeetAtTheirEdges) {
    std::vector<std::string> pictures = {"ground_grass", "sea_01"};
    for (const map::TileEntry& entry : map::TileCatalogue::entries()) {
        if (entry.layer == 0 && (entry.picture.rfind("shore_", 0) == 0 || entry.picture.rfind("river_", 0) == 0)) {
            pictures.push_back(entry.picture);
        }
    }
    std::map<std::string, std::vector<std::uint32_t>> drawn;
    for (const std::string& picture : pictures) {
        drawn[picture] = pixelsOf(picture);
    }
    int pairs = 0;
    for (const std::string& first : pictures) {
        for (const std::string& second : pictures) {
            for (auto [mine, theirs] : {std::pair{kE, kW}, std::pair{kS, kN}}) {
                if (!(lookOf(first, mine) == lookOf(second, theirs))) {
                    continue;
                }
                ++pairs;
                std::vector<std::uint32_t> a = edgeOf(drawn[first], mine);
                std::vector<std::uint32_t> b = edgeOf(drawn[second], theirs);
                int stepped = 0;
                for (int i = 0; i < kSide; ++i) {
                    stepped += channelGap(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]) > 40;
                }
                EXPECT_LE(stepped, 2) << first << " beside " << second << (mine == kE ? " (east)" : " (south)");
            }
        }
    }
    EXPECT_GT(pairs, 100);
}

TEST(MapTileArt, RefusesABrokenDescription) {
    std::string error;
    EXPECT_FALSE(MapTileArt::parse("[1, 2]", error));
    EXPECT_FALSE(MapTileArt::parse(R"({"grounds": {}})", error));
    EXPECT_NE(error.find("misses a value"), std::string::npos) << error;
}

TEST(TileSheet, FramesSkipTheGutterAndStayOnThePage) {
    TileSheet sheet({{"a", ""}, {"b", ""}, {"c", ""}}, 100, 1.5, 2, 2);
    nlohmann::json json = nlohmann::json::parse(sheet.json("page.png"));
    const auto& items = json["atlases"][0]["items"];
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]["frame"]["x"], 154 + 2);
    EXPECT_EQ(items[2]["frame"]["y"], 154 + 2);
    EXPECT_EQ(items[2]["frame"]["w"], 150);
    EXPECT_DOUBLE_EQ(sheet.pageWidth() * 1.5, 308);
    EXPECT_DOUBLE_EQ(sheet.pageHeight() * 1.5, 308);
}

} // namespace
} // namespace brazemire::bake::terrain
