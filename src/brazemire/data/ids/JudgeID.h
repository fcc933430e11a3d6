#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brazemire {

/// The id of a row of the judges table, as written: ids differing in case name different judges.
struct JudgeID {
    explicit JudgeID(std::string_view text) : judgeIDString(text) {}

    /// One id per text, in order; no list gives no list.
    static std::optional<std::vector<JudgeID>>
    convertToStringArray(const std::optional<std::vector<std::string>>& texts) {
        if (!texts) {
            return std::nullopt;
        }
        std::vector<JudgeID> ids;
        ids.reserve(texts->size());
        for (const auto& text : *texts) {
            ids.emplace_back(text);
        }
        return ids;
    }

    std::string judgeIDString;
};

} // namespace brazemire
