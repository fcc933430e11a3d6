/*
 * Indexes flipbooks by their own name, skipping null entries; when two share a name, the later one
 * in the list replaces the earlier.
 */
#include "engine/MovieLibrary.h"

namespace brazemire::engine {

MovieLibrary::MovieLibrary(std::vector<std::shared_ptr<Flipbook>> flipbooks) {
    for (auto& flipbook : flipbooks) {
        if (flipbook) {
            _flipbooks[flipbook->name()] = std::move(flipbook);
        }
    }
}

std::shared_ptr<Flipbook> MovieLibrary::find(const std::string& name) const {
    auto found = _flipbooks.find(name);
    return found == _flipbooks.end() ? nullptr : found->second;
}

} // namespace brazemire::engine
