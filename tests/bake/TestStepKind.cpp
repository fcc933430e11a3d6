// A step kind for the tests alone: a ".listed" file names the files its step reads and the files it writes,
// so that tests can plan any shape of step (missing inputs, unsafe outputs, steps that read others' outputs).
//
//     input: packs/common/a.svg          (relative to the content folder)
//     input: assets:common/a.png         (another step's output)
//     output: common/joined.txt
//     interrupt                          (interrupts the bake, as Ctrl-C would)
//
// The step reads its own file first, and writes the concatenated inputs to every output.

#include "bake/Baker.h"
#include "bake/JsonSource.h"
#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"

#include <fstream>
#include <sstream>

namespace brazemire::bake {

namespace {

class ListedStepKind final : public StepKind {
public:
    std::string_view name() const override { return "listed"; }

    void plan(Plan& plan) const override {
        for (const PackSource& source : plan.take(name(), {".listed"})) {
            Step step;
            step.kind = name();
            step.label = "listed " + source.pack + "/" + source.name;
            step.inputs.push_back(source.path);
            std::istringstream lines(JsonSource::readBytes(source.path).value_or(""));
            std::string line;
            while (std::getline(lines, line)) {
                if (line.rfind("input: assets:", 0) == 0) {
                    step.inputs.push_back(plan.outputRoot() / line.substr(14));
                } else if (line.rfind("input: ", 0) == 0) {
                    step.inputs.push_back(plan.content().root() / line.substr(7));
                } else if (line == "interrupt") {
                    step.settings = line;
                } else if (line.rfind("output: ", 0) == 0) {
                    std::string output = line.substr(8);
                    std::size_t slash = output.find('/');
                    step.outputs.push_back({output.substr(0, slash), output.substr(slash + 1)});
                }
            }
            step.bake = [](StepRun& run) {
                if (run.step().settings == "interrupt") {
                    Baker::interrupt();
                }
                std::string joined;
                for (const std::filesystem::path& input : run.step().inputs) {
                    joined += JsonSource::readBytes(input).value_or("");
                }
                for (std::size_t i = 0; i < run.step().outputs.size(); ++i) {
                    std::ofstream(run.output(i), std::ios::binary) << joined;
                }
                return Diagnostics{};
            };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<ListedStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
