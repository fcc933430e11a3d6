#pragma once

#include "bake/Diagnostic.h"
#include "characters/Figure.h"
#include "characters/Rig.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace brazemire::bake::characters {

/// The shared drawings (content/characters/parts.json): for each part kind ("hair", "top", "hat" ...) its
/// styles, each giving SVG fragments for one or more slots, and the default palette their colour words fill.
class PartLibrary {
public:
    static std::optional<PartLibrary> read(const std::filesystem::path& file, Diagnostics& problems);

    /// Makes the figure a description asks for: each part kind's chosen style, its colour words ("{hair}",
    /// "{hair_dark}") filled from `colours` over the palette, and each fragment fitted to the build.
    std::optional<Figure> figure(const std::string& name, const std::map<std::string, std::string>& styles,
                                 const std::map<std::string, std::string>& colours,
                                 const std::map<std::string, double>& build, const Rig& rig, const std::string& where,
                                 Diagnostics& problems) const;

private:
    struct Style {
        std::map<std::string, std::map<std::string, std::string>> slots;
    };
    std::map<std::string, std::map<std::string, Style>> _kinds;
    std::map<std::string, std::string> _palette;
    std::map<std::string, std::string> _defaults;
};

/// A character description (content/characters/<id>.json): kind, build, part styles, colours and skins.
/// It gives the plain figure and one figure per skin, each skin's parts and colours laid over the plain ones.
class CharacterLook {
public:
    static std::optional<std::vector<Figure>> read(const std::filesystem::path& file, const PartLibrary& library,
                                                   const Rig& rig, Diagnostics& problems);
};

} // namespace brazemire::bake::characters
