#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "bake/TableFile.h"

#include <filesystem>

namespace brazemire::bake {

namespace {

// Only the files at the root of a table pack are tables; anything in a folder below is other data.
bool isTable(const PackSource& source) {
    return TableFile::isTablePack(source.pack) && source.name.find('/') == std::string::npos;
}

/// JSON files and layouts of the pack tree: every one is parsed, tables are held to their form, and the bytes go
/// into the pack as they are.
class JsonStepKind final : public StepKind {
public:
    std::string_view name() const override { return "json"; }

    void plan(Plan& plan) const override {
        for (const PackSource& source : plan.take(name(), {".json", ".scene"})) {
            Step step;
            step.kind = name();
            step.label = source.pack + "/" + source.name;
            step.inputs = {source.path};
            step.outputs = {{source.pack, source.name}};
            bool table = isTable(source);
            step.bake = [source, table](StepRun& run) {
                Diagnostics problems = TableFile::check(source.path, table);
                if (problems.empty()) {
                    std::error_code error;
                    std::filesystem::copy_file(source.path, run.output(0),
                                               std::filesystem::copy_options::overwrite_existing, error);
                    if (error) {
                        problems.push_back({source.path.string(), 0, "cannot be copied: " + error.message()});
                    }
                }
                return problems;
            };
            step.check = [source, table](StepRun&) { return TableFile::check(source.path, table); };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<JsonStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
