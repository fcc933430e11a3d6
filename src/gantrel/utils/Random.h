#pragma once

#include "engine/Random.h"

#include <utility>
#include <vector>

namespace brazemire::gantrel {

/// Shuffling with the run's one source of chance.
class Random {
public:
    /// Shuffles in place and hands back the same list (null for null). Each place in turn swaps with a place
    /// drawn from the whole list, so callers that need the original shuffle a copy.
    template <typename T>
    static std::vector<T>* shuffle(std::vector<T>* array, engine::Random& chance) {
        if (array == nullptr) {
            return nullptr;
        }
        const int length = static_cast<int>(array->size());
        for (int i = 0; i < length; ++i) {
            using std::swap;
            swap((*array)[static_cast<std::size_t>(i)], (*array)[static_cast<std::size_t>(chance.below(length))]);
        }
        return array;
    }
};

} // namespace brazemire::gantrel
