#pragma once

#include <optional>
#include <string>
#include <utility>

namespace brazemire::backend {

/// What reading wire text gave: the value, or a sentence saying why there is none.
template <typename T>
struct Decoded {
    std::optional<T> value;
    std::string error;

    static Decoded success(T v) { return {std::move(v), {}}; }
    static Decoded failure(std::string why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};

} // namespace brazemire::backend
