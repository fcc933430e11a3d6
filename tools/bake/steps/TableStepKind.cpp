/*
 * Places hand-kept JSON tables into their packs unchanged. Planning walks the folder, reports
 * files that do not belong or that no pack lists, and adds one step for each remaining table. Bake
 * and check apply the same form test, and only the bake copies.
 */
#include "bake/Plan.h"
#include "bake/StepKindRegistry.h"
#include "bake/StepRun.h"
#include "bake/TableFile.h"

#include <filesystem>

namespace brazemire::bake {

namespace {

constexpr std::string_view kFolder = "tables";

/// The game-data tables kept together under content/tables/, each checked for the table form and placed into the
/// pack the catalogue gives it ("tips.json" into "a_jsons_persist", "music.json" into "a_jsons").
class TableStepKind final : public StepKind {
public:
    std::string_view name() const override { return "table"; }

    void plan(Plan& plan) const override {
        std::filesystem::path folder = plan.content().root() / kFolder;
        for (const std::filesystem::path& file : plan.content().filesUnder(kFolder)) {
            std::string fileName = file.filename().string();
            // Comparing the parent folder also refuses tables in subfolders, such as
            // tables/old/tips.json.
            if (file.parent_path() != folder || file.extension() != ".json") {
                plan.problem({file.string(), 0, "is not a table; tables/ holds only the tables' .json files"});
                continue;
            }
            std::optional<std::string> pack = plan.catalogue().packHolding(fileName, true);
            if (!pack) {
                plan.problem({file.string(), 0, "is a table that no table pack of the catalogue lists"});
                continue;
            }
            Step step;
            step.kind = name();
            step.label = *pack + "/" + fileName;
            step.inputs = {file};
            step.outputs = {{*pack, fileName}};
            // The file is checked again at bake time, and a malformed table is never copied.
            step.bake = [file](StepRun& run) {
                Diagnostics problems = TableFile::check(file, true);
                std::error_code error;
                // When the copy is skipped the error code stays clear, so the test below reports
                // only a copy that was tried and failed.
                if (problems.empty()) {
                    // Without the overwrite option, a table left by an earlier bake would make the
                    // copy fail.
                    std::filesystem::copy_file(file, run.output(0), std::filesystem::copy_options::overwrite_existing,
                                               error);
                }
                if (error) {
                    problems.push_back({file.string(), 0, "cannot be copied: " + error.message()});
                }
                return problems;
            };
            step.check = [file](StepRun&) { return TableFile::check(file, true); };
            plan.add(std::move(step));
        }
    }
};

const RegisterStepKind<TableStepKind> kRegistered;

} // namespace

} // namespace brazemire::bake
