/*
 * Plans one step per ".font" description and copies the installed font it names into the pack.
 * describe reads the description and findFont searches the package's folder, both while planning,
 * so a font that is not installed is reported before any bake. The bytes of the font are tested
 * later, by the bake and the check alike, through looksLikeFont.
 */
#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"

#include <array>
#include <cstring>
#include <nlohmann/json.hpp>

namespace brazemire::bake {

namespace {

// The first four bytes of a TrueType or OpenType font.
constexpr std::array<std::string_view, 3> kFontSignatures = {std::string_view("\0\1\0\0", 4), "true", "OTTO"};

// Made only when the description is complete and its font was found, so the closures need not test
// the path for being empty.
struct FontSource {
    PackSource source;
    std::filesystem::path font;
};

bool looksLikeFont(const std::filesystem::path& file) {
    std::optional<std::string> bytes = JsonSource::readBytes(file);
    // A file that cannot be read or is shorter than four bytes counts as no font. The size test
    // also keeps the view below inside the data.
    if (!bytes || bytes->size() < 4) {
        return false;
    }
    // The length is given explicitly because one signature begins with a zero byte, which would
    // end a plain C string at once.
    std::string_view head(bytes->data(), 4);
    return std::find(kFontSignatures.begin(), kFontSignatures.end(), head) != kFontSignatures.end();
}

// A package may move its files between folders from one release to the next, so the font is looked for
// anywhere under the package's folder.
std::optional<std::filesystem::path> findFont(const std::filesystem::path& folder, const std::string& file) {
    // With an error code the walk does not throw: a folder that does not exist ends the loop at
    // once, nothing is found, and describe reports the package as not installed.
    std::error_code error;
    std::vector<std::filesystem::path> found;
    for (std::filesystem::recursive_directory_iterator walk(folder, error), end; !error && walk != end;
         walk.increment(error)) {
        if (walk->path().filename() == file) {
            found.push_back(walk->path());
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    // Directory order is unspecified, so sorting makes the choice repeatable: of "a/x.ttf" and
    // "b/x.ttf" the first is taken.
    std::sort(found.begin(), found.end());
    return found.front();
}

std::optional<FontSource> describe(Plan& plan, const PackSource& source) {
    Diagnostics problems;
    std::optional<nlohmann::ordered_json> json = JsonSource::read(source.path, problems);
    // is_object is tested first because value throws on other kinds of JSON.
    if (json && !(json->is_object() && !json->value("package", "").empty() && !json->value("folder", "").empty() &&
                  !json->value("file", "").empty())) {
        problems.push_back({source.path.string(), 1, "needs \"package\", \"folder\" and \"file\""});
    }
    for (Diagnostic& problem : problems) {
        plan.problem(std::move(problem));
    }
    // Moving the entries out does not shrink the vector, so its size still tells whether anything
    // was reported. Reading *json below depends on a failed read having left a problem.
    if (!problems.empty()) {
        return std::nullopt;
    }
    std::string package = (*json)["package"].get<std::string>();
    std::string file = (*json)["file"].get<std::string>();
    std::optional<std::filesystem::path> font = findFont((*json)["folder"].get<std::string>(), file);
    if (!font) {
        plan.problem({source.path.string(), 0,
                      "needs " + file + " from the Debian package " + package + ", which is not installed"});
        return std::nullopt;
    }
    return FontSource{source, *font};
}

/// A font taken from an installed package and packed under the asset name its description file gives
/// ("fonts/roboto.font" becomes "fonts/roboto.ttf"). The package's file is never copied into the content.
class FontStepKind final : public StepKind {
public:
    std::string_view name() const override { return "font"; }

    void plan(Plan& plan) const override {
        for (const PackSource& source : plan.take(name(), {".font"})) {
            std::optional<FontSource> font = describe(plan, source);
            if (!font) {
                continue;
            }
            // The extension is that of the installed file, so a description that resolves to an
            // .otf font yields an .otf asset.
            std::string extension = font->font.extension().string();
            Step step;
            step.kind = name();
            step.label = source.pack + "/" + source.nameWithExtension(extension);
            step.inputs = {source.path, font->font};
            step.outputs = {{source.pack, source.nameWithExtension(extension)}};
            step.bake = [font = *font](StepRun& run) -> Diagnostics {
                if (!looksLikeFont(font.font)) {
                    return {{font.font.string(), 0, "is not a TrueType or OpenType font"}};
                }
                std::error_code error;
                // Replaces the result of an earlier bake, which copy_file would otherwise report
                // as an error.
                std::filesystem::copy_file(font.font, run.output(0), std::filesystem::copy_options::overwrite_existing,
                                           error);
                if (error) {
                    return {{font.font.string(), 0, "cannot be copied: " + error.message()}};
                }
                return {};
            };
            step.check = [font = *font](StepRun&) -> Diagnostics {
                if (!looksLikeFont(font.font)) {
                    return {{font.font.string(), 0, "is not a TrueType or OpenType font"}};
                }
                return {};
            };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<FontStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
