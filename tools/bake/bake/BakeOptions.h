#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace brazemire::bake {

/// What one run of the baker is asked to do.
struct BakeOptions {
    std::filesystem::path content = "content";
    std::filesystem::path output = "build/assets";
    /// Steps run at once; 0 takes one per processor.
    unsigned jobs = 0;
    /// Checks every source and writes nothing.
    bool checkOnly = false;
    /// Lists, pack by pack, the catalogued assets that nothing produced.
    bool checkCatalogue = false;
    /// With `checkCatalogue`, a missing asset fails the run.
    bool strict = false;
    /// Where to draw one sheet of thumbnails per pack, for looking over the pictures.
    std::optional<std::filesystem::path> contactSheets;
    /// Progress and diagnostics go here; `terminal` picks the updating line over plain lines.
    std::FILE* out = stderr;
    bool terminal = false;
    /// Stands for the baker program itself and is part of every step's stamp: a rebuilt baker may bake the same
    /// sources differently (a changed table constant, a mended drawing), so stamps from another build are not
    /// trusted. `Baker::programIdentity()` gives the running program's.
    std::string bakerIdentity;

    /// The number of worker threads `jobs` stands for.
    unsigned workerCount() const;
};

} // namespace brazemire::bake
