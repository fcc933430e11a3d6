/*
 * Turns the shared drawings file and one character's JSON description into Figures whose SVG
 * fragments have their colours filled in and their build scaling applied. PartLibrary::read loads
 * palette, default styles and drawings once; CharacterLook::read then parses a description and
 * calls PartLibrary::figure for the plain look and again for each skin. The Rig supplies the slot
 * names that drawings may use and the way each slot is fitted. Failures are appended to the
 * caller's problems list and the result comes back empty, so a look is delivered whole or not at
 * all.
 */
#include "characters/CharacterLook.h"

#include "bake/JsonSource.h"

#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace brazemire::bake::characters {

namespace {

using Json = nlohmann::ordered_json;

// A member object of `json`, or an empty one; iterating its items stays valid for the whole loop.
const Json& member(const Json& json, const char* key) {
    static const Json empty = Json::object();
    auto found = json.find(key);
    return found != json.end() && found->is_object() ? *found : empty;
}

// Shades and outlines lean towards the outline ink rather than black, which keeps the warm look.
constexpr int kInk[3] = {0x3b, 0x2a, 0x35};
constexpr double kShade = 0.28;
const std::regex kHexColour("#[0-9a-fA-F]{6}");

// Mixes 72% of each channel with 28% of the ink and rounds: "#f6c445" becomes "#c29941", its red
// going from 246 to 177.12 + 16.52 = 193.64, so 194 or c2. Anything but "#" and six hex digits,
// such as "red" or "#fff", comes back unchanged, so its dark word equals the colour itself.
std::string shaded(const std::string& colour) {
    if (!std::regex_match(colour, kHexColour)) {
        return colour;
    }
    std::string out = "#";
    for (int i = 0; i < 3; ++i) {
        int channel = std::stoi(colour.substr(1 + 2 * i, 2), nullptr, 16);
        int mixed = static_cast<int>(std::lround(channel * (1 - kShade) + kInk[i] * kShade));
        out += fmt::format("{:02x}", mixed);
    }
    return out;
}

// Keeps the string members only; other values are dropped without a problem, and a value that is
// not an object gives an empty map.
std::map<std::string, std::string> textMap(const Json& json) {
    std::map<std::string, std::string> out;
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (value.is_string()) {
                out[key] = value.get<std::string>();
            }
        }
    }
    return out;
}

// The build stretches a drawing about its bone: the torso grows from the hips, a leg down from the hip,
// the head and everything on it about the neck.
std::string fitted(const std::string& fit, const std::string& fragment, const std::map<std::string, double>& build) {
    // A measure the description leaves out counts as 1, the size as drawn.
    auto measure = [&](const char* key) {
        auto found = build.find(key);
        return found == build.end() ? 1.0 : found->second;
    };
    std::string transform;
    if (fit == "torso") {
        transform = fmt::format("scale({:.3f} {:.3f})", measure("width"), measure("torso"));
    } else if (fit == "leg") {
        transform = fmt::format("scale(1 {:.3f})", measure("legs"));
    } else if (fit == "head") {
        transform = fmt::format("scale({:.3f})", measure("head"));
    } else if (fit == "shadow") {
        transform = fmt::format("scale({:.3f} 1)", measure("width"));
    }
    // A fit word not handled above leaves the fragment as it is. The scaling works about the
    // origin of the fragment's own space, which is the slot's bone, so drawings have to be placed
    // relative to that point.
    return transform.empty() ? fragment : "<g transform=\"" + transform + "\">" + fragment + "</g>";
}

} // namespace

std::optional<PartLibrary> PartLibrary::read(const std::filesystem::path& file, Diagnostics& problems) {
    std::optional<Json> json = JsonSource::read(file, problems);
    if (!json) {
        return std::nullopt;
    }
    PartLibrary library;
    library._palette = textMap(member(*json, "palette"));
    library._defaults = textMap(member(*json, "defaults"));
    for (const auto& [kind, styles] : member(*json, "parts").items()) {
        for (const auto& [styleName, slots] : styles.items()) {
            // Indexing creates the entry even if the style lists no slots, so an empty style is a
            // known one that draws nothing and can be chosen without a problem.
            Style& style = library._kinds[kind][styleName];
            for (const auto& [slot, looks] : slots.items()) {
                std::map<std::string, std::string> fragments;
                // A plain string is the short form for a slot with a single look, filed under the
                // word "base"; an object gives one fragment for each look word.
                if (looks.is_string()) {
                    fragments["base"] = looks.get<std::string>();
                } else {
                    fragments = textMap(looks);
                }
                style.slots[slot] = std::move(fragments);
            }
        }
    }
    return library;
}

