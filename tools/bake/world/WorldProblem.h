#pragma once

#include <string>

namespace brazemire::bake::world {

/// One fault in the world's sources, told so that an author can go straight to it: the source file, the row
/// (a line of a CSV file, or the place of an entry in a JSON object, counted from 1; 0 for the whole file)
/// and the reason in plain words.
struct WorldProblem {
    std::string file;
    int row = 0;
    std::string reason;
};

} // namespace brazemire::bake::world
