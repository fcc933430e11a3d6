/*
 * Makes a bitmap font out of an outline font: a PNG page of styled characters and a text that
 * tells where each one lies and how to set it. GlyphSheet::read turns the JSON description into a
 * checked style, findFont looks up the font file it names, and draw does the rest. Drawing
 * measures each glyph into a cell, packs the cells on a page, and only then paints and describes
 * them. The cell ties these steps together: its offsets from the pen place the ink on the page and
 * become the offsets in the text.
 */
#include "glyphs/GlyphSheet.h"

#include "bake/JsonSource.h"
#include "bake/PngWriter.h"
#include "bake/ShelfPacking.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <fmt/core.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace brazemire::bake::glyphs {

namespace {

using Json = nlohmann::ordered_json;

// A key outside this set is reported, so a misspelt optional key does not quietly leave its
// default in force.
const std::set<std::string> kKeys = {"package", "folder",  "file",   "characters", "size",
                                     "fill",    "outline", "shadow", "spacing",    "pageWidth"};
constexpr double kLargestSize = 512;
constexpr int kLargestPage = 4096;
// FreeType keeps outline coordinates in 26.6 fixed point.
constexpr double kFixedPoint = 64.0;
// Room for the antialiased edge beyond the outline.
constexpr double kEdge = 1.0;

std::optional<Colour> colourFrom(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    // Length and digits are checked first, so that the std::stoi calls below cannot throw.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return std::nullopt;
    }
    auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    // Six digits give an opaque colour; "#ff000080" is red with an alpha of 128 / 255, about 0.5.
    return Colour{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0};
}

/// Reads one part of a description, collecting what is wrong with it rather than stopping at the first.
class StyleReader {
public:
    StyleReader(const std::filesystem::path& source, Diagnostics& problems) : _source(source), _problems(problems) {}

    // The row is given as 0, since the parsed values do not carry one.
    void fail(const std::string& reason) { _problems.push_back({_source.string(), 0, reason}); }

    // A missing key, another type and an empty text are the same fault. The empty text returned
    // lets the reading go on to find further faults.
    std::string text(const Json& json, const char* key) {
        if (!json.contains(key) || !json[key].is_string() || json[key].get<std::string>().empty()) {
            fail(fmt::format("needs \"{}\" as a text", key));
            return {};
        }
        return json[key].get<std::string>();
    }

    // The bounds are inclusive. The fallback is returned both for a missing key, silently, and for
    // a bad value, with a problem; it is not itself held to the bounds.
    double number(const Json& json, const char* key, double fallback, double least, double most) {
        // Indexing a const Json needs the key to be there, so its presence is tested before any
        // access.
        if (!json.contains(key)) {
            return fallback;
        }
        if (!json[key].is_number() || json[key].get<double>() < least || json[key].get<double>() > most) {
            fail(fmt::format("\"{}\" must be a number from {} to {}", key, least, most));
            return fallback;
        }
        return json[key].get<double>();
    }

    Colour colour(const Json& value, const std::string& what) {
        std::optional<Colour> colour = colourFrom(value);
        if (!colour) {
            fail(fmt::format("{} must be a colour written \"#rrggbb\" or \"#rrggbbaa\"", what));
            return {};
        }
        return *colour;
    }

private:
    // Both are references, so the path and the list must outlive the reader.
    const std::filesystem::path& _source;
    Diagnostics& _problems;
};

void readFill(StyleReader& reader, const Json& json, GlyphSheetStyle& style) {
    if (!json.contains("fill")) {
        reader.fail("needs \"fill\": a colour, or two for a gradient from top to bottom");
        return;
    }
    const Json& fill = json["fill"];
    if (fill.is_array() && fill.size() == 2) {
        style.fillTop = reader.colour(fill[0], "\"fill\"");
        style.fillBottom = reader.colour(fill[1], "\"fill\"");
    } else {
        // A single colour fills both ends, so paintGlyph can always draw a gradient. An array of
        // any length but two also lands here and is refused, as it is not a text.
        style.fillTop = style.fillBottom = reader.colour(fill, "\"fill\"");
    }
}

