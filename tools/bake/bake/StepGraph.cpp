/*
 * Turns a list of steps into dependency lists and wait counts, both indexed like the list itself.
 * One pass records which step writes each path, a second matches inputs against those paths, and a
 * last one looks for rings. Faults in the plan are added to `problems` and do not stop the build,
 * so the caller must look there before running the graph.
 */
#include "bake/StepGraph.h"

#include "bake/PackPaths.h"

#include <map>
#include <set>

namespace brazemire::bake {

namespace {

std::string describe(const Step& step) {
    return "the " + step.kind + " step \"" + step.label + "\"";
}

// A diagnostic needs a file to point at; a step without inputs is named by its label instead.
std::string firstInput(const Step& step) {
    return step.inputs.empty() ? step.label : step.inputs.front().string();
}

bool isPicture(const std::string& name) {
    return PackPaths::assetNameOf(name) != name && (name.ends_with(".png") || name.ends_with(".jpg"));
}

void checkOutput(const Step& step, const StepOutput& output, Diagnostics& problems) {
    // Written as a negation so that NaN is refused along with zero and negative densities.
    if (isPicture(output.name) && !(output.density > 0)) {
        problems.push_back({firstInput(step), 0, describe(step) + " gives the picture " + output.name + " no density"});
    }
    if (auto problem = PackPaths::packNameProblem(output.pack)) {
        problems.push_back({firstInput(step), 0,
                            describe(step) + " writes into the pack \"" + output.pack + "\", whose name " + *problem});
    }
    if (auto problem = PackPaths::fileNameProblem(output.name)) {
        problems.push_back(
            {firstInput(step), 0, describe(step) + " writes the file \"" + output.name + "\", whose name " + *problem});
    }
}

// Steps that wait on each other in a ring can never run; they are reported and left out.
void reportRings(const std::vector<Step>& steps, std::vector<std::size_t> waits,
                 const std::vector<std::vector<std::size_t>>& dependents, Diagnostics& problems) {
    // Plays the run through on `waits`, which is passed by value so that the graph keeps its own
    // counts. Steps that wait for nothing are taken first, and each one taken lowers the counts of
    // its dependents.
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (waits[i] == 0) {
            ready.push_back(i);
        }
    }
    while (!ready.empty()) {
        std::size_t step = ready.back();
        ready.pop_back();
        for (std::size_t next : dependents[step]) {
            if (--waits[next] == 0) {
                ready.push_back(next);
            }
        }
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // If A reads from B and B from A, both start at 1 and neither becomes ready. A step that
        // reads its own output is caught in the same way.
        if (waits[i] != 0) {
            problems.push_back(
                {firstInput(steps[i]), 0, describe(steps[i]) + " reads, through other steps, its own output"});
        }
    }
}

} // namespace

StepGraph StepGraph::build(const std::vector<Step>& steps, const std::filesystem::path& outputRoot,
                           Diagnostics& problems) {
    StepGraph graph;
    graph._dependents.resize(steps.size());
    graph._waitsFor.resize(steps.size(), 0);

    std::set<std::string> labels;
    std::map<std::filesystem::path, std::size_t> producers;
    // All outputs are recorded before any input is looked at, since a step may read from one that
    // stands later in the list.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (!labels.insert(step.label).second) {
            problems.push_back({firstInput(step), 0, "two steps share the label \"" + step.label + "\""});
        }
        if (!step.bake) {
            problems.push_back({firstInput(step), 0, describe(step) + " has nothing to run"});
        }
        for (const StepOutput& output : step.outputs) {
            checkOutput(step, output, problems);
            // The first writer of a path stays its producer; a later one is only reported, with
            // `place->second` giving the first one's index.
            auto [place, added] = producers.try_emplace(outputRoot / output.pack / output.name, i);
            if (!added) {
                problems.push_back({firstInput(step), 0,
                                    describe(step) + " and " + describe(steps[place->second]) + " both write " +
                                        output.pack + "/" + output.name});
            }
        }
    }
    // Shared descriptions and programs are inputs of hundreds of steps: each is looked for once.
    std::map<std::filesystem::path, bool> present;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::set<std::size_t> waited;
        for (const std::filesystem::path& input : steps[i].inputs) {
            // Paths are compared as spelled, so an input made by another step must be written just
            // as `outputRoot / pack / name` gives it.
            auto producer = producers.find(input);
            if (producer != producers.end()) {
                // A step that reads three outputs of one producer waits for one step, not three,
                // and stands once in its dependents.
                if (waited.insert(producer->second).second) {
                    graph._dependents[producer->second].push_back(i);
                    ++graph._waitsFor[i];
                }
                // A produced file is not looked for on disk, since on a first bake it is not there
                // yet.
                continue;
            }
            auto [known, isNew] = present.try_emplace(input, false);
            if (isNew) {
                std::error_code error;
                known->second = std::filesystem::is_regular_file(input, error);
            }
            // The disk is asked once for each path, but every step that reads a missing file gets
            // its own message.
            if (!known->second) {
                problems.push_back({input.string(), 0,
                                    describe(steps[i]) + " reads this file, which does not exist and no step makes"});
            }
        }
    }
    reportRings(steps, graph._waitsFor, graph._dependents, problems);
    return graph;
}

} // namespace brazemire::bake
