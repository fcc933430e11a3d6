#include "engine/DeferredRelease.h"

namespace brazemire::engine {

namespace {

std::vector<std::shared_ptr<const void>>& bin() {
    thread_local std::vector<std::shared_ptr<const void>> kept;
    return kept;
}

} // namespace

void DeferredRelease::keep(std::shared_ptr<const void> object) {
    if (object) {
        bin().push_back(std::move(object));
    }
}

void DeferredRelease::releaseAll() {
    // Destructors may unlink further objects into the bin; those go too, so nothing waits past the frame.
    auto& kept = bin();
    while (!kept.empty()) {
        std::vector<std::shared_ptr<const void>> dropping;
        dropping.swap(kept);
        dropping.clear();
        if (kept.empty()) {
            // The emptied list goes back, so the bin keeps its size for the next frame.
            kept.swap(dropping);
        }
    }
}

std::size_t DeferredRelease::pending() {
    return bin().size();
}

} // namespace brazemire::engine