void readOutline(StyleReader& reader, const Json& json, GlyphSheetStyle& style) {
    if (!json.contains("outline")) {
        return;
    }
    const Json& outline = json["outline"];
    if (!outline.is_object()) {
        reader.fail("\"outline\" must be an object with \"colour\" and \"width\"");
        return;
    }
    // A missing colour is passed on as null, which the reader reports; a missing width is no fault
    // and means 0.
    style.outline = reader.colour(outline.value("colour", Json()), "\"outline\" \"colour\"");
    style.outlineWidth = reader.number(outline, "width", 0, 0, 32);
}

void readShadow(StyleReader& reader, const Json& json, GlyphSheetStyle& style) {
    if (!json.contains("shadow")) {
        // Zero alpha is the mark by which paintGlyph leaves the shadow out.
        style.shadow.alpha = 0;
        return;
    }
    const Json& shadow = json["shadow"];
    if (!shadow.is_object()) {
        reader.fail("\"shadow\" must be an object with \"colour\", \"x\" and \"y\"");
        return;
    }
    style.shadow = reader.colour(shadow.value("colour", Json()), "\"shadow\" \"colour\"");
    style.shadowX = reader.number(shadow, "x", 0, -32, 32);
    style.shadowY = reader.number(shadow, "y", 0, -32, 32);
}

// The overloads let one deleter serve both the library and its faces; unique_ptr calls the one for
// its pointer type.
struct FreeTypeDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct CairoDone {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

/// Turns a glyph outline (y up, 26.6 fixed point) into the current cairo path with its origin at a pen
/// position on the page (y down).
class OutlinePath {
public:
    OutlinePath(cairo_t* cairo, double penX, double penY) : _cairo(cairo), _penX(penX), _penY(penY) {}

    void trace(FT_Outline& outline) {
        // Zeroed so that FreeType neither shifts nor offsets the points, which arrive in plain
        // 26.6 units. The lambdas capture nothing, as they must become C function pointers; the
        // object reaches them through the last argument of FT_Outline_Decompose. Each returns 0,
        // since any other value would stop the walk.
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* self) { return static_cast<OutlinePath*>(self)->moveTo(*to); };
        funcs.line_to = [](const FT_Vector* to, void* self) { return static_cast<OutlinePath*>(self)->lineTo(*to); };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* self) {
            return static_cast<OutlinePath*>(self)->conicTo(*control, *to);
        };
        funcs.cubic_to = [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* self) {
            return static_cast<OutlinePath*>(self)->cubicTo(*first, *second, *to);
        };
        cairo_new_path(_cairo);
        FT_Outline_Decompose(&outline, &funcs, this);
        // Closes the last contour, which no further moveTo follows.
        cairo_close_path(_cairo);
    }

