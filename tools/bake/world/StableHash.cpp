#include "world/StableHash.h"

namespace brazemire::bake::world {

std::uint64_t StableHash::of(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // Fold the high bits down: FNV's low bits alone vary little between similar ids.
    return hash ^ (hash >> 29);
}

double StableHash::fraction(std::string_view text) {
    return static_cast<double>(of(text) % 1000003ULL) / 1000003.0;
}

} // namespace brazemire::bake::world
