#pragma once

#include <string>

namespace brazemire::bake::world {

/// One fault in the world's sources, told so that an author can go straight to it: the source file, the row
/// (a line of a CSV file; 0 for a JSON source or the whole file), the reason in plain words, and for a JSON
/// source the key of the entry at fault, whose line the step finds in the file's text.
struct WorldProblem {
    std::string file;
    int row = 0;
    std::string reason;
    std::string key;
};

} // namespace brazemire::bake::world
