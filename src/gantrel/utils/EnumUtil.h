#pragma once

#include "engine/Random.h"
#include "engine/Utf8.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire::gantrel {

/// The names of an enumeration's values in declaration order, the values running 0, 1, 2, ... An enumeration
/// that EnumUtil serves specialises this with `static constexpr std::array<std::string_view, N> names`.
template <typename E>
struct EnumNames;

/// Enumeration values by name or at random, for enumerations whose values carry no parameters.
class EnumUtil {
public:
    /// The value whose name is the text upper-cased, or none.
    template <typename E>
    static std::optional<E> getEnumConstructorFromString(std::string_view text) {
        const std::string wanted = engine::utf8::upper(text);
        const auto& names = EnumNames<E>::names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == wanted) {
                return static_cast<E>(i);
            }
        }
        return std::nullopt;
    }
    /// A value drawn uniformly.
    template <typename E>
    static E getRandomConstructor(engine::Random& chance) {
        return static_cast<E>(chance.below(static_cast<int>(EnumNames<E>::names.size())));
    }
    /// The value names in declaration order.
    template <typename E>
    static std::vector<std::string> convertToArray() {
        const auto& names = EnumNames<E>::names;
        return {names.begin(), names.end()};
    }
    /// The name of one value.
    template <typename E>
    static std::string_view nameOf(E value) {
        return EnumNames<E>::names[static_cast<std::size_t>(value)];
    }
};

} // namespace brazemire::gantrel
