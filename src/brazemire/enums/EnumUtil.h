#pragma once

#include "engine/Random.h"
#include "engine/Utf8.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire {

/// The names of an enumeration's values in ordinal order; each enumeration specialises it beside its
/// declaration.
template <typename E>
struct EnumNames;

/// Helpers shared by every enumeration of the game: a value's text form is its name, and a text names a value
/// when, upper-cased, it equals that name exactly.
class EnumUtil {
public:
    template <typename E>
    static constexpr std::size_t count() {
        return EnumNames<E>::names.size();
    }

    template <typename E>
    static constexpr int ordinal(E value) {
        return static_cast<int>(value);
    }

    /// The value's name, such as "RARE".
    template <typename E>
    static std::string toString(E value) {
        const auto index = static_cast<std::size_t>(value);
        return index < count<E>() ? std::string(EnumNames<E>::names[index]) : std::string();
    }

    /// The value whose name equals the upper-cased text; none for an absent text or one that names nothing.
    template <typename E>
    static std::optional<E> getEnumConstructorFromString(std::optional<std::string_view> text) {
        if (!text) {
            return std::nullopt;
        }
        const std::string wanted = engine::utf8::upper(*text);
        for (std::size_t i = 0; i < count<E>(); ++i) {
            if (EnumNames<E>::names[i] == wanted) {
                return static_cast<E>(i);
            }
        }
        return std::nullopt;
    }

    template <typename E>
    static std::optional<E> getEnumConstructorFromString(const std::string& text) {
        return getEnumConstructorFromString<E>(std::optional<std::string_view>(text));
    }

    template <typename E>
    static std::optional<E> getEnumConstructorFromString(const std::optional<std::string>& text) {
        return text ? getEnumConstructorFromString<E>(std::optional<std::string_view>(*text)) : std::nullopt;
    }

    /// The names in ordinal order.
    template <typename E>
    static std::vector<std::string> convertToArray() {
        return {EnumNames<E>::names.begin(), EnumNames<E>::names.end()};
    }

    /// One value, each with the same chance.
    template <typename E>
    static E getRandomConstructor(engine::Random& random) {
        return static_cast<E>(random.below(static_cast<int>(count<E>())));
    }
};

} // namespace brazemire
