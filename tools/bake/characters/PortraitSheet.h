#pragma once

#include "bake/Diagnostic.h"
#include "characters/Figure.h"
#include "characters/Rig.h"

#include <filesystem>
#include <vector>

namespace brazemire::bake::characters {

/// The characters' portraits: one picture, or a texture sheet of all of them named kind word, "_", id and
/// "_portrait", laid out in rows in the order given.
class PortraitSheet {
public:
    static Diagnostics writeSingle(const Rig& rig, const Figure& figure, double density,
                                   const std::filesystem::path& output);
    static Diagnostics writeSheet(const Rig& rig, const std::vector<Figure>& figures, double density,
                                  const std::filesystem::path& sheet, const std::filesystem::path& page);
};

} // namespace brazemire::bake::characters