std::optional<Figure> PartLibrary::figure(const std::string& name, const std::map<std::string, std::string>& styles,
                                          const std::map<std::string, std::string>& colours,
                                          const std::map<std::string, double>& build, const Rig& rig,
                                          const std::string& where, Diagnostics& problems) const {
    // The list may already hold problems from earlier work, so success is judged by whether it has
    // grown by the end, not by whether it is empty.
    std::size_t before = problems.size();
    std::map<std::string, std::string> palette = _palette;
    for (const auto& [key, value] : colours) {
        palette[key] = value;
    }
    std::map<std::string, std::string> words = palette;
    // Walks the palette while writing to the copy, so the added dark words are not shaded again in
    // turn. A computed shade replaces a palette entry of the same name: with "hair" present,
    // "hair_dark" is always derived from it.
    for (const auto& [key, value] : palette) {
        words[key + "_dark"] = shaded(value);
    }
    // Default styles come first and the description's choices replace them kind by kind, so a kind
    // that is not mentioned keeps its default.
    std::map<std::string, std::string> chosen = _defaults;
    for (const auto& [kind, style] : styles) {
        chosen[kind] = style;
    }
    std::map<std::string, std::string> slotFits;
    for (const RigSlot& slot : rig.slots()) {
        slotFits[slot.name] = slot.fit;
    }
    Figure figure;
    figure.name = name;
    figure.build = build;
    figure.accent = palette.contains("accent") ? palette["accent"] : "#f6c445";
    static const std::regex kWord(R"(\{([a-z_]+)\})");
    for (const auto& [kind, styleName] : chosen) {
        auto kindFound = _kinds.find(kind);
        if (kindFound == _kinds.end()) {
            // Problems in this loop do not end it: the remaining kinds, slots and colour words are
            // still checked, and one run reports them together.
            problems.push_back({where, 0, "asks for the unknown part kind \"" + kind + "\""});
            continue;
        }
        auto styleFound = kindFound->second.find(styleName);
        if (styleFound == kindFound->second.end()) {
            problems.push_back(
                {where, 0, fmt::format("asks for the {} \"{}\", which parts.json does not draw", kind, styleName)});
            continue;
        }
        for (const auto& [slot, looks] : styleFound->second.slots) {
            // Checked before drawing, because the lookup of the fit further down would quietly add
            // an empty entry for a slot the rig lacks.
            if (!slotFits.contains(slot)) {
                problems.push_back(
                    {where, 0, fmt::format("the {} \"{}\" draws on the unknown slot \"{}\"", kind, styleName, slot)});
                continue;
            }
            for (const auto& [look, fragment] : looks) {
                std::string filled;
                std::size_t last = 0;
                // Copies the text between colour words and swaps each word for its colour. In "a
                // {hair} b" the match starts at 2 and is 6 long: "a " is copied, the colour
                // follows, last becomes 8, and the tail " b" is added after the loop. Only
                // lower-case letters and underscores between braces form a word; other braces stay
                // in the text.
                for (auto match = std::sregex_iterator(fragment.begin(), fragment.end(), kWord);
                     match != std::sregex_iterator(); ++match) {
                    filled += fragment.substr(last, static_cast<std::size_t>(match->position(0)) - last);
                    auto word = words.find((*match)[1].str());
                    if (word == words.end()) {
                        problems.push_back({where, 0,
                                            fmt::format("the {} \"{}\" uses the colour {{{}}}, which nothing gives",
                                                        kind, styleName, (*match)[1].str())});
                    } else {
                        filled += word->second;
                    }
                    last = static_cast<std::size_t>(match->position(0) + match->length(0));
                }
                filled += fragment.substr(last);
                // Kinds come in alphabetical order. Two kinds that draw different looks on one
                // slot both stay, but for the same slot and look the later kind replaces the
                // earlier one.
                figure.parts[slot][look] = fitted(slotFits[slot], filled, build);
            }
        }
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    return figure;
}

std::optional<std::vector<Figure>> CharacterLook::read(const std::filesystem::path& file, const PartLibrary& library,
                                                       const Rig& rig, Diagnostics& problems) {
    std::optional<Json> json = JsonSource::read(file, problems);
    if (!json) {
        return std::nullopt;
    }
    // The id comes from the file name, not from the JSON, and the figure names are built on it.
    std::string id = file.stem().string();
    std::string kind = json->value("kind", "");
    if (kind != "chef" && kind != "enemy" && kind != "judge" && kind != "announcer" && kind != "extra") {
        problems.push_back(
            {file.string(), 0, "needs \"kind\": \"chef\", \"enemy\", \"judge\", \"announcer\" or \"extra\""});
        return std::nullopt;
    }
    std::map<std::string, double> build;
    for (const auto& [key, value] : member(*json, "build").items()) {
        // The bounds themselves are refused: 0.3 and 3 fail, 0.31 and 2.99 pass. One bad measure
        // rejects the whole description before any figure is made.
        if (!value.is_number() || !(value.get<double>() > 0.3 && value.get<double>() < 3)) {
            problems.push_back({file.string(), 0, "has the build measure \"" + key + "\" outside 0.3 to 3"});
            return std::nullopt;
        }
        build[key] = value.get<double>();
    }
    std::map<std::string, std::string> styles = textMap(member(*json, "parts"));
    std::map<std::string, std::string> colours = textMap(member(*json, "colours"));
    std::vector<Figure> figures;
    // The library knows neither id nor kind, so they are filled in here. A failed look is just not
    // added; its problems are already in the list and the count at the end notices the gap.
    auto add = [&](const std::string& name, const std::map<std::string, std::string>& partStyles,
                   const std::map<std::string, std::string>& partColours) {
        std::optional<Figure> figure =
            library.figure(name, partStyles, partColours, build, rig, file.string(), problems);
        if (figure) {
            figure->id = id;
            figure->kind = kind;
            figures.push_back(std::move(*figure));
        }
    };
    // The plain figure goes first and the skins follow in the order of the file.
    add(id, styles, colours);
    for (const auto& [skin, overrides] : member(*json, "skins").items()) {
        // Fresh copies for each skin, so that one skin's overrides cannot leak into the next.
        std::map<std::string, std::string> skinStyles = styles;
        std::map<std::string, std::string> skinColours = colours;
        for (const auto& [key, value] : textMap(member(overrides, "parts"))) {
            skinStyles[key] = value;
        }
        for (const auto& [key, value] : textMap(member(overrides, "colours"))) {
            skinColours[key] = value;
        }
        add(fmt::format("{}_{}", id, skin), skinStyles, skinColours);
    }
    // One failed look rejects the whole character: with two skins, three figures must have been
    // made.
    if (figures.size() != 1 + member(*json, "skins").size()) {
        return std::nullopt;
    }
    return figures;
}

} // namespace brazemire::bake::characters
