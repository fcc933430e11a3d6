#pragma once

#include "bake/Progress.h"

#include <filesystem>

namespace brazemire::bake {

/// Holds the output folder for one bake at a time, so that two bakes never write the same stamps: a second bake
/// waits, saying so, until the first lets go.
class OutputLock {
public:
    OutputLock(const std::filesystem::path& file, Progress& progress);
    ~OutputLock();
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    int _descriptor;
};

} // namespace brazemire::bake
