/*
 * Draws preview pictures of the cast so that figures can be looked over outside the game. It loads
 * the rig and the part library, reads each wanted description into its looks and has CharacterBake
 * draw each look. Problems are gathered along the way and printed at the end, so one bad character
 * does not hold up the others. The exit code is 2 for wrong usage, 1 if there was a problem and 0
 * otherwise.
 */
#include "characters/CharacterBake.h"
#include "characters/CharacterLook.h"

#include <algorithm>
#include <fmt/core.h>

using namespace brazemire::bake;
using namespace brazemire::bake::characters;

// brazemire-character-preview CONTENT OUT-FOLDER [ID...]: one picture per look, every animation a row.
int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "usage: brazemire-character-preview CONTENT OUT-FOLDER [ID...]\n");
        return 2;
    }
    std::filesystem::path content = argv[1], out = argv[2];
    Diagnostics problems;
    // Both files are read before either result is tested, so one run reports the problems of both.
    std::optional<Rig> rig = Rig::read(content / "characters/rig.json", problems);
    std::optional<PartLibrary> library = PartLibrary::read(content / "characters/parts.json", problems);
    std::vector<std::string> ids(argv + 3, argv + argc);
    std::filesystem::create_directories(out);
    if (rig && library) {
        for (const auto& entry : std::filesystem::directory_iterator(content / "characters/cast")) {
            std::string id = entry.path().stem().string();
            // Without ids on the command line every description is drawn.
            if (!ids.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) {
                continue;
            }
            std::optional<std::vector<Figure>> figures = CharacterLook::read(entry.path(), *library, *rig, problems);
            // A description that could not be read counts as an empty list, and the loop moves on
            // to the next file.
            for (const Figure& figure : figures.value_or(std::vector<Figure>{})) {
                std::string set = CharacterBake::animationSet(figure.kind);
                Diagnostics drawn = CharacterBake::writePreview(*rig, figure, set, 6, out / (figure.name + ".png"));
                problems.insert(problems.end(), drawn.begin(), drawn.end());
                // Only the plain look has a name equal to its id, so a judge's reactions are drawn
                // once and not again for each skin.
                if (figure.kind == "judge" && figure.name == figure.id) {
                    drawn =
                        CharacterBake::writePreview(*rig, figure, "reaction", 6, out / (figure.name + "_reaction.png"));
                    problems.insert(problems.end(), drawn.begin(), drawn.end());
                }
            }
        }
    }
    for (const Diagnostic& problem : problems) {
        fmt::print(stderr, "{}\n", problem.text());
    }
    return problems.empty() ? 0 : 1;
}
