#pragma once

#include "bake/Diagnostic.h"

#include <filesystem>
#include <optional>
#include <string>

namespace brazemire::bake::glyphs {

/// A colour with its opacity, each channel 0 to 1, as the descriptions write it ("#3b2a35", "#3b2a3566").
struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

/// How a bitmap font's glyphs are drawn: which characters, from which outline font, at what size, and the
/// fill (flat, or a gradient from top to bottom), outline and drop shadow around each.
struct GlyphSheetStyle {
    std::string package;
    std::filesystem::path folder;
    std::string file;
    std::string characters;
    double size = 0;
    Colour fillTop;
    Colour fillBottom;
    Colour outline;
    double outlineWidth = 0;
    Colour shadow;
    double shadowX = 0;
    double shadowY = 0;
    int spacing = 0;
    int pageWidth = 0;
};

/// The two files of one bitmap font: the text description (".fnt") and its single page picture.
struct GlyphSheetFiles {
    std::string description;
    std::string page;
};

/// Reads, draws and lays out the bitmap fonts that the game shows numbers in.
namespace GlyphSheet {

/// Parses a description file; every problem names the file and, where there is one, the line.
std::optional<GlyphSheetStyle> read(const std::filesystem::path& source, Diagnostics& problems);

/// The style's font file, looked for anywhere under its folder, since a package may move its files between
/// releases; none when the package is not installed.
std::optional<std::filesystem::path> findFont(const GlyphSheetStyle& style);

/// Draws every character of the style from `font` and lays the glyphs out on one page. `pageFile` is the
/// page's file name as the description names it. A character the font lacks is a problem of `source`.
std::optional<GlyphSheetFiles> draw(const GlyphSheetStyle& style, const std::filesystem::path& font,
                                    const std::string& pageFile, const std::filesystem::path& source,
                                    Diagnostics& problems);

} // namespace GlyphSheet

} // namespace brazemire::bake::glyphs