private:
    double x(const FT_Vector& point) const { return _penX + point.x / kFixedPoint; }
    // Subtracting turns y up into y down: with the pen at 100, a point at 640 units is 10 pixels
    // above the baseline and lands at 90.
    double y(const FT_Vector& point) const { return _penY - point.y / kFixedPoint; }

    int moveTo(const FT_Vector& to) {
        // FreeType does not announce the end of a contour, so the start of the next one closes it.
        // Left open, the outline's stroke would have a gap or loose ends there. Before the first
        // contour there is no current point and the call does nothing.
        cairo_close_path(_cairo);
        cairo_move_to(_cairo, x(to), y(to));
        _lastX = x(to);
        _lastY = y(to);
        return 0;
    }
    int lineTo(const FT_Vector& to) {
        cairo_line_to(_cairo, x(to), y(to));
        _lastX = x(to);
        _lastY = y(to);
        return 0;
    }
    // A quadratic curve is the cubic whose controls lie two thirds of the way towards its one control.
    int conicTo(const FT_Vector& control, const FT_Vector& to) {
        // Along one axis, a curve from 0 to 6 with its control at 3 gets the cubic controls 2 and
        // 4.
        const double cx = x(control), cy = y(control), ex = x(to), ey = y(to);
        cairo_curve_to(_cairo, _lastX + 2.0 / 3.0 * (cx - _lastX), _lastY + 2.0 / 3.0 * (cy - _lastY),
                       ex + 2.0 / 3.0 * (cx - ex), ey + 2.0 / 3.0 * (cy - ey), ex, ey);
        _lastX = ex;
        _lastY = ey;
        return 0;
    }
    int cubicTo(const FT_Vector& first, const FT_Vector& second, const FT_Vector& to) {
        cairo_curve_to(_cairo, x(first), y(first), x(second), y(second), x(to), y(to));
        _lastX = x(to);
        _lastY = y(to);
        return 0;
    }

    cairo_t* _cairo;
    double _penX;
    double _penY;
    // The end of the last segment in page coordinates. conicTo needs it as the start of its curve,
    // so each callback must update it.
    double _lastX = 0;
    double _lastY = 0;
};

/// One character's place: its cell on the page and where the pen stands in it.
struct GlyphCell {
    char character = 0;
    // The place on the page stays 0 until layOut sets it; the other measures come from cellAround.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0; // cell's left edge from the pen, in pixels
    int top = 0;  // cell's top edge from the baseline, negative above it
    // How far the pen moves on to the next character, in whole pixels.
    int advance = 0;
};

void setColour(cairo_t* cairo, const Colour& colour) {
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
}

