/*
 * Turns a font held in memory into line metrics, kerning and cached coverage masks by way of
 * FreeType. loadFont opens a library and a face and hands both, with the bytes, to FreeTypeFont. A
 * glyph asked for the first time is loaded, optionally emboldened and stroked, rendered to a
 * bitmap and copied out; later requests come from the cache. The face carries one current pixel
 * size that even const methods change, so whatever depends on size must set it first, and one font
 * must not be used from two threads at once.
 */
#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "platform/internal/GposKerning.h"

#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <unordered_map>

namespace brazemire::platform {

namespace {

/// FreeType's 26.6 fixed point: 64 units a pixel.
constexpr double kUnitsPerPixel = 64.0;
/// How much bolder a bold glyph is, as a share of its pixel size; each side grows by half of it.
constexpr double kBoldStrengthPerPixelSize = 1.0 / 24.0;

// Rounds to the nearest 1/64 pixel instead of cutting off: bold at 16 pixels asks for 16/24 =
// 0.667 pixels, which is 42.67 units and becomes 43.
FT_Pos toUnits(double pixels) {
    return static_cast<FT_Pos>(std::lround(pixels * kUnitsPerPixel));
}

// Everything that changes a mask must be part of this key, or two different masks would share one
// cache entry. The outline width is compared exactly, so 1.0 and 1.01 are cached apart.
struct GlyphKey {
    char32_t codePoint;
    GlyphStyle style;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

// Mixes in the same fields that equality compares; a field added to GlyphStyle should be mixed in
// here too, or keys differing in it alone collide.
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        std::size_t hash = std::hash<char32_t>()(key.codePoint);
        const auto mix = [&hash](std::size_t value) {
            hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        };
        mix(std::hash<int>()(key.style.pixelSize));
        mix(std::hash<bool>()(key.style.bold));
        mix(std::hash<double>()(key.style.outlinePixels));
        return hash;
    }
};

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct GlyphDeleter {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
struct StrokerDeleter {
    void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;
using GlyphHandle = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphDeleter>;
using StrokerHandle = std::unique_ptr<std::remove_pointer_t<FT_Stroker>, StrokerDeleter>;

/// A FreeType face over bytes it keeps, with its own library so fonts never share FreeType state.
class FreeTypeFont final : public Font {
public:
    // Moving the vector hands over its buffer without moving the bytes, so the pointers FreeType
    // took in loadFont stay good. The positioning is read from the member because the parameter
    // has been emptied by then.
    FreeTypeFont(std::vector<std::uint8_t> bytes, LibraryHandle library, FaceHandle face)
        : _bytes(std::move(bytes)), _library(std::move(library)), _face(std::move(face)),
          _positioning(readPositioning(_face.get())) {}

    LineMetrics lineMetrics(int pixelSize) const override {
        useSize(pixelSize);
        const FT_Size_Metrics& metrics = _face->size->metrics;
        // FreeType gives the descender as negative below the baseline, so it is negated: -256
        // units become 4 pixels.
        return {metrics.ascender / kUnitsPerPixel, -metrics.descender / kUnitsPerPixel,
                metrics.height / kUnitsPerPixel};
    }

    // The reference stays good for the life of the font, since entries are not erased and a rehash
    // of the map does not move them. A glyph that failed to load is cached as well, so it is not
    // tried again.
    const Glyph& glyph(char32_t codePoint, const GlyphStyle& style) override {
        const GlyphKey key{codePoint, style};
        if (auto cached = _glyphs.find(key); cached != _glyphs.end()) {
            return cached->second;
        }
        return _glyphs.emplace(key, rasterise(codePoint, style)).first->second;
    }

    // Pairs come from the face's own kerning when FreeType reports some; the GPOS table is
    // consulted just for faces without it, so the two are not added together.
    double kerning(char32_t left, char32_t right, int pixelSize) const override {
        const FT_UInt leftGlyph = FT_Get_Char_Index(_face.get(), left);
        const FT_UInt rightGlyph = FT_Get_Char_Index(_face.get(), right);
        if (FT_HAS_KERNING(_face.get())) {
            useSize(pixelSize);
            FT_Vector delta{};
            // Unfitted kerning is scaled to the size but not rounded to whole pixels, so a delta
            // of -40 units survives as -0.625 pixels.
            if (FT_Get_Kerning(_face.get(), leftGlyph, rightGlyph, FT_KERNING_UNFITTED, &delta) != 0) {
                return 0;
            }
            return delta.x / kUnitsPerPixel;
        }
        const int units =
            _positioning.adjustment(static_cast<std::uint16_t>(leftGlyph), static_cast<std::uint16_t>(rightGlyph));
        // GPOS values are in font units, so they scale by size over units per em: -50 units at 20
        // pixels in a 1000-unit em give -1 pixel. The size has the same floor of 1 as in useSize.
        return units * static_cast<double>(std::max(pixelSize, 1)) / _face->units_per_EM;
    }

private:
    // Asks for the table twice: with no buffer FreeType only reports the length, then the second
    // call fills a buffer of that length. A missing, empty or unreadable table is not an error and
    // gives an empty kerning.
    static internal::GposKerning readPositioning(FT_Face face) {
        FT_ULong length = 0;
        if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) != 0 || length == 0) {
            return {};
        }
        std::vector<std::uint8_t> table(length);
        if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, table.data(), &length) != 0) {
            return {};
        }
        return internal::GposKerning::read(table);
    }

    // A width of 0 tells FreeType to use the height for both. The floor of 1 keeps a negative size
    // from turning into a huge unsigned one.
    void useSize(int pixelSize) const {
        FT_Set_Pixel_Sizes(_face.get(), 0, static_cast<FT_UInt>(std::max(pixelSize, 1)));
    }

    // Failures are not reported: a glyph that cannot be loaded comes back empty with no advance,
    // while one that fails later keeps its advance and has no mask, so the text after it still
    // lands in place.
    Glyph rasterise(char32_t codePoint, const GlyphStyle& style) {
        Glyph glyph;
        useSize(style.pixelSize);
        // Index 0 is the font's own missing-glyph box.
        const FT_UInt index = FT_Get_Char_Index(_face.get(), codePoint);
        // Embedded bitmaps are skipped because emboldening and stroking need an outline.
        if (FT_Load_Glyph(_face.get(), index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
            return glyph;
        }
        // Measured before any emboldening: text is laid out on regular advances, bold or not.
        glyph.advance = _face->glyph->advance.x / kUnitsPerPixel;
        // The face's slot is overwritten by the next load, so the glyph is taken out as a separate
        // object that can be reshaped freely.
        FT_Glyph loaded = nullptr;
        if (FT_Get_Glyph(_face->glyph, &loaded) != 0) {
            return glyph;
        }
        GlyphHandle outline(loaded);
        if (outline->format == FT_GLYPH_FORMAT_OUTLINE) {
            shapeOutline(outline, style);
        }
        // Rendering replaces the glyph through the pointer and destroys the old one, but only on
        // success. Ownership is therefore released first, and a failure must free the untouched
        // original by hand.
        FT_Glyph rendered = outline.release();
        if (FT_Glyph_To_Bitmap(&rendered, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            FT_Done_Glyph(rendered);
            return glyph;
        }
        GlyphHandle bitmapGlyph(rendered);
        copyCoverage(*reinterpret_cast<FT_BitmapGlyph>(bitmapGlyph.get()), glyph);
        return glyph;
    }

    // The order matters: emboldening comes first, so that the stroke follows the bold shape.
    void shapeOutline(GlyphHandle& glyph, const GlyphStyle& style) {
        if (style.bold) {
            // The strength grows with the size: 24 pixels give 1 pixel, or 64 units, and 48 pixels
            // give 2.
            FT_Outline_Embolden(&reinterpret_cast<FT_OutlineGlyph>(glyph.get())->outline,
                                toUnits(style.pixelSize * kBoldStrengthPerPixelSize));
        }
        if (style.outlinePixels > 0) {
            FT_Stroker made = nullptr;
            if (FT_Stroker_New(_library.get(), &made) != 0) {
                return;
            }
            StrokerHandle stroker(made);
            // The value is the stroker's radius, so a width of 2 pushes the edge out by about 2
            // pixels on every side.
            FT_Stroker_Set(stroker.get(), toUnits(style.outlinePixels), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph stroked = glyph.release();
            // The border alone would leave a hollow letter; the outer border with its inside filled is
            // wanted.
            if (FT_Glyph_StrokeBorder(&stroked, stroker.get(), 0, 1) != 0) {
                // The original is not destroyed when stroking fails. The handle has already let go
                // of it, so it is freed here, and the caller finds the handle empty.
                FT_Done_Glyph(stroked);
                return;
            }
            glyph.reset(stroked);
        }
    }

    // Packs the mask without gaps. The bitmap's rows start pitch bytes apart, which need not equal
    // the width, so each row is copied on its own: in a mask 5 wide, row 2 starts at byte 10.
    static void copyCoverage(const FT_BitmapGlyphRec& source, Glyph& glyph) {
        const FT_Bitmap& bitmap = source.bitmap;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.bearingX = source.left;
        glyph.bearingY = source.top;
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
        for (int row = 0; row < glyph.height; ++row) {
            const std::uint8_t* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width),
                        line, static_cast<std::size_t>(glyph.width));
        }
    }

    std::vector<std::uint8_t> _bytes; ///< FreeType reads the face from these for as long as it lives
    // Members are destroyed in reverse order, so the face goes before its library and both before
    // the bytes. Keep this order.
    LibraryHandle _library;
    FaceHandle _face;
    internal::GposKerning _positioning;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> _glyphs;
};

} // namespace

Result<std::unique_ptr<Font>> loadFont(std::vector<std::uint8_t> bytes) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return Failure{"Cannot start the font library"};
    }
    // Owned at once, so each failure below frees it. The face gets its handle later and so is
    // freed before the library.
    LibraryHandle ownedLibrary(library);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        return Failure{fmt::format("Cannot read the font ({} bytes): not a TrueType or OpenType font", bytes.size())};
    }
    FaceHandle ownedFace(face);
    // Bitmap-only fonts are refused, since glyphs are made from outlines at whatever size is asked
    // for.
    if (!FT_IS_SCALABLE(face)) {
        return Failure{"Cannot use the font: it has no outlines to scale"};
    }
    return std::unique_ptr<Font>(
        std::make_unique<FreeTypeFont>(std::move(bytes), std::move(ownedLibrary), std::move(ownedFace)));
}

} // namespace brazemire::platform
