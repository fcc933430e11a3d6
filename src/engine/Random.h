#pragma once

#include <cstdint>

namespace brazemire::engine {

/// The one source of chance: a seedable generator whose draws are the same on every machine for the same
/// seed.
class Random {
public:
    explicit Random(std::uint64_t seed);

    /// A uniform real in [0, 1).
    double next();
    /// A uniform whole number in [0, n): floor(n × next()); 0 when n is not positive.
    int below(int n);
    /// A uniform real in [low, high).
    double between(double low, double high);
    /// 64 uniform bits.
    std::uint64_t nextBits();

private:
    std::uint64_t _state[4];
};

} // namespace brazemire::engine
