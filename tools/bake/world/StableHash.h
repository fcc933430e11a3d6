#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace brazemire::bake::world {

/// Deterministic choices for generated content. Every "random" pick of the world is made from a hash of the
/// ids involved, so that a bake of the same sources gives the same tables on every machine.
class StableHash {
public:
    /// FNV-1a of the text: fixed across compilers and runs, unlike std::hash.
    static std::uint64_t of(std::string_view text);
    /// A fraction in [0, 1) made from the text.
    static double fraction(std::string_view text);

    /// Up to `count` distinct entries of `from`, starting at a place chosen by `seed` and walking on with a
    /// stride chosen by it too, so that neighbouring towns do not offer identical lists.
    template <typename T>
    static std::vector<T> pick(const std::vector<T>& from, std::size_t count, std::string_view seed);
};

template <typename T>
std::vector<T> StableHash::pick(const std::vector<T>& from, std::size_t count, std::string_view seed) {
    std::vector<T> result;
    if (from.empty()) {
        return result;
    }
    std::uint64_t h = of(seed);
    std::size_t n = from.size();
    std::size_t start = static_cast<std::size_t>(h % n);
    // A stride coprime with n visits every entry once before repeating.
    std::size_t stride = 1;
    for (std::size_t candidate = 1 + static_cast<std::size_t>((h >> 17) % n); candidate < 2 * n + 1; ++candidate) {
        std::size_t a = candidate, b = n;
        while (b != 0) {
            std::size_t t = a % b;
            a = b;
            b = t;
        }
        if (a == 1) {
            stride = candidate % n == 0 ? 1 : candidate;
            break;
        }
    }
    for (std::size_t i = 0; i < n && result.size() < count; ++i) {
        result.push_back(from[(start + i * stride) % n]);
    }
    return result;
}

} // namespace brazemire::bake::world
