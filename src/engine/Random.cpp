#include "engine/Random.h"

#include <cmath>

namespace brazemire::engine {

namespace {

std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

} // namespace

Random::Random(std::uint64_t seed) {
    std::uint64_t state = seed;
    for (auto& word : _state) {
        word = splitMix(state);
    }
}

std::uint64_t Random::nextBits() {
    // xoshiro256**: fast, well mixed, and the same on every machine.
    const std::uint64_t result = rotateLeft(_state[1] * 5, 7) * 9;
    const std::uint64_t shifted = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = rotateLeft(_state[3], 45);
    return result;
}

double Random::next() {
    // The top 53 bits make every double of [0, 1) on the grid of 2^-53 equally likely.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

int Random::below(int n) {
    if (n <= 0) {
        return 0;
    }
    return static_cast<int>(std::floor(n * next()));
}

double Random::between(double low, double high) {
    return low + (high - low) * next();
}

} // namespace brazemire::engine
