/*
 * Turns each `.glyphs` source into a bake step that draws a font page and writes its text
 * description. Planning already reads the style and looks up the outline font, so a bad style or a
 * font that is not installed is reported there and gives no step. The bake and the check hold
 * copies of the style, font and paths and share one drawing call; only the bake writes files.
 */
#include "bake/Plan.h"
#include "bake/PngWriter.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "glyphs/GlyphSheet.h"

#include <filesystem>
#include <fstream>

namespace brazemire::bake {

namespace {

namespace GlyphSheet = glyphs::GlyphSheet;
using glyphs::GlyphSheetStyle;

/// A bitmap font described by a `.glyphs` file ("fonts/judge_score_font.glyphs"): the glyphs of an installed
/// outline font drawn onto one page, `<name>_0.png` at density 1, and the text description `<name>.fnt` that
/// places them. The font is the package's, read at bake time and never copied into the content.
class GlyphSheetStepKind final : public StepKind {
public:
    std::string_view name() const override { return "glyphs"; }

    void plan(Plan& plan) const override {
        for (const PackSource& source : plan.take(name(), {".glyphs"})) {
            Diagnostics problems;
            std::optional<GlyphSheetStyle> style = GlyphSheet::read(source.path, problems);
            // The font is looked up only for a style that was read, so an unreadable file is not
            // also reported as lacking its font.
            std::optional<std::filesystem::path> font = style ? GlyphSheet::findFont(*style) : std::nullopt;
            if (style && !font) {
                problems.push_back({source.path.string(), 0,
                                    "needs " + style->file + " from the Debian package " + style->package +
                                        ", which is not installed"});
            }
            for (Diagnostic& problem : problems) {
                plan.problem(std::move(problem));
            }
            // The loop above moves out the entries' contents but not the entries, so the list
            // still tells whether the source failed.
            if (!problems.empty()) {
                continue;
            }
            const std::string stem = source.nameWithExtension("");
            // The page's bare file name: the stem `fonts/judge_score_font` gives
            // `judge_score_font_0.png`, while the output path below keeps the folder.
            const std::string pageFile = std::filesystem::path(stem).filename().string() + "_0.png";
            Step step;
            step.kind = name();
            step.version = 1;
            step.label = source.pack + "/" + stem + ".fnt";
            step.inputs = {source.path, *font};
            // The bake goes by this order: output 0 is the description, output 1 the page.
            step.outputs = {{source.pack, stem + ".fnt", 0}, {source.pack, stem + "_0.png", 1.0}};
            step.bake = [style = *style, font = *font, pageFile, source = source.path](StepRun& run) -> Diagnostics {
                Diagnostics drawing;
                std::optional<glyphs::GlyphSheetFiles> files = GlyphSheet::draw(style, font, pageFile, source, drawing);
                if (!files) {
                    return drawing;
                }
                std::ofstream description(run.output(0), std::ios::binary);
                description << files->description;
                // Closing flushes the buffer, so a failure of the last write shows in the state
                // tested next.
                description.close();
                if (!description || !PngWriter::write(run.output(1), files->page)) {
                    return {{source.string(), 0, "cannot write its font files"}};
                }
                return {};
            };
            // Draws as the bake does and drops the result, which leaves just the problems.
            step.check = [style = *style, font = *font, pageFile, source = source.path](StepRun&) -> Diagnostics {
                Diagnostics drawing;
                GlyphSheet::draw(style, font, pageFile, source, drawing);
                return drawing;
            };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<GlyphSheetStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
