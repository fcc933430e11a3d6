#pragma once

#include "engine/Flipbook.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {

/// The flipbooks a movie player can show, by name.
class MovieLibrary {
public:
    explicit MovieLibrary(std::vector<std::shared_ptr<Flipbook>> flipbooks);

    /// The flipbook of that name, or null.
    std::shared_ptr<Flipbook> find(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<Flipbook>, std::less<>> _flipbooks;
};

} // namespace brazemire::engine
