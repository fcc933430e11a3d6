#pragma once

#include "engine/Json.h"

#include <string_view>

namespace brazemire {

/// The rule by which a table chooses between its packaged copy and a copy offered to replace it.
class TableVersion {
public:
    /// Versions compare as plain text, byte by byte, so an offered "1_0_10" is older than a packaged "1_0_9".
    static bool isNewer(std::string_view version, std::string_view than) { return version > than; }

    /// The offered copy unless there is none, it is no object with "data", its rows are of another kind than the
    /// packaged ones, or the packaged version is greater.
    static engine::Json choose(const engine::Json& packaged, const engine::Json& offered);
    /// The offered copy whatever its version, when it is a table with rows of the packaged kind; the store's rule.
    static engine::Json chooseAnyOffered(const engine::Json& packaged, const engine::Json& offered);
    /// Whether a value has the form of a table: an object with "data".
    static bool isTable(const engine::Json& copy);

private:
    /// Whether an offered copy is a table whose "data" has the packaged one's kind, when there is a packaged one.
    static bool fitsPackaged(const engine::Json& packaged, const engine::Json& offered);
};

} // namespace brazemire