void paintGlyph(cairo_t* cairo, FT_Outline& outline, const GlyphCell& cell, const GlyphSheetStyle& style) {
    // Undoes the cell's offset from the pen: a cell at x 10 whose left is -3 has its pen at 13.
    const double penX = cell.x - cell.left;
    const double penY = cell.y - cell.top;
    // The clip keeps the ink out of neighbouring cells. Clips only ever shrink, so without the
    // matching restore the next glyph would be cut to the overlap of two cells, which is nothing.
    cairo_save(cairo);
    cairo_rectangle(cairo, cell.x, cell.y, cell.width, cell.height);
    cairo_clip(cairo);
    // Round joins reach no further than the outline width, where mitred corners could spike out of
    // the cell.
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    // The stroke straddles the glyph's edge; only its outer half shows, so it is drawn twice as wide.
    cairo_set_line_width(cairo, 2 * style.outlineWidth);
    // Painted first, so that it lies behind the glyph. It is stroked as well as filled, and so has
    // the shape of the outlined glyph.
    if (style.shadow.alpha > 0) {
        OutlinePath(cairo, penX + style.shadowX, penY + style.shadowY).trace(outline);
        setColour(cairo, style.shadow);
        if (style.outlineWidth > 0) {
            cairo_stroke_preserve(cairo);
        }
        cairo_fill(cairo);
    }
    OutlinePath(cairo, penX, penY).trace(outline);
    if (style.outlineWidth > 0) {
        setColour(cairo, style.outline);
        // Keeps the path for the fill below, which then covers the inner half of the stroke.
        cairo_stroke_preserve(cairo);
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // The gradient runs over this glyph's own height, so a low character shows both colours in
    // full just as a tall one does. The top comes from yMax because font coordinates go up.
    std::unique_ptr<cairo_pattern_t, CairoDone> fill(
        cairo_pattern_create_linear(0, penY - box.yMax / kFixedPoint, 0, penY - box.yMin / kFixedPoint));
    cairo_pattern_add_color_stop_rgba(fill.get(), 0, style.fillTop.red, style.fillTop.green, style.fillTop.blue,
                                      style.fillTop.alpha);
    cairo_pattern_add_color_stop_rgba(fill.get(), 1, style.fillBottom.red, style.fillBottom.green,
                                      style.fillBottom.blue, style.fillBottom.alpha);
    cairo_set_source(cairo, fill.get());
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// The cell around a glyph's ink, grown by its outline and shifted shadow.
GlyphCell cellAround(char character, FT_GlyphSlot glyph, const GlyphSheetStyle& style) {
    FT_BBox box;
    // This box is taken round the control points too, so it may be larger than the ink but never
    // cuts into it.
    FT_Outline_Get_CBox(&glyph->outline, &box);
    const double grow = style.outlineWidth + kEdge;
    // A shadow widens only the side it falls on. With ink from 1 to 10 pixels, an outline of 2 and
    // a shadow 2 to the right, the edges are 1 - 3 = -2 and 10 + 3 + 2 = 15, a cell 17 wide.
    const double left = box.xMin / kFixedPoint - grow + std::min(0.0, style.shadowX);
    const double right = box.xMax / kFixedPoint + grow + std::max(0.0, style.shadowX);
    const double top = -box.yMax / kFixedPoint - grow + std::min(0.0, style.shadowY);
    const double bottom = -box.yMin / kFixedPoint + grow + std::max(0.0, style.shadowY);
    GlyphCell cell;
    cell.character = character;
    // Edges are rounded outwards to whole pixels, and the size is taken between the rounded edges,
    // so no part of the ink is lost.
    cell.left = static_cast<int>(std::floor(left));
    cell.top = static_cast<int>(std::floor(top));
    cell.width = static_cast<int>(std::ceil(right)) - cell.left;
    cell.height = static_cast<int>(std::ceil(bottom)) - cell.top;
    // This is the font's own advance, not widened by outline or shadow: 627 units are 9.8 pixels,
    // hence 10.
    cell.advance = static_cast<int>(std::lround(glyph->advance.x / kFixedPoint));
    return cell;
}

// Rows of cells, left to right in the description's order, each row as high as its highest cell.
std::pair<int, int> layOut(std::vector<GlyphCell>& cells, int pageWidth, int spacing) {
    // The first callback tells the packer a cell's size, the second stores the place it chose. The
    // pair returned is the size that draw gives the page.
    return packInShelves(
        cells, pageWidth, spacing, [](const GlyphCell& cell) { return std::pair(cell.width, cell.height); },
        [](GlyphCell& cell, int x, int y) {
            cell.x = x;
            cell.y = y;
        });
}

std::string describe(FT_Face face, const GlyphSheetStyle& style, const std::vector<GlyphCell>& cells, int width,
                     int height, const std::string& pageFile) {
    // The distance from the top of a line to its baseline. Vertical offsets below are counted from
    // the line's top, so a cell whose top is -15 gets 5 when this is 20.
    const int base = static_cast<int>(std::lround(face->size->metrics.ascender / kFixedPoint));
    const int lineHeight = static_cast<int>(std::lround(face->size->metrics.height / kFixedPoint));
    std::string text = fmt::format("info face=\"{} {}\" size={} bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
                                   "smooth=1 aa=1 padding=0,0,0,0 spacing={},{}\n",
                                   face->family_name ? face->family_name : "", face->style_name ? face->style_name : "",
                                   static_cast<int>(std::lround(style.size)), style.spacing, style.spacing);
    text += fmt::format("common lineHeight={} base={} scaleW={} scaleH={} pages=1 packed=0\n", lineHeight, base, width,
                        height);
    text += fmt::format("page id=0 file=\"{}\"\n", pageFile);
    text += fmt::format("chars count={}\n", cells.size());
    for (const GlyphCell& cell : cells) {
        text +=
            fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page=0 chnl=15\n",
                        static_cast<int>(static_cast<unsigned char>(cell.character)), cell.x, cell.y, cell.width,
                        cell.height, cell.left, base + cell.top, cell.advance);
    }
    // Collected before writing, as their count has to stand ahead of them.
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(face)) {
        for (const GlyphCell& first : cells) {
            // Kerning depends on the order of a pair, so both orders are asked for, and each
            // character with itself. The work grows with the square of the character count.
            for (const GlyphCell& second : cells) {
                FT_Vector kerning{};
                FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<unsigned char>(first.character)),
                               FT_Get_Char_Index(face, static_cast<unsigned char>(second.character)),
                               FT_KERNING_UNFITTED, &kerning);
                // Unfitted kerning is still in 26.6 units: -90 becomes -1 pixel, while 20 rounds
                // to 0 and is left out.
                const long amount = std::lround(kerning.x / kFixedPoint);
                if (amount != 0) {
                    kernings.push_back(fmt::format("kerning first={} second={} amount={}\n",
                                                   static_cast<int>(static_cast<unsigned char>(first.character)),
                                                   static_cast<int>(static_cast<unsigned char>(second.character)),
                                                   amount));
                }
            }
        }
    }
    text += fmt::format("kernings count={}\n", kernings.size());
    for (const std::string& kerning : kernings) {
        text += kerning;
    }
    return text;
}

} // namespace

