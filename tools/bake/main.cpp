// brazemire-bake: bakes content/ into the asset packs under build/assets/ and their manifest.

#include "bake/Baker.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <unistd.h>

namespace {

// A second interrupt ends the program at once, the usual escape from a bake that is slow to wind down.
void windDown(int signal) {
    brazemire::bake::Baker::interrupt();
    std::signal(signal, SIG_DFL);
}

} // namespace

int main(int argc, char** argv) {
    using brazemire::bake::BakeOptions;
    BakeOptions options;
    std::string contactSheets;

    CLI::App app("Bakes the game's content into asset packs, redoing only what changed.", "brazemire-bake");
    app.add_option("--content", options.content, "the content folder")->capture_default_str();
    app.add_option("--out", options.output, "where the packs and manifest.json go")->capture_default_str();
    app.add_option("-j,--jobs", options.jobs, "steps run at once (default: one per processor)");
    app.add_flag("--check-only", options.checkOnly, "check every source and write nothing");
    app.add_option("--contact-sheets", contactSheets, "draw a sheet of each pack's pictures into this folder");
    app.add_flag("--check-catalogue", options.checkCatalogue, "list the catalogued assets that nothing produces");
    app.add_flag("--strict", options.strict, "with --check-catalogue, fail when any asset is missing");
    CLI11_PARSE(app, argc, argv);

    if (!contactSheets.empty()) {
        options.contactSheets = contactSheets;
    }
    options.out = stderr;
    options.bakerIdentity = brazemire::bake::Baker::programIdentity();
    options.terminal = isatty(STDERR_FILENO) != 0;
    std::signal(SIGINT, windDown);
    std::signal(SIGTERM, windDown);
    return brazemire::bake::Baker(options).run().ok ? 0 : 1;
}
