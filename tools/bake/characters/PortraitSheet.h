#pragma once

#include "bake/Diagnostic.h"
#include "characters/Figure.h"
#include "characters/Rig.h"
#include "characters/SvgRaster.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace brazemire::bake::characters {

/// The characters' portraits: one picture, or a texture sheet of all of them named kind word, "_", id and
/// "_portrait", laid out in rows in the order given.
class PortraitSheet {
public:
    static Diagnostics writeSingle(const Rig& rig, const Figure& figure, double density,
                                   const std::filesystem::path& output);
    /// The portraits of `figures`, item i named `names[i]`.
    static Diagnostics writeSheet(const Rig& rig, const std::vector<Figure>& figures,
                                  const std::vector<std::string>& names, double density,
                                  const std::filesystem::path& sheet, const std::filesystem::path& page);
    /// Any named pictures as one texture sheet, in a grid of cells as large as the largest picture, each
    /// picture centred at the bottom of its cell.
    static Diagnostics writePictures(const std::vector<std::pair<std::string, Picture>>& pictures,
                                     const std::filesystem::path& sheet, const std::filesystem::path& page);
};

} // namespace brazemire::bake::characters
