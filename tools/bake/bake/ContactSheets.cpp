/*
 * Lays out pictures on white sheets with cairo, in a grid filled row by row, and hands the
 * finished pixels to PngWriter. For each pack, draw separates pictures from tiled maps, sorts the
 * pictures by name and cuts them into slices of one sheet each; drawSheet places a slice and
 * drawThumbnail fills one cell. Maps bypass the grid and go to TiledMapSheet. A failure to write
 * one image is reported and the rest are still drawn.
 */
#include "bake/ContactSheets.h"

#include "bake/PngWriter.h"
#include "bake/TiledMapSheet.h"

#include <algorithm>
#include <cairo.h>
#include <fmt/core.h>
#include <memory>

namespace brazemire::bake {

namespace {

constexpr int kColumns = 8;
constexpr int kRowsPerSheet = 8;
constexpr int kThumbnail = 160;
// Holds two lines of text below the thumbnail: their baselines lie 14 and 26 pixels down.
constexpr int kLabelHeight = 28;
constexpr int kGap = 8;
constexpr int kChecker = 8;
constexpr double kLabelSize = 10.0;

// Lets unique_ptr drop cairo's reference when a surface goes out of scope, early exits included.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The ground shows through transparent parts of a picture; 160 / 8 gives 20 squares a side.
void drawChecker(cairo_t* cr, double x, double y) {
    for (int row = 0; row < kThumbnail / kChecker; ++row) {
        for (int column = 0; column < kThumbnail / kChecker; ++column) {
            double shade = (row + column) % 2 == 0 ? 0.85 : 0.7;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + column * kChecker, y + row * kChecker, kChecker, kChecker);
            cairo_fill(cr);
        }
    }
}

void drawThumbnail(cairo_t* cr, cairo_surface_t* picture, const std::string& name, double x, double y) {
    drawChecker(cr, x, y);
    int width = cairo_image_surface_get_width(picture);
    int height = cairo_image_surface_get_height(picture);
    // Small pictures keep their size and large ones shrink to fit: 320 x 80 gets scale 0.5,
    // becomes 160 x 40 and sits 60 pixels below the cell's top.
    double scale = std::min(1.0, static_cast<double>(kThumbnail) / std::max(width, height));
    // The saved state keeps the shift and scale from reaching the label text.
    cairo_save(cr);
    cairo_translate(cr, x + (kThumbnail - width * scale) / 2, y + (kThumbnail - height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kLabelSize);
    std::string label = name;
    // Long paths keep their end, which is the part that tells pictures apart.
    while (label.size() > 4) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.c_str(), &extents);
        if (extents.x_advance <= kThumbnail) {
            break;
        }
        // The first pass swaps four characters for the dots; later ones swap the dots and one more
        // character, so "abcdefgh" becomes "...efgh", then "...fgh".
        label = "..." + label.substr(4);
    }
    cairo_move_to(cr, x, y + kThumbnail + kLabelSize + 4);
    cairo_show_text(cr, label.c_str());
    std::string size = std::to_string(width) + " x " + std::to_string(height);
    cairo_move_to(cr, x, y + kThumbnail + 2 * kLabelSize + 6);
    cairo_show_text(cr, size.c_str());
}

bool drawSheet(const std::filesystem::path& file, const std::filesystem::path& packFolder,
               const std::vector<const PackedFile*>& pictures) {
    // Rounds up so that a part-filled row gets its space: 9 pictures give (9 + 7) / 8 = 2 rows.
    int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    int width = kGap + kColumns * (kThumbnail + kGap);
    int height = kGap + rows * (kThumbnail + kLabelHeight + kGap);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    Context cr(cairo_create(sheet.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::filesystem::path path = packFolder / pictures[i]->name;
        Surface picture(cairo_image_surface_create_from_png(path.c_str()));
        // Cells are placed by index, so a picture that cannot be loaded leaves its cell blank and
        // moves no other.
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
            continue;
        }
        const auto column = i % kColumns;
        const auto row = i / kColumns;
        double x = kGap + static_cast<double>(column) * (kThumbnail + kGap);
        double y = kGap + static_cast<double>(row) * (kThumbnail + kLabelHeight + kGap);
        drawThumbnail(cr.get(), picture.get(), pictures[i]->name, x, y);
    }
    // Pending drawing must reach the pixel buffer before it is read directly.
    cairo_surface_flush(sheet.get());
    return PngWriter::write(file, PngWriter::encodeArgb(cairo_image_surface_get_data(sheet.get()), width, height,
                                                        cairo_image_surface_get_stride(sheet.get())));
}

// The match is case-sensitive, and a bare ".png" does not count.
bool isPicture(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

} // namespace

Diagnostics ContactSheets::draw(const std::filesystem::path& folder, const std::filesystem::path& assets,
                                const std::map<std::string, std::vector<PackedFile>>& packs) {
    Diagnostics problems;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    constexpr std::size_t perSheet = kColumns * kRowsPerSheet;
    for (const auto& [pack, files] : packs) {
        // These point into `packs`, so sorting moves no file records.
        std::vector<const PackedFile*> pictures;
        for (const PackedFile& file : files) {
            if (isPicture(file.name)) {
                pictures.push_back(&file);
            } else if (TiledMapSheet::isMap(assets / pack / file.name)) {
                // A map is drawn whole, a few pixels a cell, beside the pack's thumbnails.
                std::string stem = std::filesystem::path(file.name).stem().string();
                if (std::optional<Diagnostic> problem =
                        TiledMapSheet::draw(assets / pack / file.name, folder / fmt::format("{}-{}.png", pack, stem))) {
                    problems.push_back(*problem);
                }
            }
        }
        std::sort(pictures.begin(), pictures.end(), [](auto* a, auto* b) { return a->name < b->name; });
        // With 64 pictures a sheet, 130 of them give sheets of 64, 64 and 2; a pack without
        // pictures gets none.
        for (std::size_t start = 0; start < pictures.size(); start += perSheet) {
            std::size_t page = start / perSheet + 1;
            std::filesystem::path file = folder / (pack + (page == 1 ? "" : "-" + std::to_string(page)) + ".png");
            std::vector<const PackedFile*> slice(
                pictures.begin() + static_cast<std::ptrdiff_t>(start),
                pictures.begin() + static_cast<std::ptrdiff_t>(std::min(pictures.size(), start + perSheet)));
            if (!drawSheet(file, assets / pack, slice)) {
                problems.push_back({file.string(), 0, "cannot be written"});
            }
        }
    }
    return problems;
}

} // namespace brazemire::bake
