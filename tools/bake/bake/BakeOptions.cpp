/*
 * Resolves how many threads a bake uses, falling back to one when hardware_concurrency() reports
 * 0.
 */
#include "bake/BakeOptions.h"

#include <thread>

namespace brazemire::bake {

unsigned BakeOptions::workerCount() const {
    if (jobs > 0) {
        return jobs;
    }
    unsigned processors = std::thread::hardware_concurrency();
    return processors > 0 ? processors : 1;
}

} // namespace brazemire::bake
