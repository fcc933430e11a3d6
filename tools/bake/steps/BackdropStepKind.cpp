/*
 * Plans one step per backdrop description and, when that step runs, turns it into an atlas, a
 * skeleton and a page picture. Planning reads the description and has its rig produce the texts
 * and the page's SVG; the step's closures carry their own copies, so baking does not read the
 * description again. Baking draws the page before it writes anything, while checking only draws it
 * and returns the problems.
 */
#include "backdrops/BackdropDescription.h"
#include "bake/Plan.h"
#include "bake/PngWriter.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "characters/SvgRaster.h"

#include <fstream>

namespace brazemire::bake {

namespace {

using backdrops::BackdropDescription;
using backdrops::BackdropFiles;

// Closes the stream before testing it, because buffered text may reach the disk only at that
// point; a failed open, write or flush ends as false.
bool writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

/// Draws a backdrop's page; none, with a problem naming the description, when the drawing is refused.
std::optional<characters::Picture> drawPage(const BackdropFiles& files, const std::filesystem::path& source,
                                            Diagnostics& problems) {
    std::string error;
    std::optional<characters::Picture> page = characters::SvgRaster::draw(files.pageSvg, error);
    if (!page) {
        problems.push_back({source.string(), 0, "draws a picture that cannot be drawn: " + error});
    }
    return page;
}

/// Full-screen animated backdrops, each described in `content/backdrops/<name>.json` and expanded into the
/// skeleton folder `<folder>/<name>/` of its pack: `<name>.atlas`, `<name>.json` and the page `<name>.png`,
/// drawn at density 1 so that atlas numbers and page pixels are the same.
class BackdropStepKind final : public StepKind {
public:
    std::string_view name() const override { return "backdrop"; }

    void plan(Plan& plan) const override {
        for (const std::filesystem::path& file : plan.content().filesUnder("backdrops")) {
            if (file.extension() != ".json") {
                continue;
            }
            Diagnostics problems;
            std::optional<BackdropDescription> description = BackdropDescription::read(file, problems);
            // Problems are passed on even when a description came back, so a file that can be read
            // may still be reported.
            for (Diagnostic& problem : problems) {
                plan.problem(std::move(problem));
            }
            if (!description) {
                continue;
            }
            const std::string base = description->folder() + "/" + description->name();
            const BackdropFiles files = description->rig().write();
            Step step;
            step.kind = name();
            step.version = 1;
            step.label = description->pack() + "/" + description->folder() + "/";
            step.inputs = {file};
            // The order is a contract with the bake below, which writes the atlas to output 0, the
            // skeleton to 1 and the page to 2.
            step.outputs = {{description->pack(), base + ".atlas", 0},
                            {description->pack(), base + ".json", 0},
                            {description->pack(), base + ".png", 1.0}};
            step.bake = [files, file](StepRun& run) -> Diagnostics {
                Diagnostics drawing;
                std::optional<characters::Picture> page = drawPage(files, file, drawing);
                if (!page) {
                    return drawing;
                }
                // The chain stops at the first file that cannot be written, so a failed atlas
                // leaves the skeleton and the page unwritten.
                if (!writeText(run.output(0), files.atlas) || !writeText(run.output(1), files.skeleton) ||
                    !PngWriter::write(run.output(2), page->png())) {
                    return {{file.string(), 0, "cannot write its skeleton folder"}};
                }
                return {};
            };
            // The picture itself is dropped here; only the problems of drawing it matter, and no
            // output is touched.
            step.check = [files, file](StepRun&) -> Diagnostics {
                Diagnostics drawing;
                drawPage(files, file, drawing);
                return drawing;
            };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<BackdropStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