std::optional<GlyphSheetStyle> GlyphSheet::read(const std::filesystem::path& source, Diagnostics& problems) {
    std::optional<Json> json = JsonSource::read(source, problems);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_object()) {
        problems.push_back({source.string(), 1, "must be a JSON object"});
        return std::nullopt;
    }
    // The caller's list may already hold problems, so only those added from here on make this
    // reading fail.
    const std::size_t before = problems.size();
    StyleReader reader(source, problems);
    for (const auto& [key, value] : json->items()) {
        if (!kKeys.contains(key)) {
            reader.fail(fmt::format("has the unknown key \"{}\"", key));
        }
    }
    GlyphSheetStyle style;
    style.package = reader.text(*json, "package");
    style.folder = reader.text(*json, "folder");
    style.file = reader.text(*json, "file");
    style.characters = reader.text(*json, "characters");
    for (char character : style.characters) {
        // Bytes beyond ASCII are refused whether char is signed or not: they are either negative
        // or above '~'. One report is enough, hence the break.
        if (character < ' ' || character > '~') {
            reader.fail("\"characters\" must be printable ASCII");
            break;
        }
    }
    // A set drops repeats, so a smaller size shows one. A repeated character would get two cells
    // and two entries with the same id.
    if (std::set<char>(style.characters.begin(), style.characters.end()).size() != style.characters.size()) {
        reader.fail("\"characters\" names a character twice");
    }
    // The reader is silent about a missing key, so the test below reports it; the fallback of 0
    // never leaves this method.
    style.size = reader.number(*json, "size", 0, 1, kLargestSize);
    if (!json->contains("size")) {
        reader.fail("needs \"size\", the font's size in pixels");
    }
    // The cast drops a fraction, so 2.7 becomes 2.
    style.spacing = static_cast<int>(reader.number(*json, "spacing", 2, 0, 64));
    style.pageWidth = static_cast<int>(reader.number(*json, "pageWidth", 512, 16, kLargestPage));
    readFill(reader, *json, style);
    readOutline(reader, *json, style);
    readShadow(reader, *json, style);
    if (problems.size() != before) {
        return std::nullopt;
    }
    return style;
}

std::optional<std::filesystem::path> GlyphSheet::findFont(const GlyphSheetStyle& style) {
    std::error_code error;
    std::vector<std::filesystem::path> found;
    // Uses the error code rather than exceptions. A folder that cannot be opened ends the loop at
    // once, and an error on the way ends it with what was found so far.
    for (std::filesystem::recursive_directory_iterator walk(style.folder, error), end; !error && walk != end;
         walk.increment(error)) {
        if (walk->path().filename() == style.file) {
            found.push_back(walk->path());
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    // The order of a directory walk is not fixed, so the smallest path is taken to get the same
    // font on each run when several folders hold that file name.
    return *std::min_element(found.begin(), found.end());
}

std::optional<GlyphSheetFiles> GlyphSheet::draw(const GlyphSheetStyle& style, const std::filesystem::path& font,
                                                const std::string& pageFile, const std::filesystem::path& source,
                                                Diagnostics& problems) {
    // A library of its own for each sheet: FreeType's objects may not be shared between threads.
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        problems.push_back({source.string(), 0, "cannot start the font library"});
        return std::nullopt;
    }
    std::unique_ptr<FT_LibraryRec_, FreeTypeDone> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), font.c_str(), 0, &rawFace) != 0) {
        problems.push_back({font.string(), 0, "is not a font that can be read"});
        return std::nullopt;
    }
    // Declared after the library so that it is destroyed first: closing the library also frees its
    // faces, which must not be freed a second time.
    std::unique_ptr<FT_FaceRec_, FreeTypeDone> face(rawFace);
    if (!FT_IS_SCALABLE(face.get()) ||
        FT_Set_Char_Size(face.get(), 0, static_cast<FT_F26Dot6>(std::lround(style.size * kFixedPoint)), 72, 72) != 0) {
        problems.push_back({font.string(), 0, "is not an outline font"});
        return std::nullopt;
    }
    // Without hinting the outline keeps its designed shape, and without bitmaps the glyph slot
    // holds an outline to trace. Measuring and painting must load with the same flags, or the ink
    // might not fit its cell.
    const FT_Int32 loading = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    std::vector<GlyphCell> cells;
    for (char character : style.characters) {
        const FT_UInt index = FT_Get_Char_Index(face.get(), static_cast<unsigned char>(character));
        // Index 0 stands for a missing glyph. The loop goes on after a problem, so that all
        // missing characters are reported together.
        if (index == 0 || FT_Load_Glyph(face.get(), index, loading) != 0) {
            problems.push_back(
                {source.string(), 0, fmt::format("asks for '{}', which {} has no glyph for", character, style.file)});
            continue;
        }
        cells.push_back(cellAround(character, face->glyph, style));
    }
    // Tests the whole list, not just what was added here, so a sheet is drawn only if the caller's
    // list was empty on entry.
    if (!problems.empty()) {
        return std::nullopt;
    }
    const auto [width, height] = layOut(cells, style.pageWidth, style.spacing);
    // The height is known only after packing, so the limit is checked here, before memory is taken
    // for the page.
    if (width > kLargestPage || height > kLargestPage) {
        problems.push_back(
            {source.string(), 0,
             fmt::format("needs a page of {} x {} pixels, more than {} a side", width, height, kLargestPage)});
        return std::nullopt;
    }
    std::unique_ptr<cairo_surface_t, CairoDone> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, CairoDone> cairo(cairo_create(surface.get()));
    for (const GlyphCell& cell : cells) {
        // A face has a single glyph slot that each load overwrites, so the outlines measured
        // earlier are gone and each must be loaded again.
        FT_Load_Glyph(face.get(), FT_Get_Char_Index(face.get(), static_cast<unsigned char>(cell.character)), loading);
        paintGlyph(cairo.get(), face->glyph->outline, cell, style);
    }
    // Drawing must be finished before the pixels are read straight from the surface.
    cairo_surface_flush(surface.get());
    GlyphSheetFiles files;
    files.page = PngWriter::encodeArgb(cairo_image_surface_get_data(surface.get()), width, height,
                                       cairo_image_surface_get_stride(surface.get()));
    // Needs the cells with their places set and the face still open for its metrics and kerning.
    // The page's name is only written into the text; no file is saved here.
    files.description = describe(face.get(), style, cells, width, height, pageFile);
    return files;
}

} // namespace brazemire::bake::glyphs
